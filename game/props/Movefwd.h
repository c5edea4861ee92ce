#pragma once
// A triggered cart: once "Startnow" has set `Isstart`, every physics step in which it touches the
// rail object named "Constant (4)" pushes it along its own right direction (force = mass ×
// `Speedmove`) while it is slower than `Maxspeed`.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/rigidbody2d.h"

class Movefwd : public eng::MonoBehaviour {
  ENG_COMPONENT(Movefwd)
 public:
  eng::Handle<eng::Rigidbody2D> Rigidobj;
  float Speedmove = 5;
  float Maxspeed = 5;
  bool Isstart = false;

  void Start() override;
  void OnCollisionStay2D(const eng::Collision2D& collision) override;
  void Startnow();

 private:
  bool warned_ = false;
};
