#pragma once
// Acts by its own object's name: the "helmet" restarts the bike-testing scene when something
// enters its trigger, the "resetbtn" reloads the current scene when clicked or tapped.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class ButtonClick : public eng::MonoBehaviour {
  ENG_COMPONENT(ButtonClick)
 public:
  void MoveForword();
  void OnTriggerEnter(eng::Collider* other) override;
  void OnMouseDown() override;
};
