#pragma once
// A per-frame spinner: every rendered frame it turns by (`X_axsis`, `Y_axsis`, `Z_axsis`) degrees
// about its own axes, whatever the frame time; it stands still while the game is paused.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class objectRotation : public eng::MonoBehaviour {
  ENG_COMPONENT(objectRotation)
 public:
  float X_axsis = 0, Y_axsis = 0, Z_axsis = 0;

  void Update() override;
};
