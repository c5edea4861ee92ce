#pragma once
// A bridge that collapses behind the rear wheel: each time a "Rearwheel"-tagged body leaves it, a
// blast goes off at the marker `effect`, the bridge falls 0.1 s later and is put back at 6.4 s.
#include <memory>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"
#include "engine/core/scene_loader.h"

class Bridge : public eng::MonoBehaviour {
  ENG_COMPONENT(Bridge)
 public:
  eng::Vector3 startpos;
  eng::Vector3 effectpos;
  eng::Quaternion startrot;
  eng::Handle<eng::GameObject> effect;
  std::shared_ptr<eng::Prefab> Blast;

  void Start() override;
  void OnCollisionExit(const eng::Collision& collision) override;

 private:
  eng::Coroutine Collapse();
};
