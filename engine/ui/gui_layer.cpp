/*
 * Registers a Behaviour subclass that adds no fields of its own.
 */
#include "engine/ui/gui_layer.h"

namespace eng {

ENG_CLASS_NAMED(GuiLayer, "GuiLayer", Behaviour)
ENG_END()

}  // namespace eng
