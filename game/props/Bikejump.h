#pragma once
// A jump pad: whatever lands on it (a 3D contact) is pushed up by a force of 2000 every frame for
// 3 seconds. The right Control key kicks the pad's own body up once.
#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"

class Bikejump : public eng::MonoBehaviour {
  ENG_COMPONENT(Bikejump)
 public:
  eng::Handle<eng::GameObject> obj;
  bool isjump = false;

  void OnCollisionEnter(const eng::Collision& collision) override;
  void Update() override;
  eng::Coroutine waitforforce();
};
