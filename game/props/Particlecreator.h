#pragma once
// A sensor that spawns an effect at each of its children `Timet` seconds after every 3D contact;
// each copy lives `Destroytime` seconds.
#include <memory>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"

class Particlecreator : public eng::MonoBehaviour {
  ENG_COMPONENT(Particlecreator)
 public:
  std::shared_ptr<eng::Prefab> effect;
  float Timet = 0;
  float Destroytime = 0;

  void OnCollisionEnter(const eng::Collision& collision) override;

 private:
  eng::Coroutine Spawn();
};
