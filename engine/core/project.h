#pragma once
// Project settings from assets/config/project.json: tags, layer names, both collision matrices,
// gravity and the fixed step. Read once at start-up; missing or bad entries keep the defaults.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/vector.h"

namespace eng {

class Project {
 public:
  static bool Load(const std::string& assetsDir);
  static void ResetDefaults();

  static bool IsTagDefined(std::string_view tag);
  static const std::vector<std::string>& tags();
  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  static std::string LayerToName(int layer);

  // Row i, bit j: layers i and j collide. Symmetric.
  static const std::array<uint32_t, 32>& collisionMatrix2D();
  static const std::array<uint32_t, 32>& collisionMatrix3D();
  static Vector2 gravity2D();
  static Vector3 gravity3D();
  static float fixedDeltaTime();
};

}  // namespace eng
