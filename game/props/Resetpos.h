#pragma once
// Puts its object back where it started (pose only; the velocity is left alone) when it enters a
// 3D trigger named "Reset".
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"

class Resetpos : public eng::MonoBehaviour {
  ENG_COMPONENT(Resetpos)
 public:
  eng::Vector3 Startpos;
  eng::Quaternion Startrot;

  void Start() override;
  void OnTriggerEnter(eng::Collider* other) override;
};
