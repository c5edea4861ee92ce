#pragma once
// A contact sensor whose parent homes toward a goal for a while: each 3D collision or 2D trigger
// entry waits `delay` seconds, then for `delay` + 3 seconds the parent moves and turns toward the
// goal by the fraction `duration` × frame time each frame. The goal is `targetObj` when the own
// object is tagged "moveObj", else `targetObj`'s parent.
#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"

class circleComponent1 : public eng::MonoBehaviour {
  ENG_COMPONENT(circleComponent1)
 public:
  float duration = 1;  // fraction of the remaining way per second
  float delay = 0;
  eng::Handle<eng::Transform> targetObj;
  float speed = 0.6f;
  bool canRotate = false;

  void Update() override;
  void OnCollisionEnter(const eng::Collision& col) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  eng::Coroutine delaytoRotate();
  // Moves the own object toward `targetObj` by the fraction frame time × `speed`.
  void rotate();

 private:
  bool warned_ = false;
};
