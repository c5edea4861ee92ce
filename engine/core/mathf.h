#pragma once
// Scalar helpers. Angles are degrees unless a name says radians (Sin, Cos... take radians).
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace eng {

struct Mathf {
  static constexpr float PI = 3.14159265358979323846f;
  static constexpr float Deg2Rad = PI / 180.0f;
  static constexpr float Rad2Deg = 180.0f / PI;
  // Smallest positive float (a denormal, 1.401298e-45).
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  // Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0.
  static float Round(float f) {
    float r = std::round(f);  // halves away from zero
    if (std::fabs(f - std::trunc(f)) == 0.5f) r = 2.0f * std::round(f * 0.5f);
    return r;
  }
  // Rounds to `digits` decimal places (clamped to 0..15), halves to the even neighbour of the
  // last place: Round(1.3125f, 3) = 1.312, Round(1.3135f, 3) = 1.314 (1.3135f is a little above the
  // half). The value is scaled in double precision, so a float that is exactly a half at that place
  // stays one; non-finite values and values too large to carry decimals come back unchanged.
  static float Round(float f, int digits) {
    if (!std::isfinite(f)) return f;
    digits = digits < 0 ? 0 : (digits > 15 ? 15 : digits);
    double scale = 1;
    for (int i = 0; i < digits; ++i) scale *= 10;
    const double s = static_cast<double>(f) * scale;
    if (std::fabs(s) >= 4503599627370496.0) return f;  // 2^52: no fraction left
    const double low = std::floor(s);
    const double frac = s - low;
    double r = frac < 0.5 ? low : low + 1;
    if (frac == 0.5) r = std::fmod(low, 2.0) == 0 ? low : low + 1;
    return static_cast<float>(r / scale);
  }
  // The *ToInt forms saturate at the int range; NaN gives 0.
  static int RoundToInt(float f) { return ToIntSaturated(Round(f)); }
  static int FloorToInt(float f) { return ToIntSaturated(std::floor(f)); }
  static int CeilToInt(float f) { return ToIntSaturated(std::ceil(f)); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }

  static float Abs(float f) { return std::fabs(f); }
  static int Abs(int v) {
    return v < 0 ? (v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -v) : v;
  }
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }
  static constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

  // Mixed argument types (float with int, or double) resolve to the float form, as an int
  // literal next to a float would in the scripting languages this API is modelled on.
  template <class A>
  requires std::is_arithmetic_v<A>
  static auto Abs(A v) {
    if constexpr (std::is_integral_v<A>)
      return Abs(static_cast<int>(v));
    else
      return Abs(static_cast<float>(v));
  }
  template <class A, class B>
  requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B>) static constexpr auto Min(A a, B b) {
    if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
      return Min(static_cast<int>(a), static_cast<int>(b));
    else
      return Min(static_cast<float>(a), static_cast<float>(b));
  }
  template <class A, class B>
  requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B>) static constexpr auto Max(A a, B b) {
    if constexpr (std::is_integral_v<A> && std::is_integral_v<B>)
      return Max(static_cast<int>(a), static_cast<int>(b));
    else
      return Max(static_cast<float>(a), static_cast<float>(b));
  }
  template <class A, class B, class C>
  requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B>&& std::is_arithmetic_v<C>) static constexpr auto Clamp(
      A v, B lo, C hi) {
    if constexpr (std::is_integral_v<A> && std::is_integral_v<B> && std::is_integral_v<C>)
      return Clamp(static_cast<int>(v), static_cast<int>(lo), static_cast<int>(hi));
    else
      return Clamp(static_cast<float>(v), static_cast<float>(lo), static_cast<float>(hi));
  }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  // Steps at most maxDelta toward target without passing it.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // Degrees; goes the short way round and lands exactly on target.
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
  }
  // Degrees; interpolates the short way round, t clamped.
  static float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
  }
  // Shortest signed difference target - current in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  // t wrapped into [0, length).
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  // Triangle wave: 0 -> length -> 0 with period 2 * length.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  static bool Approximately(float a, float b) {
    float scale = Max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < Max(1e-6f * scale, Epsilon * 8.0f);
  }

  // Critically damped spring toward target (smoothTime in seconds, maxSpeed in units per second,
  // deltaTime in seconds). Never overshoots; deltaTime <= 0 returns current unchanged.
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                          float deltaTime) {
    if (!(deltaTime > 0.0f)) return current;
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float xw = omega * deltaTime;
    float decay = 1.0f / (1.0f + xw + 0.48f * xw * xw + 0.235f * xw * xw * xw);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
      output = originalTo;
      velocity = 0.0f;
    }
    return output;
  }
  // Degrees; damps along the short way round.
  static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                               float deltaTime) {
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
  }

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Sin(float radians) { return std::sin(radians); }
  static float Cos(float radians) { return std::cos(radians); }
  static float Tan(float radians) { return std::tan(radians); }
  static float Asin(float f) { return std::asin(f); }
  static float Acos(float f) { return std::acos(f); }
  static float Atan(float f) { return std::atan(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Exp(float f) { return std::exp(f); }
  static float Log(float f) { return std::log(f); }
  static float Log(float f, float base) { return std::log(f) / std::log(base); }
  static float Log10(float f) { return std::log10(f); }

  static constexpr bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
  // Smallest power of two >= v; 1 for v <= 1, saturating at 2^30.
  static constexpr int NextPowerOfTwo(int v) {
    if (v <= 1) return 1;
    if (v > (1 << 30)) return 1 << 30;
    std::uint32_t u = static_cast<std::uint32_t>(v - 1);
    u |= u >> 1;
    u |= u >> 2;
    u |= u >> 4;
    u |= u >> 8;
    u |= u >> 16;
    return static_cast<int>(u + 1);
  }
  static int ClosestPowerOfTwo(int v) {
    int hi = NextPowerOfTwo(v);
    int lo = hi > 1 ? hi / 2 : 1;
    return (v - lo < hi - v) ? lo : hi;
  }

 private:
  static int ToIntSaturated(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
  }
};

}  // namespace eng
