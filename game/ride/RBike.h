#pragma once
// The player's motorbike: a 2D frame on two wheel bodies driven every physics step from the
// on-screen controls, with an animated rider on it, a kinematic 3D copy of the bike and a
// physical (3D ragdoll) rider that waits on the animated one (RiderRagdoll). A crash hands the
// bike over to the 3D copy and the rider to the ragdoll.
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d_types.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"

class RBike : public eng::MonoBehaviour {
  ENG_COMPONENT(RBike)
 public:
  static inline eng::Handle<RBike> obj;

  eng::Handle<eng::Rigidbody2D> body;
  eng::Handle<eng::Rigidbody2D> frontwheel, backwheel;
  eng::Handle<eng::Rigidbody2D> charbody;
  eng::Handle<eng::WheelJoint2D> backwheeljoint, frontwheeljoint;
  eng::Handle<eng::GameObject> FSuspension;
  eng::Handle<eng::GameObject> BWheelRod;
  eng::Handle<eng::Transform> COM;
  eng::Handle<eng::Camera> UICamera;
  // 32-bit on purpose: the ramp of 0.1 per step must land exactly on the clamps and on 0.
  float _horizontal = 0;  // lean: negative leans back, positive forward
  float _vertical = 0;    // throttle: negative brakes and reverses
  eng::Vector2 BikeDirection;
  eng::RaycastHit hit;
  float angvel = 0;  // degrees per second
  eng::Handle<eng::GameObject> AnChar;
  eng::Handle<eng::GameObject> PhChar;
  eng::Handle<eng::GameObject> bike3d_col;
  eng::Handle<eng::GameObject> fullset;
  float wheelradius = 0;
  int movingforce = 1500;
  int holded = 0;  // 0 riding, 1 crashed, 2 crash camera released
  bool IsMobile = false;
  eng::Handle<eng::GameObject> LeanJoyStick;
  // Only whether a collider was hit is read after the step that cast the ray.
  eng::RaycastHit2D rayHit_front, rayHit_back;
  eng::Handle<eng::GameObject> Hipp;
  eng::Handle<eng::GameObject> rightLeg, leftleg, righthand, lefthand;
  eng::Handle<eng::GameObject> BikeParent;
  eng::Vector3 SafePointPos_MultiPlayer;
  bool isRegenerating = false;
  float maxRight = -7, maxLeft = -5;
  bool onPress = false;
  float initXpos = 0, xDeff = 0, offset = 0;
  eng::Vector3 objPos;
  eng::Handle<eng::Text> Speed_txt;
  bool runOnce = true;
  float forceAdding = 200;
  int aa = 0;
  bool Isbooster = false;
  float BoostSpeed = 1500;
  // Every renderer of one outfit part of one rider (the part may be drawn in several pieces).
  std::vector<eng::Handle<eng::Renderer>> anim_helmet, ragdoll_helmet;
  std::vector<eng::Handle<eng::Renderer>> anim_jacket, ragdoll_jacket;
  std::vector<eng::Handle<eng::Renderer>> anim_pant, ragdoll_pant;

  void Start() override;
  void FixedUpdate() override;

  // Whether the last physics step's wheel rays found ground.
  bool RearOnGround() const { return rayHit_back.collider != nullptr; }
  bool FrontOnGround() const { return rayHit_front.collider != nullptr; }

  void ApplyTorqueBike(float force);
  void SetBoosterForce();
  eng::Coroutine Addangularforce();
  void AddExtraForce(int totalforce, float delay);
  void ResetForce();
  void SetHelmetTexture(const std::shared_ptr<eng::Texture2D>& txtr);
  void SetCharJacketTexture(const std::shared_ptr<eng::Texture2D>& txtr);
  void SetCharPantTexture(const std::shared_ptr<eng::Texture2D>& txtr);

  // Crash.
  void ConvertAnimToPhyChar();
  void ConvertBodyTo3D();
  void Exploid();
  void ClearBikeSet();
  void Regenerate();
  void ValuesUpdate();
  // Whether this ride's crash has begun (the rider was released); a crash happens once per ride.
  bool crashStarted() const { return released_; }
  // Whether the 2D bike has been handed over to its 3D copy.
  bool handedOver() const { return handedOver_; }

  // Editor scenes end a crash sooner and raise no level fail.
  static bool IsEditorScene();

 private:
  void NotifyLevelFail();
  eng::Coroutine BoosterForce();
  void ReadControls();
  void ChoosePose(bool touched);
  void ClearLongViews();
  eng::Vector2 FrameVelocity() const;
  // The frame's velocity when the crash began: the release and the hand-over both use it,
  // whichever runs first.
  eng::Vector2 CrashVelocity();
  eng::Rigidbody* HipsBody() const;
  // Which rider is drawn: the animated one while riding, the ragdoll once it is released.
  void ShowRagdoll(bool ragdoll);

  bool released_ = false;
  bool handedOver_ = false;
  bool crashVelocityTaken_ = false;
  eng::Vector2 crashVelocity_;
  bool warnedNoCamera_ = false;
};
