#pragma once
// A scrolling texture driven by game time: the main texture offset of the own renderer's material
// is (game time × `speed`, 0).
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Forscrolling : public eng::MonoBehaviour {
  ENG_COMPONENT(Forscrolling)
 public:
  float speed = 0;

  void Update() override;
};
