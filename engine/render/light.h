#pragma once
// Lights. One directional light (the brightest enabled one) and up to 4 point lights (the nearest
// to each camera) light Standard materials, on top of the ambient sky colour.
#include "engine/core/class_registry.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"

namespace eng {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
ENG_ENUM_NAMES(LightType, Spot, Directional, Point)

class Light : public Behaviour {
  ENG_COMPONENT(Light)
 public:
  LightType type = LightType::Directional;  // spot lights are lit as point lights
  Color color = Color::white();
  float intensity = 1;
  float range = 10;  // metres, point lights

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
