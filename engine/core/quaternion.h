#pragma once
// Unit quaternions for rotations. Angles are degrees. Positive rotation about z turns +x toward
// +y, about x turns +y toward +z, about y turns +z toward +x (left-handed axes, y up).
#include <cmath>
#include <iosfwd>
#include <string>

#include "engine/core/vector.h"

namespace eng {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return Quaternion(0, 0, 0, 1); }

  // Degrees. Rotates about z first, then x, then y (q = qy * qx * qz).
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // Degrees, each in [0, 360) with x in [0, 90] or [270, 360). At x = ±90 (gimbal lock) z reads 0
  // and the whole turn about the vertical is given to y.
  Vector3 eulerAngles() const;
  // eulerAngles().y and eulerAngles().z, each without working out the other angles.
  float eulerAngleY() const;
  float eulerAngleZ() const;

  // Rotation of `degrees` about `axis` (normalised here; a zero axis gives identity).
  static Quaternion AngleAxis(float degrees, const Vector3& axis);
  // Angle in degrees [0, 360] and a unit axis; identity gives 0 about +x.
  void ToAngleAxis(float& degrees, Vector3& axis) const;

  // Composition: (a * b) applies b first, then a.
  constexpr Quaternion operator*(const Quaternion& b) const {
    return Quaternion(w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                      w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z);
  }
  Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
  // Rotates v (assumes a unit quaternion).
  constexpr Vector3 operator*(const Vector3& v) const {
    // t = 2 * cross(q.xyz, v); v' = v + w * t + cross(q.xyz, t)
    float tx = 2.0f * (y * v.z - z * v.y);
    float ty = 2.0f * (z * v.x - x * v.z);
    float tz = 2.0f * (x * v.y - y * v.x);
    return Vector3(v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz),
                   v.z + w * tz + (x * ty - y * tx));
  }

  // Conjugate over squared norm; a zero quaternion gives identity.
  static Quaternion Inverse(const Quaternion& q);
  static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Smallest angle in degrees (0..180) between the two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  // Shortest-path interpolations; t clamped to [0, 1] except in the Unclamped forms.
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);  // normalised
  static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  // Turns from toward to by at most maxDegrees (a negative value turns away).
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

  // Rotation whose +z is `forward` and whose +y is as close to `up` as possible. A zero forward
  // gives identity; an up parallel to forward falls back to the shortest turn from +z.
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  // Shortest rotation taking direction from onto direction to.
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

  // Unit quaternion, or identity when the norm is (nearly) zero or not finite.
  Quaternion normalized() const {
    float n = Norm();
    if (!(n > 1e-12f) || !std::isfinite(n)) return identity();
    return Quaternion(x / n, y / n, z / n, w / n);
  }
  void Normalize() { *this = normalized(); }
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }
  float Norm() const { return std::sqrt(x * x + y * y + z * z + w * w); }
  void Set(float nx, float ny, float nz, float nw) {
    x = nx;
    y = ny;
    z = nz;
    w = nw;
  }

  // Rotations, not components: q and -q are equal (|dot| > 1 - 1e-6).
  bool operator==(const Quaternion& b) const {
    float d = Dot(*this, b);
    return (d < 0 ? -d : d) > 1.0f - 1e-6f;
  }
  bool operator!=(const Quaternion& b) const { return !(*this == b); }
};

// Log text "(x, y, z, w)" with two decimals, locale-independent.
std::string ToString(const Quaternion& q);
std::ostream& operator<<(std::ostream& os, const Quaternion& q);

}  // namespace eng
