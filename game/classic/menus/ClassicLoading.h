#pragma once
// The starter of the classic "Loading" scene: on its first frame it loads the level the classic
// menu named (`loading::levelname`); without a name it says so and goes back to "Menu".
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class ClassicLoading : public eng::MonoBehaviour {
  ENG_COMPONENT(ClassicLoading)
 public:
  void Start() override;
};
