#pragma once
// A coin pick-up of a level: the rider's head or the star collider touching it pays 1000 coins,
// once, shows the floating text, moves the star effect onto it and removes it.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class GainCoinScript : public eng::MonoBehaviour {
  ENG_COMPONENT(GainCoinScript)
 public:
  eng::Handle<eng::GameObject> eff;  // not used by the code

  static constexpr int kCoins = 1000;

  void OnTriggerEnter2D(eng::Collider2D* other) override;
};
