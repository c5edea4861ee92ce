#pragma once
// Takes the main camera's legacy GUI layer when it starts; it does nothing else with it.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/gui_layer.h"

class camControlKran : public eng::MonoBehaviour {
  ENG_COMPONENT(camControlKran)
 public:
  eng::Handle<eng::GuiLayer> gl;  // the main camera's legacy GUI layer

  void Start() override;
};
