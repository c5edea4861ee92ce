#pragma once
// Keeps the (root) object it sits on alive across scene loads.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class DontDestroy : public eng::MonoBehaviour {
  ENG_COMPONENT(DontDestroy)
 public:
  void Awake() override;
};
