#pragma once
// A marker for scenery leapfrog scenes; it has no fields and does nothing.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class ScenarioTrigger : public eng::MonoBehaviour {
  ENG_COMPONENT(ScenarioTrigger)
};
