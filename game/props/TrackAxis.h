#pragma once
// The track fillers' axis names: exactly "x", "y" or "z" (any other spelling, "X" included,
// names no axis).
#include <optional>
#include <string>

#include "engine/core/vector.h"

namespace props {

inline std::optional<int> AxisIndex(const std::string& name) {
  if (name == "x") return 0;
  if (name == "y") return 1;
  if (name == "z") return 2;
  return std::nullopt;
}

inline float AxisOf(const eng::Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace props
