#pragma once
// A ping-pong tween started with the level: a rotation to `Value` degrees (world angles) or a
// move by `Value` along the own axis named by `direction`, with its time, delay and ease.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"

class AnimObject : public eng::MonoBehaviour {
  ENG_COMPONENT(AnimObject)
 public:
  enum class AnimType { rotation = 0, movement = 1 };
  enum class Direction { x = 0, y = 1, z = 2 };
  enum class easeType { linear = 0, easeInOutSine = 1 };

  AnimType _animationType = AnimType::rotation;
  Direction direction = Direction::x;
  easeType _easeType = easeType::linear;
  float Value = 0;
  float _time = 0, _delay = 0;
  std::string DirStr;

  void Start() override;
};

namespace eng {
ENG_ENUM_NAMES(::AnimObject::AnimType, rotation, movement)
ENG_ENUM_NAMES(::AnimObject::Direction, x, y, z)
ENG_ENUM_NAMES(::AnimObject::easeType, linear, easeInOutSine)
}  // namespace eng
