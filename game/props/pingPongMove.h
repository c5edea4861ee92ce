#pragma once
// A back-and-forth mover: its world position blends between its start position + `startPos` and
// + `endPos` by a sine of game time (see PingPong.h). With `isTriggerControled` it stands still.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/vector.h"

class pingPongMove : public eng::MonoBehaviour {
  ENG_COMPONENT(pingPongMove)
 public:
  float speed = 1.5f;
  float factor = 1;
  eng::Vector3 qStart, qEnd;
  eng::Vector3 startPos, endPos;
  bool isTriggerControled = false;

  void Start() override;
  void Update() override;
};
