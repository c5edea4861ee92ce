#include "engine/core/random.h"

#include <cmath>

#include "engine/core/mathf.h"

namespace eng {

void Rng::InitState(std::uint32_t seed) {
  // Knuth's multiplicative step spreads one seed over the four words; never all zero since
  // each word after the first is odd-offset from the previous.
  state_.s0 = seed;
  state_.s1 = state_.s0 * 1812433253u + 1u;
  state_.s2 = state_.s1 * 1812433253u + 1u;
  state_.s3 = state_.s2 * 1812433253u + 1u;
}

void Rng::SetState(const State& s) {
  if (s.s0 == 0 && s.s1 == 0 && s.s2 == 0 && s.s3 == 0) {
    InitState(0);
    return;
  }
  state_ = s;
}

std::uint32_t Rng::NextUInt() {
  std::uint32_t t = state_.s0 ^ (state_.s0 << 11);
  state_.s0 = state_.s1;
  state_.s1 = state_.s2;
  state_.s2 = state_.s3;
  state_.s3 = state_.s3 ^ (state_.s3 >> 19) ^ t ^ (t >> 8);
  return state_.s3;
}

int Rng::Range(int a, int b) {
  if (a == b) return a;
  std::uint64_t span = a < b ? std::uint64_t(std::int64_t(b) - a) : std::uint64_t(std::int64_t(a) - b);
  // Multiply-shift maps 32 random bits onto [0, span) without a division.
  std::uint64_t r = (std::uint64_t(NextUInt()) * span) >> 32;
  std::int64_t v = a < b ? std::int64_t(a) + std::int64_t(r) : std::int64_t(a) - std::int64_t(r);
  return static_cast<int>(v);
}

float Rng::value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

float Rng::Range(float a, float b) {
  float t = value();
  // This form hits a at t = 0 and b at t = 1 exactly; the clamp removes rounding spill between.
  float v = (1.0f - t) * a + t * b;
  float lo = a < b ? a : b, hi = a < b ? b : a;
  return Mathf::Clamp(v, lo, hi);
}

Vector2 Rng::insideUnitCircle() {
  float angle = value() * 2.0f * Mathf::PI;
  float radius = std::sqrt(value());
  return Vector2(std::cos(angle) * radius, std::sin(angle) * radius);
}

Vector3 Rng::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float angle = value() * 2.0f * Mathf::PI;
  float rxy = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
  return Vector3(std::cos(angle) * rxy, std::sin(angle) * rxy, z);
}

Vector3 Rng::insideUnitSphere() {
  Vector3 dir = onUnitSphere();
  return dir * std::cbrt(value());
}

Quaternion Rng::rotationUniform() {
  // Shoemake's method: uniform over the 3-sphere of unit quaternions.
  float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
  float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

Rng& Random::Instance() {
  static Rng instance;
  return instance;
}

}  // namespace eng
