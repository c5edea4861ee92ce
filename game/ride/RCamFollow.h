#pragma once
// Keeps its object at a fixed offset from a target, closing half the gap every frame.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class RCamFollow : public eng::MonoBehaviour {
  ENG_COMPONENT(RCamFollow)
 public:
  eng::Handle<eng::Transform> Target;
  eng::Vector3 dir;  // from the target toward this object, taken on the first frame
  float dist = 5;    // metres

  void Start() override;
  void Update() override;
};
