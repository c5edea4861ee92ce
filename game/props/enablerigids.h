#pragma once
// A wall that blasts apart: a second after the bike's front wheel ("Frontwheel") enters its 3D
// trigger, or the Space key goes down, every brick under `blastobj` gets (or keeps) a light rigid
// body, its collider back and an explosion push, with a blast effect at each brick.
#include <memory>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_loader.h"

class enablerigids : public eng::MonoBehaviour {
  ENG_COMPONENT(enablerigids)
 public:
  eng::Handle<eng::Transform> blastobj;
  std::shared_ptr<eng::Prefab> blasteffect;

  void OnTriggerEnter(eng::Collider* other) override;
  void Update() override;

 private:
  eng::Coroutine BlastWall();
  bool warned_ = false;
};
