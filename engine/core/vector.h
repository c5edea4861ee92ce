/*
 * Small float vector types whose arithmetic is inline and works component by component, returning
 * new values; the compound assignments, Set, Normalize and the writable index change the object
 * itself. The three types share the thresholds in detail, so normalising and equality behave
 * alike. A Vector2 turns into a Vector3 by itself with z 0, while the way back must be written
 * out, so mixed sums come out as Vector3. SlerpUnclamped, SmoothDamp, the index report and the
 * text output are only declared here.
 */
#pragma once
// Vector2, Vector3 and Vector4. Units are whatever the caller stores (usually metres); angles are
// degrees. Axes: y up, +z into the screen (left-handed), so Cross(right, up) == forward.
#include <cmath>
#include <iosfwd>
#include <string>

namespace eng {

// Needed because Vector2 has a constructor from Vector3, whose body must wait until Vector3 is
// complete.
struct Vector3;

namespace detail {
// Logs an out-of-range component index (defined in math_format.cpp so the headers stay light).
void ReportBadIndex(const char* type, int index);
inline constexpr float kVecRad2Deg = 57.29577951308232f;
inline constexpr float kNormalizeEpsilon = 1e-5f;
// The square of 1e-5, as it is compared with a squared distance; the normalising limit above is a
// plain length.
inline constexpr float kEqualSqrEpsilon = 1e-10f;
// NaN fails both comparisons and passes through, so Lerp with a NaN t gives NaN.
inline float Clamp01f(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }
}  // namespace detail

// ---------------------------------------------------------------------------------------------
struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  // Drops z. Explicit: an implicit conversion both ways would make mixed arithmetic ambiguous.
  constexpr explicit Vector2(const Vector3& v);

  // Index 0 is x, 1 is y; any other index logs and reads x.
  float operator[](int i) const {
    if (i == 1) return y;
    if (i != 0) detail::ReportBadIndex("Vector2", i);
    return x;
  }
  // Returns a reference, so writing through a bad index changes x.
  float& operator[](int i) {
    if (i == 1) return y;
    if (i != 0) detail::ReportBadIndex("Vector2", i);
    return x;
  }

  constexpr Vector2& operator+=(const Vector2& o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(const Vector2& o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // No test for zero: dividing by 0 leaves infinities or NaN, which IsFinite reports.
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }

  // The squares overflow a float once a component passes about 1.8e19; the length is then infinite
  // and normalized() gives zero.
  float magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when lengths are only compared, but the other side must be squared too:
  // (3, 4) gives 25, not 5.
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  // No component is NaN or infinite.
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y); }
  // Unit vector, or zero when the length is below 1e-5.
  Vector2 normalized() const {
    float m = magnitude();
    // (3, 4) has length 5 and gives (0.6, 0.8). A NaN length fails the test and also gives zero.
    return m > detail::kNormalizeEpsilon ? Vector2(x / m, y / m) : Vector2();
  }
  void Normalize() { *this = normalized(); }
  void Set(float nx, float ny) {
    x = nx;
    y = ny;
  }

  static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
  static float Distance(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, detail::Clamp01f(t)); }
  // t is free to leave 0..1 and then extrapolates: from (0, 0) to (10, 0), t = 1.5 gives (15, 0),
  // where Lerp stops at (10, 0).
  static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
  }
  // Moves at most maxDelta (same units as the vectors) toward target; never overshoots.
  static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
    Vector2 d(target.x - current.x, target.y - current.y);
    float sq = d.sqrMagnitude();
    // A zero sq returns early to avoid 0 / 0 below. The sign test on maxDelta is needed because
    // squaring loses the sign: with -10 and a distance of 5, 25 <= 100 would jump to the target
    // instead of moving away from it.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    float m = std::sqrt(sq);
    // From (0, 0) to (3, 4) with maxDelta 1, m is 5 and the result is (0.6, 0.8); with -1 it is
    // (-0.6, -0.8).
    return Vector2(current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta);
  }
  // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
  static float Angle(const Vector2& a, const Vector2& b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    float c = Dot(a, b) / denom;
    // Rounding can push the ratio of parallel vectors just past 1, where acos returns NaN.
    c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
    return std::acos(c) * detail::kVecRad2Deg;
  }
  // Degrees, positive when b lies counter-clockwise of a (the sense of a positive z rotation).
  static float SignedAngle(const Vector2& a, const Vector2& b) {
    // The z of the 3D cross product. a = (1, 0) and b = (0, 1) give 1 and so +90; swapped they
    // give -90. Exactly opposite vectors such as (1, 0) and (-1, 0) give 0 and read +180.
    float s = a.x * b.y - a.y * b.x;
    return s < 0.0f ? -Angle(a, b) : Angle(a, b);
  }
  static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return Vector2(a.x * b.x, a.y * b.y); }
  // Per component, so the result can differ from both inputs: (1, 5) and (3, 2) give (1, 2).
  static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
    return Vector2(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y);
  }
  static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
    return Vector2(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y);
  }
  static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares spares short vectors the root, and a zero vector returns before the
    // division. maxLength should not be negative, as its sign is lost here. (6, 8) with maxLength
    // 5 goes on, as 100 > 25, and k = 5 / 10 gives (3, 4).
    if (sq <= maxLength * maxLength) return v;
    float k = maxLength / std::sqrt(sq);
    return Vector2(v.x * k, v.y * k);
  }
  // v turned 90 degrees counter-clockwise.
  static constexpr Vector2 Perpendicular(const Vector2& v) { return Vector2(-v.y, v.x); }
  // normal must have length 1, or the part along it comes out with the wrong size. For (1, -1) and
  // normal (0, 1) the dot is -1, k is 2 and the result is (1, 1).
  static constexpr Vector2 Reflect(const Vector2& dir, const Vector2& normal) {
    float k = -2.0f * Dot(normal, dir);
    return Vector2(dir.x + k * normal.x, dir.y + k * normal.y);
  }

  // These constants are functions because a struct can't hold constexpr static members of its own,
  // still incomplete type.
  static constexpr Vector2 zero() { return Vector2(0, 0); }
  static constexpr Vector2 one() { return Vector2(1, 1); }
  static constexpr Vector2 up() { return Vector2(0, 1); }
  static constexpr Vector2 down() { return Vector2(0, -1); }
  static constexpr Vector2 left() { return Vector2(-1, 0); }
  static constexpr Vector2 right() { return Vector2(1, 0); }
};

// Free functions let either operand convert, so a Vector2 plus a Vector3 picks the Vector3
// version: (1, 2) + (1, 1, 1) is (2, 3, 1).
constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return Vector2(a.x + b.x, a.y + b.y); }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return Vector2(a.x - b.x, a.y - b.y); }
constexpr Vector2 operator-(const Vector2& a) { return Vector2(-a.x, -a.y); }
constexpr Vector2 operator+(const Vector2& a) { return a; }
constexpr Vector2 operator*(const Vector2& a, float s) { return Vector2(a.x * s, a.y * s); }
constexpr Vector2 operator*(float s, const Vector2& a) { return Vector2(a.x * s, a.y * s); }
constexpr Vector2 operator/(const Vector2& a, float s) { return Vector2(a.x / s, a.y / s); }
// Tolerant: squared distance below 1e-10.
constexpr bool operator==(const Vector2& a, const Vector2& b) {
  // Nearness doesn't carry over: a may equal b and b equal c while a differs from c, so don't
  // build hash keys on it. NaN or infinite components make a vector unequal even to itself.
  return (a - b).sqrMagnitude() < detail::kEqualSqrEpsilon;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

// ---------------------------------------------------------------------------------------------
struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(const Vector2& v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit on purpose

  constexpr Vector2 xy() const { return Vector2(x, y); }

  // Index 0..2 is x, y, z; any other index logs and reads x.
  float operator[](int i) const {
    if (i == 1) return y;
    if (i == 2) return z;
    if (i != 0) detail::ReportBadIndex("Vector3", i);
    return x;
  }
  float& operator[](int i) {
    if (i == 1) return y;
    if (i == 2) return z;
    if (i != 0) detail::ReportBadIndex("Vector3", i);
    return x;
  }

  constexpr Vector3& operator+=(const Vector3& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(const Vector3& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }

  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  // No component is NaN or infinite.
  bool IsFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
  // Unit vector, or zero when the length is below 1e-5.
  Vector3 normalized() const {
    float m = magnitude();
    return m > detail::kNormalizeEpsilon ? Vector3(x / m, y / m, z / m) : Vector3();
  }
  void Normalize() { *this = normalized(); }
  void Set(float nx, float ny, float nz) {
    x = nx;
    y = ny;
    z = nz;
  }

  static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // Component formula is the usual one; with left-handed axes Cross(right, up) == forward.
  static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
    // Argument order sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), swapped (0, 0, -1).
    // Parallel inputs give zero.
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
  }
  static float Distance(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z).magnitude();
  }
  static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, detail::Clamp01f(t)); }
  static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return Vector3(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  }
  static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    Vector3 d(target.x - current.x, target.y - current.y, target.z - current.z);
    float sq = d.sqrMagnitude();
    // Returning target itself, not a computed point, lets repeated calls arrive exactly. From the
    // origin to (0, 0, 10) by 4, k is 0.4 and the step ends at (0, 0, 4); by 12 it ends on target.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    float k = maxDelta / std::sqrt(sq);
    return Vector3(current.x + d.x * k, current.y + d.y * k, current.z + d.z * k);
  }
  // Projection of v on the line along onNormal; zero when onNormal is (nearly) zero.
  static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sq = onNormal.sqrMagnitude();
    if (sq < 1e-30f) return Vector3();
    // Dividing by the squared length means onNormal needn't be a unit vector: (3, 4, 0) on (2, 0,
    // 0) has dot 6, k = 6 / 4 and gives (3, 0, 0).
    float k = Dot(v, onNormal) / sq;
    return Vector3(onNormal.x * k, onNormal.y * k, onNormal.z * k);
  }
  // Removes the part along the normal: (3, 4, 0) with normal (0, 2, 0) leaves (3, 0, 0). A zero
  // normal projects to zero, so v comes back whole.
  static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    Vector3 p = Project(v, planeNormal);
    return Vector3(v.x - p.x, v.y - p.y, v.z - p.z);
  }
  // Mirror of dir in the plane with the given (unit) normal.
  static constexpr Vector3 Reflect(const Vector3& dir, const Vector3& normal) {
    // Takes away twice the part of dir along the normal, which flips that part and keeps the rest
    // and the length.
    float k = -2.0f * Dot(normal, dir);
    return Vector3(dir.x + k * normal.x, dir.y + k * normal.y, dir.z + k * normal.z);
  }
  // Unsigned angle in degrees, 0..180; 0 when either vector is (nearly) zero.
  static float Angle(const Vector3& a, const Vector3& b) {
    float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    float c = Dot(a, b) / denom;
    c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
    return std::acos(c) * detail::kVecRad2Deg;
  }
  // Degrees, signed by the rotation sense about axis that turns from toward to.
  static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    // Only the side of axis counts, not its length, and the size is the full angle between the
    // vectors, even when axis isn't perpendicular to them. From (1, 0, 0) to (0, 1, 0) about (0,
    // 0, 1) gives 90, about (0, 0, -1) gives -90.
    return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
  }
  static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
    return Vector3(a.x * b.x, a.y * b.y, a.z * b.z);
  }
  static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
    return Vector3(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z);
  }
  static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
    return Vector3(a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z);
  }
  static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = v.sqrMagnitude();
    if (sq <= maxLength * maxLength) return v;
    float k = maxLength / std::sqrt(sq);
    return Vector3(v.x * k, v.y * k, v.z * k);
  }
  // Spherical interpolation of direction with the length interpolated linearly; t clamped.
  static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, detail::Clamp01f(t));
  }
  static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
  // Critically damped spring toward target (smoothTime in seconds ≈ time to reach it, maxSpeed in
  // units per second, deltaTime in seconds). Never overshoots; deltaTime <= 0 returns current.
  static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);

  static constexpr Vector3 zero() { return Vector3(0, 0, 0); }
  static constexpr Vector3 one() { return Vector3(1, 1, 1); }
  static constexpr Vector3 up() { return Vector3(0, 1, 0); }
  static constexpr Vector3 down() { return Vector3(0, -1, 0); }
  static constexpr Vector3 left() { return Vector3(-1, 0, 0); }
  static constexpr Vector3 right() { return Vector3(1, 0, 0); }
  static constexpr Vector3 forward() { return Vector3(0, 0, 1); }
  static constexpr Vector3 back() { return Vector3(0, 0, -1); }
};

constexpr Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return Vector3(a.x + b.x, a.y + b.y, a.z + b.z); }
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return Vector3(a.x - b.x, a.y - b.y, a.z - b.z); }
constexpr Vector3 operator-(const Vector3& a) { return Vector3(-a.x, -a.y, -a.z); }
constexpr Vector3 operator+(const Vector3& a) { return a; }
constexpr Vector3 operator*(const Vector3& a, float s) { return Vector3(a.x * s, a.y * s, a.z * s); }
constexpr Vector3 operator*(float s, const Vector3& a) { return Vector3(a.x * s, a.y * s, a.z * s); }
constexpr Vector3 operator/(const Vector3& a, float s) { return Vector3(a.x / s, a.y / s, a.z / s); }
// Tolerant: squared distance below 1e-10.
constexpr bool operator==(const Vector3& a, const Vector3& b) {
  // z counts too, and a Vector2 compared with a Vector3 is taken as having z 0.
  return (a - b).sqrMagnitude() < detail::kEqualSqrEpsilon;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) { return !(a == b); }

// ---------------------------------------------------------------------------------------------
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // w is the caller's choice; in homogeneous coordinates 1 makes a point that translations move
  // and 0 a direction they don't.
  constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

  constexpr Vector3 xyz() const { return Vector3(x, y, z); }

  // Index 0..3 is x, y, z, w; any other index logs and reads x.
  float operator[](int i) const {
    switch (i) {
      case 1:
        return y;
      case 2:
        return z;
      case 3:
        return w;
      case 0:
        return x;
      default:
        detail::ReportBadIndex("Vector4", i);
        return x;
    }
  }
  float& operator[](int i) {
    switch (i) {
      case 1:
        return y;
      case 2:
        return z;
      case 3:
        return w;
      case 0:
        return x;
      default:
        detail::ReportBadIndex("Vector4", i);
        return x;
    }
  }

  constexpr Vector4& operator+=(const Vector4& o) {
    x += o.x;
    y += o.y;
    z += o.z;
    w += o.w;
    return *this;
  }
  constexpr Vector4& operator-=(const Vector4& o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    w -= o.w;
    return *this;
  }
  constexpr Vector4& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    w *= s;
    return *this;
  }
  constexpr Vector4& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    w /= s;
    return *this;
  }

  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  // w counts towards the length and is divided like the rest: (0, 3, 0, 4) has length 5 and gives
  // (0, 0.6, 0, 0.8).
  Vector4 normalized() const {
    float m = magnitude();
    return m > detail::kNormalizeEpsilon ? Vector4(x / m, y / m, z / m, w / m) : Vector4();
  }
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(const Vector4& a, const Vector4& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, detail::Clamp01f(t)); }
  // At t = 1, rounding in a + (b - a) can leave the result a hair off b.
  static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
    return Vector4(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
  }
  static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
    return Vector4(a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w);
  }

  static constexpr Vector4 zero() { return Vector4(0, 0, 0, 0); }
  static constexpr Vector4 one() { return Vector4(1, 1, 1, 1); }
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
  return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
  return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}
// w is negated and scaled like the rest in these operators, so a point with w 1 doesn't keep it.
constexpr Vector4 operator-(const Vector4& a) { return Vector4(-a.x, -a.y, -a.z, -a.w); }
constexpr Vector4 operator*(const Vector4& a, float s) { return Vector4(a.x * s, a.y * s, a.z * s, a.w * s); }
constexpr Vector4 operator*(float s, const Vector4& a) { return Vector4(a.x * s, a.y * s, a.z * s, a.w * s); }
constexpr Vector4 operator/(const Vector4& a, float s) { return Vector4(a.x / s, a.y / s, a.z / s, a.w / s); }
constexpr bool operator==(const Vector4& a, const Vector4& b) {
  // w is part of the distance, so equal xyz with a clearly different w compares unequal.
  return (a - b).sqrMagnitude() < detail::kEqualSqrEpsilon;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

// Log text: "(x, y)" etc. with two decimals, always with a '.' whatever the process locale.
std::string ToString(const Vector2& v);
std::string ToString(const Vector3& v);
std::string ToString(const Vector4& v);
// The iosfwd header only declares std::ostream, so code that streams a vector must include ostream
// or iostream itself.
std::ostream& operator<<(std::ostream& os, const Vector2& v);
std::ostream& operator<<(std::ostream& os, const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Vector4& v);

}  // namespace eng
