#pragma once
// A turning plate: every frame it turns by `speed` degrees about each chosen own axis (z, then y,
// then x); frames at time scale 0 are skipped. A "Player" that leaves it is let go of.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class gearrotate : public eng::MonoBehaviour {
  ENG_COMPONENT(gearrotate)
 public:
  bool dirX = false, dirY = false, dirZ = false;
  float speed = 0;

  void Update() override;
  void OnCollisionExit(const eng::Collision& collision) override;
};
