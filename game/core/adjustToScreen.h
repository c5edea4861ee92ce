#pragma once
// Moves its object's x (and scales it, when asked) by the multiplier of the last UIResolutionSet
// that measured its camera. Before any has, the object stays as it is.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class adjustToScreen : public eng::MonoBehaviour {
  ENG_COMPONENT(adjustToScreen)
 public:
  bool ShouldScale = false;  // scale x too
  bool scalexy = false;      // scale x and y (when ShouldScale is off)

  void Start() override;
};
