/*
 * Builds rotations from Euler angles, an axis and angle, or directions, reads angles back out, and
 * blends between rotations. Angles cross the interface in degrees; trigonometry runs on half
 * angles in radians, largely in double, before narrowing to float. Euler and the eulerAngles
 * readers share one order, z then x then y, so a change to one must be matched in the other.
 * LookRotation goes through FromBasis, or through FromToRotation when up gives no sideways
 * direction, and RotateTowards measures with Angle before stepping with SlerpUnclamped. No state
 * is kept between calls.
 */
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kD2R = kPi / 180.0;
constexpr double kR2D = 180.0 / kPi;

// Wraps degrees into [0, 360) and turns -0 into 0.
float Wrap360(double deg) {
  deg = std::fmod(deg, 360.0);
  if (deg < 0.0) deg += 360.0;
  float f = static_cast<float>(deg);
  // A tiny negative angle such as -1e-9 becomes 359.999999999 in double and rounds to 360.0f on
  // narrowing, so the upper bound is tested again on the float.
  if (f >= 360.0f || f == 0.0f) f = 0.0f;
  return f;
}

// Quaternion from an orthonormal basis given as the columns of a rotation matrix.
Quaternion FromBasis(const Vector3& c0, const Vector3& c1, const Vector3& c2) {
  double m00 = c0.x, m10 = c0.y, m20 = c0.z;
  double m01 = c1.x, m11 = c1.y, m21 = c1.z;
  double m02 = c2.x, m12 = c2.y, m22 = c2.z;
  double tr = m00 + m11 + m22;
  double qx, qy, qz, qw;
  // Each branch divides by four times a component known to be well away from zero; dividing by a
  // small one would magnify rounding. A half turn about x has m00 = 1, m11 = m22 = -1 and trace
  // -1, so the second branch runs: s = 4, qx = 1, the rest 0.
  if (tr > 0.0) {
    double s = std::sqrt(tr + 1.0) * 2.0;
    qw = 0.25 * s;
    qx = (m21 - m12) / s;
    qy = (m02 - m20) / s;
    qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  return Quaternion(static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw))
      .normalized();
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  double hx = xDeg * kD2R * 0.5, hy = yDeg * kD2R * 0.5, hz = zDeg * kD2R * 0.5;
  double sx = std::sin(hx), cx = std::cos(hx);
  double sy = std::sin(hy), cy = std::cos(hy);
  double sz = std::sin(hz), cz = std::cos(hz);
  // qy * qx * qz expanded.
  double x = cy * sx * cz + sy * cx * sz;
  double y = sy * cx * cz - cy * sx * sz;
  double z = cy * cx * sz - sy * sx * cz;
  double w = cy * cx * cz + sy * sx * sz;
  return Quaternion(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w));
}

namespace {
// The rotation matrix R = Ry * Rx * Rz of a quaternion, normalised in double; row 1 is
// (cx*sz, cx*cz, -sx). The Euler angles and each angle alone are read from it the same way.
struct EulerRows {
  bool valid = false;
  double qx = 0, qy = 0, qz = 0, qw = 0;
  double r10 = 0, r11 = 0, cxv = 0;
  explicit EulerRows(const Quaternion& q) {
    double n = std::sqrt(double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z + double(q.w) * q.w);
    // The negated test also rejects NaN. Squares of finite floats neither overflow nor vanish in
    // double, so among finite inputs only the all-zero quaternion stays invalid.
    if (!(n > 0.0) || !std::isfinite(n)) return;
    valid = true;
    qx = q.x / n, qy = q.y / n, qz = q.z / n, qw = q.w / n;
    r10 = 2.0 * (qx * qy + qw * qz);
    r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    // This is |cos x|, so X() lies within -90 to 90 degrees. Euler(120, 0, 0) therefore reads back
    // as the equal rotation (60, 180, 180).
    cxv = std::sqrt(r10 * r10 + r11 * r11);
  }
  // Gimbal lock: y and z turn about the same axis; z reads 0 and y carries the sum.
  bool locked() const { return cxv < 1e-5; }
  double X() const { return std::atan2(-(2.0 * (qy * qz - qw * qx)), cxv); }
  double Y() const {
    // With x at 90 the matrix depends only on y - z, and at -90 only on y + z. Euler(90, 30, 10)
    // reads back as about (90, 20, 0).
    if (locked()) return std::atan2(-(2.0 * (qx * qz - qw * qy)), 1.0 - 2.0 * (qy * qy + qz * qz));
    return std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
  }
  double Z() const { return locked() ? 0.0 : std::atan2(r10, r11); }
};
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  const EulerRows r(*this);
  if (!r.valid) return Vector3();
  return Vector3(Wrap360(r.X() * kR2D), Wrap360(r.Y() * kR2D), Wrap360(r.Z() * kR2D));
}

float Quaternion::eulerAngleY() const {
  const EulerRows r(*this);
  return r.valid ? Wrap360(r.Y() * kR2D) : 0.0f;
}

float Quaternion::eulerAngleZ() const {
  const EulerRows r(*this);
  return r.valid ? Wrap360(r.Z() * kR2D) : 0.0f;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
  double len = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
  if (!(len > 1e-12) || !std::isfinite(len)) return identity();
  double h = degrees * kD2R * 0.5;
  // Dividing by len here normalises the axis, so callers may pass any usable length: 90 degrees
  // about (0, 2, 0) gives y = w = 0.7071.
  double s = std::sin(h) / len;
  return Quaternion(static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
                    static_cast<float>(std::cos(h)));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = normalized();
  double cw = Mathf::Clamp(q.w, -1.0f, 1.0f);
  // The sign of w is kept, so angles above 180 can come out: w = -0.5 gives 240 degrees.
  double angle = 2.0 * std::acos(cw);
  double s = std::sqrt(1.0 - cw * cw);
  if (s < 1e-6) {
    degrees = 0.0f;
    axis = Vector3::right();
    return;
  }
  degrees = static_cast<float>(angle * kR2D);
  axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
  // Dividing the conjugate by the squared length, not the length, gives a true inverse for
  // non-unit input too.
  float n2 = Dot(q, q);
  if (!(n2 > 0.0f) || !std::isfinite(n2)) return identity();
  return Quaternion(-q.x / n2, -q.y / n2, -q.z / n2, q.w / n2);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::fabs(Dot(a.normalized(), b.normalized()));
  // acos is steep near 1, where rounding in the dot would show up as a false angle. The cutoff
  // makes differences below roughly 0.16 degrees read as exactly 0, which RotateTowards relies on.
  if (d > 1.0f - 1e-6f) return 0.0f;
  return std::acos(Mathf::Min(d, 1.0f)) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
  Quaternion na = a.normalized();
  Quaternion b = bIn.normalized();
  double d = Dot(na, b);
  // q and -q are the same rotation; negating b picks the shorter arc.
  if (d < 0.0) {
    d = -d;
    b = Quaternion(-b.x, -b.y, -b.z, -b.w);
  }
  double wa, wb;
  // Near d = 1 the sine in the divisor approaches 0, so plain linear weights take over. This
  // branch also catches a dot rounded above 1, which acos would turn into NaN.
  if (d > 0.9995) {
    wa = 1.0 - t;
    wb = t;
  } else {
    double theta = std::acos(d);
    double s = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  return Quaternion(static_cast<float>(wa * na.x + wb * b.x), static_cast<float>(wa * na.y + wb * b.y),
                    static_cast<float>(wa * na.z + wb * b.z), static_cast<float>(wa * na.w + wb * b.w))
      .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  float sb = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  float u = 1.0f - t;
  return Quaternion(u * a.x + t * sb * b.x, u * a.y + t * sb * b.y, u * a.z + t * sb * b.z, u * a.w + t * sb * b.w)
      .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  // Avoids dividing by zero and lands on the target. Otherwise 30 degrees of a 90 degree gap gives
  // t = 1/3; a negative maxDegrees turns away from the target.
  if (angle == 0.0f) return to.normalized();
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f || !std::isfinite(f.x + f.y + f.z)) return identity();
  Vector3 r = Vector3::Cross(up, f);
  float rl = r.magnitude();
  // The cross product vanishes when up is zero or parallel to f, leaving no side axis to
  // normalise.
  if (rl < 1e-6f) return FromToRotation(Vector3::forward(), f);
  r /= rl;
  Vector3 u = Vector3::Cross(f, r);
  return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized();
  Vector3 b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  float d = Vector3::Dot(a, b);
  // For opposite directions both the cross product and 1 + d approach 0, so the general formula
  // below has nothing to normalise.
  if (d < -0.999999f) {
    // Half turn about any axis perpendicular to a.
    Vector3 axis = Vector3::Cross(std::fabs(a.x) < 0.9f ? Vector3::right() : Vector3::up(), a).normalized();
    return Quaternion(axis.x, axis.y, axis.z, 0.0f);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product has length sin(angle), and (sin, 1 + cos) points the same way as (sin, cos)
  // of the half angle, so normalising is enough. From x to y this gives (0, 0, 1, 1), a 90 degree
  // turn about z.
  return Quaternion(c.x, c.y, c.z, 1.0f + d).normalized();
}

}  // namespace eng
