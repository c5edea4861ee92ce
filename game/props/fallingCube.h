#pragma once
// A block that drops from under the current bike's wheels: `secsToWait` after each wheel contact
// its parent gets (or keeps) a 3D rigid body and is pushed down by a random force of −599…−200
// with a little spin.
#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"

class fallingCube : public eng::MonoBehaviour {
  ENG_COMPONENT(fallingCube)
 public:
  float randomForce = 0;
  eng::Vector3 forceVals;
  float secsToWait = 0.4f;

  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  eng::Coroutine delaytoFall();

 private:
  bool warned_ = false;
};
