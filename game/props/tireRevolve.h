#pragma once
// A per-frame spinner (wheels, signs): every rendered frame it turns by (`_x`, `_y`, `_z`)
// degrees about its own axes, whatever the frame time; it stands still while the game is paused.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class tireRevolve : public eng::MonoBehaviour {
  ENG_COMPONENT(tireRevolve)
 public:
  float _x = 0, _y = 0, _z = 0;

  void Update() override;
};
