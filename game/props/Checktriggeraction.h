#pragma once
// An invisible 2D trigger zone in a level: the first time the current bike's front wheel enters
// it, it sends "Startnow" up the hierarchy from `Refobj`, where the triggered props answer. It
// stays fired until a "Reset" reaches it (sent by props that re-arm it). The right Control key
// fires every armed zone at once.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Checktriggeraction : public eng::MonoBehaviour {
  ENG_COMPONENT(Checktriggeraction)
 public:
  bool Isaction = false;
  eng::Handle<eng::GameObject> Refobj;

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void Reset();

 private:
  void Fire();
};
