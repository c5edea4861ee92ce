#pragma once
// Scene-wide render settings: sky, fog and ambient light. Writable at run time; a scene file's
// "renderSettings" block sets them when the scene loads.
#include <memory>

#include "engine/core/color.h"
#include "engine/render/material.h"

namespace eng {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings {
 public:
  static std::shared_ptr<Material> skybox;
  static bool fog;
  static Color fogColor;
  static float fogDensity;
  static FogMode fogMode;
  static float fogStartDistance;
  static float fogEndDistance;
  static Color ambientSkyColor;
  static Color ambientLight() { return ambientSkyColor; }
  static void ResetDefaults();
};

}  // namespace eng
