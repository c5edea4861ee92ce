#pragma once
// Makes the canvas graphics of its object transparent to pointer input: taps go to what lies
// beneath.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"

class GraphicIgnoreRaycast : public eng::MonoBehaviour, public eng::ICanvasRaycastFilter {
  ENG_COMPONENT(GraphicIgnoreRaycast)
 public:
  bool IsRaycastLocationValid(const eng::Vector2&, const eng::Camera*) override { return false; }
};
