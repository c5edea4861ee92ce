#pragma once
// The animated rider's pose, set through the animator's integer parameter "CharPoseNo". The two
// lean poses also push the physical rider's hip; until a crash releases the ragdoll, its bones are
// out of the simulation and keep to the animated rider's, so the push moves nothing.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/animator.h"

class CharController : public eng::MonoBehaviour {
  ENG_COMPONENT(CharController)
 public:
  eng::Handle<eng::Animator> anim;
  // The physical rider's hip that the lean poses push; empty: the current bike's (RBike::obj).
  eng::Handle<eng::GameObject> hip;
  // The player's rider. A rider tagged "Opponent" (the opponent's own) never becomes it.
  static inline eng::Handle<CharController> obj;
  int currentPose = 0;

  void Start() override;

  void LeanForward();   // pose 1
  void LeanBackWard();  // pose 2
  void LeanNormal();    // pose 0
  void RidePose();      // pose 3

 private:
  void SetPose(int pose);
  void PushHip(const eng::Vector3& force);
};
