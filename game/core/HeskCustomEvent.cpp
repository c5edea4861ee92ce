/*
 * Keeps a single shared event, built when onSomeBodyMoving is first called, so it exists before
 * any subscriber uses it.
 */
#include "game/core/HeskCustomEvent.h"

ENG_CLASS(HeskCustomEvent, eng::MonoBehaviour)
ENG_END()

HeskCustomEvent::CustomEvent& HeskCustomEvent::onSomeBodyMoving() {
  static CustomEvent event;
  return event;
}

void HeskCustomEvent::tellIamMoving(eng::GameObject* gmm) {
  CustomEvent& e = onSomeBodyMoving();
  if (e.Count() > 0) e.Raise(gmm);
}
