#pragma once
// Fits its object's legacy screen texture to the screen's width on its first frame. Under a parent
// other than "NewLevelComplete" the object first takes a name of its own: its name + "a_" + the
// parent's name.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/gui_element.h"

class fittext : public eng::MonoBehaviour {
  ENG_COMPONENT(fittext)
 public:
  eng::Handle<eng::GuiTexture> aa;  // the texture it fitted

  void Start() override;
};
