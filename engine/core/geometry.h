#pragma once
// Rect (2D, x/y is the minimum corner), Bounds (3D axis-aligned box) and Ray. Units are the
// caller's (metres in the world, pixels on screen).
#include <iosfwd>
#include <string>

#include "engine/core/vector.h"

namespace eng {

struct Ray {
  Vector3 origin;
  Vector3 direction = Vector3::forward();

  constexpr Ray() = default;
  // direction is normalised; a zero direction stays zero.
  Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.normalized()) {}
  // Point `distance` along the ray.
  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  constexpr Rect(const Vector2& position_, const Vector2& size_)
      : x(position_.x), y(position_.y), width(size_.x), height(size_.y) {}

  static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
    return Rect(xmin, ymin, xmax - xmin, ymax - ymin);
  }
  static constexpr Rect zero() { return Rect(); }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return Vector2(x + width * 0.5f, y + height * 0.5f); }
  constexpr Vector2 size() const { return Vector2(width, height); }
  constexpr Vector2 position() const { return Vector2(x, y); }
  constexpr Vector2 min() const { return Vector2(xMin(), yMin()); }
  constexpr Vector2 max() const { return Vector2(xMax(), yMax()); }

  // Edge setters keep the opposite edge where it is.
  constexpr void SetXMin(float v) {
    width += x - v;
    x = v;
  }
  constexpr void SetYMin(float v) {
    height += y - v;
    y = v;
  }
  constexpr void SetXMax(float v) { width = v - x; }
  constexpr void SetYMax(float v) { height = v - y; }
  constexpr void SetCenter(const Vector2& c) {
    x = c.x - width * 0.5f;
    y = c.y - height * 0.5f;
  }

  // Min edges inclusive, max edges exclusive; a negative width or height is treated as the same
  // area spanned the other way.
  constexpr bool Contains(const Vector2& p) const {
    float x0 = width < 0 ? x + width : x, x1 = width < 0 ? x : x + width;
    float y0 = height < 0 ? y + height : y, y1 = height < 0 ? y : y + height;
    return p.x >= x0 && p.x < x1 && p.y >= y0 && p.y < y1;
  }
  constexpr bool Contains(const Vector3& p) const { return Contains(p.xy()); }
  // True when the interiors share an area (touching edges do not count).
  constexpr bool Overlaps(const Rect& o) const {
    Rect a = Normalized(), b = o.Normalized();
    return b.xMax() > a.xMin() && b.xMin() < a.xMax() && b.yMax() > a.yMin() && b.yMin() < a.yMax();
  }
  // Same area with non-negative width and height.
  constexpr Rect Normalized() const {
    return MinMaxRect(width < 0 ? x + width : x, height < 0 ? y + height : y, width < 0 ? x : x + width,
                      height < 0 ? y : y + height);
  }

  // Exact comparison.
  constexpr bool operator==(const Rect& o) const = default;
};

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  constexpr Bounds() = default;
  constexpr Bounds(const Vector3& center_, const Vector3& size_) : center(center_), extents(size_ * 0.5f) {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }
  constexpr void SetMinMax(const Vector3& mn, const Vector3& mx) {
    extents = (mx - mn) * 0.5f;
    center = mn + extents;
  }
  constexpr void Encapsulate(const Vector3& p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
  constexpr void Encapsulate(const Bounds& b) {
    Encapsulate(b.center - b.extents);
    Encapsulate(b.center + b.extents);
  }
  // Grows the size (not the extents) by `amount` on each axis.
  constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  // Faces inclusive.
  constexpr bool Contains(const Vector3& p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
  }
  constexpr bool Intersects(const Bounds& b) const {
    Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
  // Nearest point of the box (p itself when inside).
  constexpr Vector3 ClosestPoint(const Vector3& p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
  // Slab test. `distance` (along the ray's unit direction) is where the ray enters the box, or 0
  // when the origin is already inside. A box entirely behind the origin is a miss.
  bool IntersectRay(const Ray& ray, float* distance = nullptr) const;

  constexpr bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
  constexpr bool operator!=(const Bounds& o) const { return !(*this == o); }
};

std::string ToString(const Rect& r);
std::string ToString(const Bounds& b);
std::string ToString(const Ray& r);
std::ostream& operator<<(std::ostream& os, const Rect& r);
std::ostream& operator<<(std::ostream& os, const Bounds& b);
std::ostream& operator<<(std::ostream& os, const Ray& r);

}  // namespace eng
