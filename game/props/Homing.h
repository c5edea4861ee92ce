#pragma once
// One step of homing: `mover` goes the fraction `t` (clamped to 0..1) of the way to `goal`'s world
// position (linear) and world rotation (spherical).
#include "engine/core/quaternion.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"

namespace props {

inline void HomeToward(eng::Transform* mover, const eng::Transform* goal, float t) {
  mover->SetPosition(eng::Vector3::Lerp(mover->position(), goal->position(), t));
  mover->SetRotation(eng::Quaternion::Slerp(mover->rotation(), goal->rotation(), t));
}

}  // namespace props
