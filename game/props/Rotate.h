#pragma once
// A steady spinner: turns about its own x, y or z axis by `speed` degrees per second of game time.
#include "engine/core/class_registry.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"

class Rotate : public eng::MonoBehaviour {
  ENG_COMPONENT(Rotate)
 public:
  enum class myEnum { x = 0, y = 1, z = 2 };

  myEnum _myAxis = myEnum::x;
  float speed = 100;

  void Update() override;
};

namespace eng {
ENG_ENUM_NAMES(::Rotate::myEnum, x, y, z)
}  // namespace eng
