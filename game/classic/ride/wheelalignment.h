#pragma once
// On a visible wheel: keeps it on its wheel collider's ground point, spins and steers it, and
// publishes whether the wheel updated last found no ground under it.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/physics3d_types.h"
#include "engine/physics3d/wheel_collider.h"

class wheelalignment : public eng::MonoBehaviour {
  ENG_COMPONENT(wheelalignment)
 public:
  float rotationvalue = 0;  // accumulated spin, degrees
  eng::Handle<eng::WheelCollider> corresponding;
  eng::WheelHit ishit;
  // The wheel updated last had no ground contact (read by the testing scene's camera).
  static inline bool isair = false;

  void Update() override;
};
