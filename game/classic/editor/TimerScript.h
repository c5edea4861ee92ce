#pragma once
// Placed in user levels: restarts the classic level clock in "LEVEL_USERS" and clears the
// user-level completion flag in every scene.
#include "engine/core/class_registry.h"

class TimerScript : public eng::MonoBehaviour {
  ENG_COMPONENT(TimerScript)
 public:
  void Start() override;
};
