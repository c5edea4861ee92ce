#pragma once
// The multiplayer opponent's motorbike: the player's bike model and physics numbers, driven only
// by the inputs handed to PassJoyStickValues (no touch controls). It poses its own rider and
// pushes its own rider's hip; it never touches the player's rider or the follow camera. Its parts
// carry the tag "Opponent", which the player's sensors and the finish line pass over.
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/physics3d_types.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/text.h"

class CharController;

class RBikeOpponent : public eng::MonoBehaviour {
  ENG_COMPONENT(RBikeOpponent)
 public:
  eng::Handle<eng::Rigidbody2D> body;
  eng::Handle<eng::Rigidbody2D> frontwheel, backwheel;
  eng::Handle<eng::Rigidbody2D> charbody;
  eng::Handle<eng::WheelJoint2D> backwheeljoint, frontwheeljoint;
  eng::Handle<eng::GameObject> FSuspension;
  eng::Handle<eng::GameObject> BWheelRod;
  eng::Handle<eng::Transform> COM;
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
  int holded = 0;
  bool IsMobile = false;
  eng::Handle<eng::GameObject> LeanJoyStick;
  eng::RaycastHit2D rayHit_front, rayHit_back;
  eng::Handle<eng::GameObject> Hipp;
  eng::Handle<eng::GameObject> rightLeg, leftleg, righthand, lefthand;
  eng::Handle<eng::GameObject> BikeParent;
  static inline eng::Vector3 PositionUpdated;  // where the opponent was created
  eng::Handle<eng::Renderer> oppPic;           // the opponent's marker picture, hidden when created
  static inline eng::Handle<RBikeOpponent> _instance;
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
  std::vector<eng::Handle<eng::Renderer>> anim_helmet, ragdoll_helmet;
  std::vector<eng::Handle<eng::Renderer>> anim_jacket, ragdoll_jacket;
  std::vector<eng::Handle<eng::Renderer>> anim_pant, ragdoll_pant;

  // The scene's opponent: looked up when none is kept (or the kept one is gone), then kept.
  static RBikeOpponent* Instance();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void PassJoyStickValues(float _horiz, float _vert);
  // Unless a respawn is pending: after `waitTime` seconds (1 for the first form) the bike moves to
  // SafePoint + (0, 2, 0) with zero rotation.
  void Regenerate(eng::Vector3 SafePoint);
  void Regenerate(eng::Vector3 SafePoint, float waitTime);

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
  void ConvertAnimToPhyChar();
  void ConvertBodyTo3D();
  void Exploid();
  void ClearBikeSet();

  // The opponent's own rider (the CharController of AnChar), or null.
  CharController* Rider() const;

 private:
  eng::Coroutine BoosterForce();
  eng::Coroutine RegenerateAfter(eng::Vector3 SafePoint, float waitTime);
  void ChoosePose(CharController* rider);
  eng::Rigidbody* HipsBody() const;
  bool released_ = false;
  bool handedOver_ = false;
};
