#pragma once
// The level's effect templates: the level-complete fireworks and further effects that the game
// controller copies at the finish, and the star effect that follows each coin pick-up.
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"
#include "engine/render/particle_system.h"

class GameEffectsControler : public eng::MonoBehaviour {
  ENG_COMPONENT(GameEffectsControler)
 public:
  // Templates are prefab files, so they burst where they are copied and never at scene start.
  std::vector<std::shared_ptr<eng::Prefab>> EndParticleEffects;
  std::vector<std::shared_ptr<eng::Prefab>> particleSystems;
  eng::Handle<eng::ParticleSystem> savePointEffect;  // not used by the code
  eng::Handle<eng::GameObject> savePointEffect2;     // not used by the code
  eng::Handle<eng::GameObject> savePointEffect3;     // not used by the code
  eng::Handle<eng::GameObject> stareffparent;        // moved onto each coin pick-up

  static inline eng::Handle<GameEffectsControler> instance;

  void Awake() override;
};
