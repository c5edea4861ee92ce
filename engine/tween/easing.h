#pragma once
// Easing curves of the argument-table tweens. Every curve maps progress 0..1 from `start` to
// `end`; the numbers are part of the scene and game interface (an ease may be passed as one).
#include <iterator>
#include <string_view>

#include "engine/core/enum_names.h"

namespace eng {

enum class EaseType {
  easeInQuad = 0,
  easeOutQuad = 1,
  easeInOutQuad = 2,
  easeInCubic = 3,
  easeOutCubic = 4,
  easeInOutCubic = 5,
  easeInQuart = 6,
  easeOutQuart = 7,
  easeInOutQuart = 8,
  easeInQuint = 9,
  easeOutQuint = 10,
  easeInOutQuint = 11,
  easeInSine = 12,
  easeOutSine = 13,
  easeInOutSine = 14,
  easeInExpo = 15,
  easeOutExpo = 16,
  easeInOutExpo = 17,
  easeInCirc = 18,
  easeOutCirc = 19,
  easeInOutCirc = 20,
  linear = 21,
  spring = 22,
  easeInBounce = 23,
  easeOutBounce = 24,
  easeInOutBounce = 25,
  easeInBack = 26,
  easeOutBack = 27,
  easeInOutBack = 28,
  easeInElastic = 29,
  easeOutElastic = 30,
  easeOutElasticDorsel = 31,
  easeInOutElastic = 32,
  punch = 33,
};
ENG_ENUM_NAMES(EaseType, easeInQuad, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic, easeInQuart,
               easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint, easeInSine, easeOutSine,
               easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo, easeInCirc, easeOutCirc, easeInOutCirc, linear,
               spring, easeInBounce, easeOutBounce, easeInOutBounce, easeInBack, easeOutBack, easeInOutBack,
               easeInElastic, easeOutElastic, easeOutElasticDorsel, easeInOutElastic, punch)

inline constexpr int kEaseTypeCount = 34;
static_assert(std::size(EnumTable<EaseType>::entries) == kEaseTypeCount, "every ease has its name");
inline constexpr EaseType kDefaultEase = EaseType::easeOutExpo;

class Easing {
 public:
  // The eased value between start and end for progress `t` (0..1, single precision). Every
  // curve gives exactly `start` at 0 and `end` at 1, except punch, which returns to `start`.
  static float Evaluate(EaseType type, float start, float end, float t);

  // A decaying oscillation of the given amplitude: 0 at t = 0 and t = 1 (punch tweens).
  static float Punch(float amplitude, float t);

  // The name as listed in EaseType ("easeOutBack").
  static const char* Name(EaseType type);
  // Matches a name without regard to case; false for unknown names.
  static bool FromName(std::string_view name, EaseType& out);
  // 0..33; false for other numbers.
  static bool FromNumber(int number, EaseType& out);
};

}  // namespace eng
