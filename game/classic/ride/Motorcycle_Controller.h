#pragma once
// The classic rigid-body bike: a body, two forks and two wheels on 3D rigid bodies, ridden by a
// rider whose hips, hands and feet are rigid bodies held on by hinge joints. Four legacy screen
// textures are the touch buttons; the bike is pushed and turned every physics step, flips score,
// and a raised crash lets the rider fall off and opens the classic fail page 0.4 s later.
#include <cstdint>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/physics3d_types.h"
#include "engine/render/particle_system.h"
#include "engine/ui/gui_element.h"

namespace eng {
class Rigidbody;
}

class Motorcycle_Controller : public eng::MonoBehaviour {
  ENG_COMPONENT(Motorcycle_Controller)
 public:
  bool forMobile = false;
  eng::Handle<eng::GuiTexture> throttleTexture, brakeTexture, leftTexture, rightTexture;
  bool stuntmode = false;  // no hip push from the throttle in the air or from leaning forward
  bool is2D = false;       // the crash keeps the bodies' movement constraints
  eng::Handle<eng::Rigidbody> body;
  eng::Handle<eng::Transform> frontFork, frontWheel, rearFork, rearWheel;
  float speed = 160;       // rear wheel's maximum angular velocity
  int frontTireSpeed = 0;  // front wheel's maximum angular velocity
  eng::Handle<eng::Transform> hips, leftHand, rightHand, leftFoot, rightFoot;
  eng::Handle<eng::ParticleSystem> dirt;
  eng::RaycastHit hit;
  bool inAir = false;
  bool flip = false;
  bool accelerate = false, brake = false, left = false, right = false;
  float ongroundRotationSpeed = 1.1f;
  float righttiltvalue = -4.5f;
  float valuee = 1;

  static inline bool crash = false;
  static inline bool crashed = false;
  static inline bool isControllable = true;
  static inline int score = 0;
  static inline bool onGround = false;
  static inline int direction = 1;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void Lookcam();
  void Reloadlevel();
  eng::Coroutine reloadlevel(float seconds);

  // Flip scoring for a body z angle in degrees (one frame's check).
  void ScoreFlip(float z);
  // The crash, carried out once per attempt when `crash` is raised.
  void CarryOutCrash();

 private:
  // A part's body as GetComponent finds it, looked up again only when the part's field names
  // another object or that object's components change.
  struct BodyLink {
    eng::Handle<eng::Transform> of;
    uint32_t version = 0;
    eng::Rigidbody* body = nullptr;
  };
  static eng::Rigidbody* Linked(const eng::Handle<eng::Transform>& part, BodyLink& link);

  void ReadButtons();
  void ShowFlipEffect();
  void Drive(float dt);

  BodyLink rearLink_, frontLink_, hipLink_;
};
