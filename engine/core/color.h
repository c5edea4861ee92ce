#pragma once
// Linear RGBA colour, components nominally 0..1 (arithmetic does not clamp).
#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/core/vector.h"

namespace eng {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return Color(1, 1, 1, 1); }
  static constexpr Color black() { return Color(0, 0, 0, 1); }
  static constexpr Color red() { return Color(1, 0, 0, 1); }
  static constexpr Color green() { return Color(0, 1, 0, 1); }
  static constexpr Color blue() { return Color(0, 0, 1, 1); }
  // The slightly warm yellow content authors expect from this name, not pure (1, 1, 0).
  static constexpr Color yellow() { return Color(1, 0.92156863f, 0.015686275f, 1); }
  static constexpr Color cyan() { return Color(0, 1, 1, 1); }
  static constexpr Color magenta() { return Color(1, 0, 1, 1); }
  static constexpr Color gray() { return Color(0.5f, 0.5f, 0.5f, 1); }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return Color(0, 0, 0, 0); }

  // Index 0..3 is r, g, b, a; any other index logs and reads r.
  float operator[](int i) const {
    switch (i) {
      case 1:
        return g;
      case 2:
        return b;
      case 3:
        return a;
      case 0:
        return r;
      default:
        detail::ReportBadIndex("Color", i);
        return r;
    }
  }
  float& operator[](int i) {
    switch (i) {
      case 1:
        return g;
      case 2:
        return b;
      case 3:
        return a;
      case 0:
        return r;
      default:
        detail::ReportBadIndex("Color", i);
        return r;
    }
  }

  constexpr Color& operator+=(const Color& o) {
    r += o.r;
    g += o.g;
    b += o.b;
    a += o.a;
    return *this;
  }
  constexpr Color& operator-=(const Color& o) {
    r -= o.r;
    g -= o.g;
    b -= o.b;
    a -= o.a;
    return *this;
  }
  constexpr Color& operator*=(const Color& o) {
    r *= o.r;
    g *= o.g;
    b *= o.b;
    a *= o.a;
    return *this;
  }
  constexpr Color& operator*=(float s) {
    r *= s;
    g *= s;
    b *= s;
    a *= s;
    return *this;
  }

  // Copy with another alpha (a frequent edit: fades keep the hue).
  constexpr Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }
  constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  constexpr float maxColorComponent() const {
    float m = r > g ? r : g;
    return m > b ? m : b;
  }

  static Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, detail::Clamp01f(t)); }
  static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) {
    return Color(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t);
  }

  // 8-bit packing 0xRRGGBBAA; components are clamped to 0..1 and rounded.
  std::uint32_t ToRGBA8() const {
    auto q = [](float v) -> std::uint32_t {
      if (!(v > 0.0f)) return 0;
      if (v >= 1.0f) return 255;
      return static_cast<std::uint32_t>(std::lround(v * 255.0f));
    };
    return (q(r) << 24) | (q(g) << 16) | (q(b) << 8) | q(a);
  }
  static constexpr Color FromRGBA8(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8, std::uint8_t a8 = 255) {
    return Color(r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f);
  }
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out; hex digits of either
  // case). On failure `out` is unchanged and false is returned.
  static bool TryParseHex(std::string_view text, Color& out);
  // "RRGGBBAA" in upper case, no '#'.
  std::string ToHex() const;

  // Hue, saturation and value all in 0..1.
  static void RGBToHSV(const Color& c, float& h, float& s, float& v);
  static Color HSVToRGB(float h, float s, float v);

  constexpr Vector4 ToVector4() const { return Vector4(r, g, b, a); }
  static constexpr Color FromVector4(const Vector4& v) { return Color(v.x, v.y, v.z, v.w); }
};

constexpr Color operator+(const Color& x, const Color& y) { return Color(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }
constexpr Color operator-(const Color& x, const Color& y) { return Color(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a); }
constexpr Color operator*(const Color& x, const Color& y) { return Color(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
// Scales alpha too.
constexpr Color operator*(const Color& x, float s) { return Color(x.r * s, x.g * s, x.b * s, x.a * s); }
constexpr Color operator*(float s, const Color& x) { return Color(x.r * s, x.g * s, x.b * s, x.a * s); }
constexpr Color operator/(const Color& x, float s) { return Color(x.r / s, x.g / s, x.b / s, x.a / s); }
// Tolerant like the vectors: squared RGBA distance below 1e-10.
constexpr bool operator==(const Color& x, const Color& y) {
  float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
  return dr * dr + dg * dg + db * db + da * da < detail::kEqualSqrEpsilon;
}
constexpr bool operator!=(const Color& x, const Color& y) { return !(x == y); }

// Log text "RGBA(r, g, b, a)" with three decimals, locale-independent.
std::string ToString(const Color& c);
std::ostream& operator<<(std::ostream& os, const Color& c);

}  // namespace eng
