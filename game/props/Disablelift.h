#pragma once
// The lift's return sensor (a child of the lift): 10 seconds after a bike part (layer 8) leaves
// it, the lift is put back where it stood when the level started. Its Loopmove keeps its state.
#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"

class Disablelift : public eng::MonoBehaviour {
  ENG_COMPONENT(Disablelift)
 public:
  eng::Vector3 startpos;

  void Start() override;
  void OnCollisionExit(const eng::Collision& collision) override;

 private:
  eng::Coroutine ReturnLater();
  bool warned_ = false;
};
