#pragma once
// The start-up scene's only behaviour until the services hub takes that scene over: on its first
// frame it opens the menu scene.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class StartPlaceholder : public eng::MonoBehaviour {
  ENG_COMPONENT(StartPlaceholder)
 public:
  void Start() override;
};
