#pragma once
// A trigger sensor that writes "came" to the debug log on every 3D trigger entry.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class came : public eng::MonoBehaviour {
  ENG_COMPONENT(came)
 public:
  void OnTriggerEnter(eng::Collider* other) override;
};
