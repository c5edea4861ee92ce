#pragma once
// The more-games button's target: its handler does nothing (the banners and the icon promote the
// apps).
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Moregamesbtn : public eng::MonoBehaviour {
  ENG_COMPONENT(Moregamesbtn)
 public:
  void MoreGames() {}
};
