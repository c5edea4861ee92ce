#pragma once
// A 3D contact sensor on a body the physical rider touches: a bridge piece it leaves starts to
// fall, and the rider's right leg leaving it crashes the current bike. Its contacts are
// collisions and trigger contacts alike: while riding, the hidden ragdoll and the bike's 3D copy
// are both kinematic, and kinematic pairs meet through triggers only (docs/engine.md, 3D
// physics), so the copy senses the right leg through a trigger round its foot peg.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/physics3d_types.h"

class Collisioncheck : public eng::MonoBehaviour {
  ENG_COMPONENT(Collisioncheck)
 public:
  void OnCollisionExit(const eng::Collision& collision) override;
  void OnTriggerExit(eng::Collider* other) override;

 private:
  void ContactEnded(eng::GameObject* other);
};
