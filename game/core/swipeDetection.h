#pragma once
// Slides its own object left or right in steps of `change` with horizontal swipes of the primary
// pointer, easing it towards its target x, and keeps it between x −20 and 0.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class swipeDetection : public eng::MonoBehaviour {
  ENG_COMPONENT(swipeDetection)
 public:
  eng::Vector2 firstPressPos, secondPressPos, currentSwipe;
  float speed = 0.05f;                // easing factor per second
  float weight = 0;                   // not used
  float change = 50;                  // one swipe's step, world units
  float val = 0;                      // target x
  eng::Handle<eng::GameObject> targ;  // not used

  void Update() override;
};
