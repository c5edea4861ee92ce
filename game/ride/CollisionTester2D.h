/*
 * Turns 2D collision callbacks into two static flags, which can be read without a handle to a
 * wheel and are shared by all instances of the component.
 */
#pragma once
// Contact flags of the two wheel colliders, "coll_front_wheel" and "coll_rear_wheel".
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics2d/physics2d.h"

class CollisionTester2D : public eng::MonoBehaviour {
  ENG_COMPONENT(CollisionTester2D)
 public:
  static inline bool front_collided = false;
  static inline bool rear_collided = false;

  void Update() override;
  void OnCollisionEnter2D(const eng::Collision2D& collision) override;
  void OnCollisionStay2D(const eng::Collision2D& collision) override;

 private:
  void Mark();
};
