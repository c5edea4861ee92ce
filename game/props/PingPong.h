#pragma once
// The blend of the sine-driven movers and rockers at game time `t`: (sin(t × speed) × factor + 1)
// / 2, clamped to 0..1 (a factor above 1 rests at each end, below 1 covers the middle only).
#include <cmath>

#include "engine/core/mathf.h"

namespace props {

inline float PingPongBlend(float t, float speed, float factor) {
  return eng::Mathf::Clamp01((std::sin(t * speed) * factor + 1) * 0.5f);
}

}  // namespace props
