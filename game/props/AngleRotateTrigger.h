#pragma once
// A contact sensor that sends `objectToMove` home for good: each 3D collision, 2D trigger or 2D
// collision entry waits `delay` seconds and then turns homing on; from then on, every frame,
// `objectToMove` moves and turns toward `targetObj` by the fraction `duration` × frame time.
#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"

class AngleRotateTrigger : public eng::MonoBehaviour {
  ENG_COMPONENT(AngleRotateTrigger)
 public:
  float duration = 1;  // fraction of the remaining way per second
  float delay = 0;
  eng::Handle<eng::GameObject> objectToMove;
  eng::Handle<eng::Transform> targetObj;
  bool canRotate = false;

  void Update() override;
  void OnCollisionEnter(const eng::Collision& col) override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnCollisionEnter2D(const eng::Collision2D& col) override;
  eng::Coroutine delaytoRotate();
};
