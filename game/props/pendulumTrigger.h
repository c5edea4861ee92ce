#pragma once
// A pendulum sensor: the first 3D contact of a classic bike's wheel ("front wheel" or "rear
// wheel") sets every gated pendulum swinging for the rest of the run.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class pendulumTrigger : public eng::MonoBehaviour {
  ENG_COMPONENT(pendulumTrigger)
 public:
  static inline bool canMovePend = false;

  void OnCollisionEnter(const eng::Collision& col) override;
};
