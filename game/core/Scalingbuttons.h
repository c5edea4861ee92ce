#pragma once
// A component without behaviour that pages may carry.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Scalingbuttons : public eng::MonoBehaviour {
  ENG_COMPONENT(Scalingbuttons)
};
