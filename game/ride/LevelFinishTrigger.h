#pragma once
// The finish line of a level template: the current bike's body crossing it completes the level.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class LevelFinishTrigger : public eng::MonoBehaviour {
  ENG_COMPONENT(LevelFinishTrigger)
 public:
  bool isEditor = false;  // the editor's copy of a level never finishes

  void OnTriggerEnter2D(eng::Collider2D* other) override;
};
