#pragma once
// A global "somebody is moving" event. Nothing in the game raises it or listens to it.
#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"

class HeskCustomEvent : public eng::MonoBehaviour {
  ENG_COMPONENT(HeskCustomEvent)
 public:
  using CustomEvent = eng::Event<eng::GameObject*>;
  static CustomEvent& onSomeBodyMoving();
  // Raises onSomeBodyMoving with `gmm` when it has subscribers.
  static void tellIamMoving(eng::GameObject* gmm);
};
