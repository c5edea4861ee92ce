#pragma once
// Drags a target left or right between limits with horizontal swipes of the primary pointer. A
// press that starts on the legacy screen texture of the object named `ObjtoHave` never drags, for
// the whole press (a button there keeps its taps).
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class swipeHorizontal : public eng::MonoBehaviour {
  ENG_COMPONENT(swipeHorizontal)
 public:
  eng::Vector2 firstPressPos, secondPressPos, currentSwipe;
  float speed = 0.05f;
  float weight = 0;  // not used
  float change = 20;
  float val = 0;
  eng::Handle<eng::GameObject> targ;  // the moved object
  std::string ObjtoHave;              // the no-swipe zone's object; empty or missing: no zone
  float maxLimit = 0, minLimit = 0;
  bool swipingisOn = false;
  bool firstTouch = false;
  float firstTouchPosX = 0;

  void Update() override;

  // Whether a screen point lies on the no-swipe zone.
  bool OnNoSwipeZone(const eng::Vector2& point) const;
};
