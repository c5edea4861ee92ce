#pragma once
// A level trigger passed by the bike's front wheel: by its tag it switches the follow camera's
// view ("Longview", "Longview2", "Longview3", "Normalview") or fires the booster ("Booster"); a
// trigger named "Fire_trigger…" also plays the particles of its partner object (its name + "a").
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Checkcamtrigger : public eng::MonoBehaviour {
  ENG_COMPONENT(Checkcamtrigger)
 public:
  std::string orginalName;

  void Start() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
};
