#pragma once
// A bounce pad: "Startnow" launches the current bike (its bounce sequence, hosted by this pad)
// and a second later puts the pad back and re-arms its trigger zone.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/rigidbody2d.h"

class Bounceobj : public eng::MonoBehaviour {
  ENG_COMPONENT(Bounceobj)
 public:
  eng::Handle<eng::Rigidbody2D> Myrigidbody;
  eng::Vector3 Initpos;
  eng::Handle<eng::GameObject> Triggerobj;

  void Start() override;
  void Startnow();
  void Resetpos();
};
