/*
 * Computes eased values in closed form and translates between eases and their names or numbers.
 * Evaluate handles punch first, then returns the exact end points, and only then picks a formula
 * by type; `d` is the signed range, so falling values work as rising ones do. The In, Out and
 * InOut variants of a curve share one shape that is mirrored or run at half size. Nothing is
 * stored between calls.
 */
#include "engine/tween/easing.h"

#include <cctype>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 6.2831855f;

// Four parabolas of the same steepness, 7.5625 = 2.75 squared, each shifted to its own low point.
// They meet at the full range: the second is 0.5/2.75 from its centre at either edge, which gives
// 0.25 + 0.75 = 1.
float OutBounce(float start, float d, float t) {
  if (t < 1.0f / 2.75f) return d * (7.5625f * t * t) + start;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return d * (7.5625f * t * t + 0.75f) + start;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return d * (7.5625f * t * t + 0.9375f) + start;
  }
  t -= 2.625f / 2.75f;
  return d * (7.5625f * t * t + 0.984375f) + start;
}

// OutBounce run backwards in time and upside down.
float InBounce(float start, float d, float t) { return d - OutBounce(0.0f, d, 1.0f - t) + start; }

}  // namespace

float Easing::Punch(float amplitude, float t) {
  // At t = 1 the formula would leave about 0.0008 of the amplitude, so the rest position is
  // returned outright.
  if (t == 0.0f || t == 1.0f) return 0.0f;
  constexpr float period = 0.3f;
  return amplitude * std::pow(2.0f, -10.0f * t) * std::sin(t * kTwoPi / period);
}

float Easing::Evaluate(EaseType type, float start, float end, float t) {
  // Must come before the end-point tests: a punch is back at `start` when t is 1, where the test
  // below would return `end`. The range serves as the amplitude.
  if (type == EaseType::punch) return start + Punch(end - start, t);
  // Several closed forms miss their end points by a rounding error (or, for the exponential
  // curves, by 2^-10 of the range); the contract is exact.
  if (t == 0.0f) return start;
  if (t == 1.0f) return end;
  const float d = end - start;
  switch (type) {
    case EaseType::easeInQuad:
      return d * t * t + start;
    case EaseType::easeOutQuad:
      return -d * t * (t - 2.0f) + start;
    // The InOut curves stretch t to 0..2 and give each half of the range its own formula. From 0
    // to 10 at t = 0.75, v is 1.5, then 0.5, and the result is 8.75.
    case EaseType::easeInOutQuad: {
      float v = t * 2.0f;
      if (v < 1.0f) return d * 0.5f * v * v + start;
      v -= 1.0f;
      return -d * 0.5f * (v * (v - 2.0f) - 1.0f) + start;
    }
    case EaseType::easeInCubic:
      return d * t * t * t + start;
    case EaseType::easeOutCubic: {
      float v = t - 1.0f;
      return d * (v * v * v + 1.0f) + start;
    }
    case EaseType::easeInOutCubic: {
      float v = t * 2.0f;
      if (v < 1.0f) return d * 0.5f * v * v * v + start;
      v -= 2.0f;
      return d * 0.5f * (v * v * v + 2.0f) + start;
    }
    case EaseType::easeInQuart:
      return d * t * t * t * t + start;
    // An even power loses the sign of v (-1..0), hence the negation that the cubic and quintic
    // versions do without.
    case EaseType::easeOutQuart: {
      float v = t - 1.0f;
      return -d * (v * v * v * v - 1.0f) + start;
    }
    case EaseType::easeInOutQuart: {
      float v = t * 2.0f;
      if (v < 1.0f) return d * 0.5f * v * v * v * v + start;
      v -= 2.0f;
      return -d * 0.5f * (v * v * v * v - 2.0f) + start;
    }
    case EaseType::easeInQuint:
      return d * t * t * t * t * t + start;
    case EaseType::easeOutQuint: {
      float v = t - 1.0f;
      return d * (v * v * v * v * v + 1.0f) + start;
    }
    case EaseType::easeInOutQuint: {
      float v = t * 2.0f;
      if (v < 1.0f) return d * 0.5f * v * v * v * v * v + start;
      v -= 2.0f;
      return d * 0.5f * (v * v * v * v * v + 2.0f) + start;
    }
    case EaseType::easeInSine:
      return -d * std::cos(t * (kPi * 0.5f)) + d + start;
    case EaseType::easeOutSine:
      return d * std::sin(t * (kPi * 0.5f)) + start;
    case EaseType::easeInOutSine:
      return -d * 0.5f * (std::cos(kPi * t) - 1.0f) + start;
    case EaseType::easeInExpo:
      return d * std::pow(2.0f, 10.0f * (t - 1.0f)) + start;
    case EaseType::easeOutExpo:
      return d * (-std::pow(2.0f, -10.0f * t) + 1.0f) + start;
    case EaseType::easeInOutExpo: {
      float v = t * 2.0f;
      if (v < 1.0f) return d * 0.5f * std::pow(2.0f, 10.0f * (v - 1.0f)) + start;
      v -= 1.0f;
      return d * 0.5f * (-std::pow(2.0f, -10.0f * v) + 2.0f) + start;
    }
    // The circular curves need t within 0..1; beyond 1 the root here would be of a negative number
    // and give NaN.
    case EaseType::easeInCirc:
      return -d * (std::sqrt(1.0f - t * t) - 1.0f) + start;
    case EaseType::easeOutCirc: {
      float v = t - 1.0f;
      return d * std::sqrt(1.0f - v * v) + start;
    }
    case EaseType::easeInOutCirc: {
      float v = t * 2.0f;
      if (v < 1.0f) return -d * 0.5f * (std::sqrt(1.0f - v * v) - 1.0f) + start;
      v -= 2.0f;
      return d * 0.5f * (std::sqrt(1.0f - v * v) + 1.0f) + start;
    }
    case EaseType::linear:
      return start + d * t;
    case EaseType::spring: {
      // Clamped because the power of 1 - v below is NaN for a negative base. The curve overshoots:
      // t = 0.5 already gives about 1.05 of the range.
      float v = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
      v = (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.0f - v, 2.2f) + v) * (1.0f + 1.2f * (1.0f - v));
      return start + d * v;
    }
    case EaseType::easeInBounce:
      return InBounce(start, d, t);
    case EaseType::easeOutBounce:
      return OutBounce(start, d, t);
    // Each half is a bounce over half the range; at t = 0.5 the second branch gives exactly the
    // midpoint.
    case EaseType::easeInOutBounce:
      if (t < 0.5f) return InBounce(0.0f, d, t * 2.0f) * 0.5f + start;
      return OutBounce(0.0f, d, t * 2.0f - 1.0f) * 0.5f + d * 0.5f + start;
    // `s` sets the pull-back: the curve first dips about 10% of the range below `start`, near t =
    // 0.42.
    case EaseType::easeInBack: {
      const float s = 1.70158f;
      return d * t * t * ((s + 1.0f) * t - s) + start;
    }
    case EaseType::easeOutBack: {
      const float s = 1.70158f;
      float v = t - 1.0f;
      return d * (v * v * ((s + 1.0f) * v + s) + 1.0f) + start;
    }
    case EaseType::easeInOutBack: {
      // Each half covers half the range, so the larger factor keeps the overshoot near 10% of the
      // whole.
      const float s = 1.70158f * 1.525f;
      float v = t * 2.0f;
      if (v < 1.0f) return d * 0.5f * (v * v * ((s + 1.0f) * v - s)) + start;
      v -= 2.0f;
      return d * 0.5f * (v * v * ((s + 1.0f) * v + s) + 2.0f) + start;
    }
    case EaseType::easeInElastic: {
      // The quarter-period shift `s` puts the sine at -1 when u is 0, so the curve arrives at the
      // full range.
      const float p = 0.3f, s = p / 4.0f;
      float u = t - 1.0f;
      return -(d * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p)) + start;
    }
    case EaseType::easeOutElastic: {
      const float p = 0.3f, s = p / 4.0f;
      return d * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + d + start;
    }
    // Close to t = 1 the swing is still about 3.6% of the range; the end-point test above supplies
    // the exact finish.
    case EaseType::easeOutElasticDorsel:
      // The slow-decay variant: base 1.3 instead of 2, same period and phase.
      return start + d + d * std::pow(1.3f, -10.0f * t) * std::sin((t - 0.075f) * kTwoPi / 0.3f);
    case EaseType::easeInOutElastic: {
      const float p = 0.3f * 1.5f, s = p / 4.0f;
      float u = t * 2.0f - 1.0f;
      if (u < 0.0f) return -0.5f * (d * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p)) + start;
      return d * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * kTwoPi / p) * 0.5f + d + start;
    }
    case EaseType::punch:
      break;  // handled above
  }
  // A value outside the enumerators ends up here and moves linearly.
  return start + d * t;
}

const char* Easing::Name(EaseType type) {
  const char* name = EnumName(type);
  return name ? name : "unknown";
}

// `out` is written on a match only, so a caller's default survives an unknown name.
bool Easing::FromName(std::string_view name, EaseType& out) {
  for (const auto& [entry, value] : EnumTable<EaseType>::entries) {
    std::string_view candidate = entry;
    // Rules out prefixes and keeps the index below within both strings.
    if (candidate.size() != name.size()) continue;
    bool same = true;
    // The casts matter: tolower is undefined for a negative char.
    for (size_t k = 0; k < name.size() && same; ++k)
      same =
          std::tolower(static_cast<unsigned char>(candidate[k])) == std::tolower(static_cast<unsigned char>(name[k]));
    if (same) {
      out = static_cast<EaseType>(value);
      return true;
    }
  }
  return false;
}

bool Easing::FromNumber(int number, EaseType& out) {
  if (number < 0 || number >= kEaseTypeCount) return false;
  out = static_cast<EaseType>(number);
  return true;
}

}  // namespace eng
