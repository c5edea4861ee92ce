#pragma once
// The classic menu scene "Menu" until the classic menus exist: it leads on to the current menu.
#include "engine/core/class_registry.h"

class MenuPlaceholder : public eng::MonoBehaviour {
  ENG_COMPONENT(MenuPlaceholder)
 public:
  void Start() override;
};
