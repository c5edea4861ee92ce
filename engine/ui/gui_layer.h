#pragma once
// A marker on a camera that shows the legacy screen textures and texts. It has no behaviour of
// its own: the legacy GUI draws over every camera whether or not one carries it, so scenes that
// name it load and draw the same.
#include "engine/core/class_registry.h"
#include "engine/core/component.h"

namespace eng {

class GuiLayer : public Behaviour {
  ENG_COMPONENT(GuiLayer)
};

}  // namespace eng
