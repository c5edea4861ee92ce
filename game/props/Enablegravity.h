#pragma once
// A group of parts that drops when triggered: each direct child holds a 2D rigid body (on itself
// or below it), kept kinematic until "Startnow", which frees them half a second later.
// `Resetagain` puts them back at rest where they started and re-arms the trigger zone.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/rigidbody2d.h"

class Enablegravity : public eng::MonoBehaviour {
  ENG_COMPONENT(Enablegravity)
 public:
  // Start as the scene holds them (normally empty); Storepos appends.
  std::vector<eng::Vector3> pos;
  std::vector<eng::Vector3> rot;
  std::vector<eng::Handle<eng::Rigidbody2D>> allrigids;
  eng::Vector3 Initialpos;
  eng::Vector3 Initialrot;
  eng::Handle<eng::GameObject> Triggerobj;

  void Start() override;
  void Storepos();
  void Startnow();
  void AfterDelay();
  void Resetagain();

 private:
  bool warnedLists_ = false;
};
