#pragma once
// A sensor that drops a group of pieces: 0.4 s after a 3D contact of a body named "front wheel"
// or "rear wheel", each child of `objtoFall` gets (or keeps) a rigid body and is pushed down by a
// random force of −599…−200 with a little spin.
#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"

class fallingObjectTrigger : public eng::MonoBehaviour {
  ENG_COMPONENT(fallingObjectTrigger)
 public:
  float randomForce = 0;
  eng::Handle<eng::GameObject> objtoFall;
  eng::Vector3 forceVals;

  void OnCollisionEnter(const eng::Collision& collision) override;
  eng::Coroutine delaytoFall();
  void fun();

 private:
  bool warned_ = false;
};
