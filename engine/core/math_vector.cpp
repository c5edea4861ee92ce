#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/vector.h"

namespace eng {

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
  float la = a.magnitude();
  float lb = b.magnitude();
  float len = la + (lb - la) * t;
  if (la < detail::kNormalizeEpsilon || lb < detail::kNormalizeEpsilon) return LerpUnclamped(a, b, t);
  Vector3 ua = a / la;
  Vector3 ub = b / lb;
  float c = Mathf::Clamp(Dot(ua, ub), -1.0f, 1.0f);
  float theta = std::acos(c);
  if (theta < 1e-5f) return LerpUnclamped(ua, ub, t).normalized() * len;
  Vector3 axis = Cross(ua, ub);
  if (axis.sqrMagnitude() < 1e-12f) {
    // Opposite directions: any perpendicular plane will do; pick one that avoids ua itself.
    axis = Cross(ua, std::fabs(ua.x) < 0.9f ? Vector3::right() : Vector3::up());
  }
  Vector3 perp = Cross(axis.normalized(), ua);  // unit, perpendicular to ua, in the turning plane
  float ang = theta * t;
  return (ua * std::cos(ang) + perp * std::sin(ang)) * len;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Mathf::Max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float xw = omega * deltaTime;
  float decay = 1.0f / (1.0f + xw + 0.48f * xw * xw + 0.235f * xw * xw * xw);
  Vector3 change = current - targetIn;
  change = ClampMagnitude(change, maxSpeed * smoothTime);
  Vector3 target = current - change;
  Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = target + (change + temp) * decay;
  // Passing the goal would flip the sign of this dot: stop there instead.
  if (Dot(targetIn - current, output - targetIn) > 0.0f) {
    output = targetIn;
    velocity = Vector3::zero();
  }
  return output;
}

}  // namespace eng
