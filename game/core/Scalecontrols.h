#pragma once
// Fits the legacy screen textures of the direct children of the object named "Controls" to the
// screen's width on its first frame.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Scalecontrols : public eng::MonoBehaviour {
  ENG_COMPONENT(Scalecontrols)
 public:
  void Start() override;
};
