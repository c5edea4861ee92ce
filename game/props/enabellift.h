#pragma once
// The lift's start sensor (a child of the lift): the first 3D contact of a bike part (layer 8)
// switches on the parent's Loopmove. A lift starts once per level.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class enabellift : public eng::MonoBehaviour {
  ENG_COMPONENT(enabellift)
 public:
  bool isactivate = false;

  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnCollisionStay(const eng::Collision& collision) override;

 private:
  bool warned_ = false;
};
