#pragma once
// The wheel-collider bike of the bike-testing scene: it rides on two wheel colliders, keeps an
// engine speed through a gearbox, reads four touch zones through its control camera, leans the
// rider and pushes the rider's body. Throttle and brake nudge the velocity while a wheel is on the
// ground; a wheel in the air is driven by the rear wheel's motor.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/physics3d_types.h"
#include "engine/physics3d/wheel_collider.h"

namespace eng {
class Camera;
class Rigidbody;
class Renderer;
}  // namespace eng
class SmoothFollowCs;

class Pro_Bike : public eng::MonoBehaviour {
  ENG_COMPONENT(Pro_Bike)
 public:
  eng::Handle<eng::WheelCollider> coll_frontWheel, coll_rearWheel;
  eng::Handle<eng::GameObject> meshFrontWheel, meshRearWheel;
  float tmpMassShift = 0;  // z of the centre of mass while throttle or brake acts
  bool crashed = false;    // no drag update, throttle or brake while set
  eng::Handle<eng::Transform> CoM;
  float normalCoM = 0;  // y of the centre of mass
  eng::Handle<eng::Transform> rearPendulumn;
  eng::Handle<eng::Transform> suspensionFront_down;
  float frontBrakePower = 0;  // front brake torque at which the front wheel skids
  float airRes = 1;
  float MaxEngineRPM = 0, EngineRedline = 0, MinEngineRPM = 0;
  float EngineRPM = 0;
  std::vector<float> GearRatio;
  int CurrentGear = 0;
  eng::Handle<eng::Rigidbody> thisRigidBody;
  eng::Handle<eng::Renderer> MFWheelRenderer, MRWheelRenderer;
  eng::Handle<SmoothFollowCs> smoothFollowRef;
  eng::Handle<eng::Rigidbody> CharBody;
  float bodyforce = 0;
  float _horizontal = 0;  // lean: -1 back .. 1 forward
  float _vertical = 0;    // -1 brake .. 1 throttle
  eng::Handle<eng::Camera> UICamera;
  eng::RaycastHit hit;
  float bikeSpeed = 0;  // km/h to one decimal

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void ResetBike();
  void ResetScene();

  // The engine speed for a rear wheel turning at `wheelRpm`, then the gear shift.
  void UpdateEngine(float wheelRpm);
  // Adds each touch's zone to the inputs (both drop to 0 with no finger down).
  void ReadTouches();
  // Puts the visible wheel (the collider's first child) on the ground under its wheel collider and
  // spins it by this step's turn.
  void PlaceWheel(eng::WheelCollider* wheel, float dt);

 private:
  void ShiftGear(float wheelRpm);
  void PaintWheels();
  void PaintRear(const eng::Color& c);
  void ApplyCentreOfMass();
  bool warnedNoGears_ = false;
  bool warnedNoCamera_ = false;
};
