#pragma once
// A 3D contact sensor on a body the physical rider touches: a bridge piece it leaves starts to
// fall, and the rider's right leg leaving it crashes the current bike.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/physics3d_types.h"

class Collisioncheck : public eng::MonoBehaviour {
  ENG_COMPONENT(Collisioncheck)
 public:
  void OnCollisionExit(const eng::Collision& collision) override;
};
