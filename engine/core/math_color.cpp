/*
 * Converts colours between hex text, RGB floats and hue, saturation and value. Hex text passes
 * through 8-bit channels in both directions. Hue is a fraction of a full turn, from 0 to 1, and
 * alpha takes no part: HSVToRGB sets it to 1.
 */
#include <cmath>

#include "engine/core/color.h"
#include "engine/core/mathf.h"

namespace eng {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::TryParseHex(std::string_view text, Color& out) {
  if (!text.empty() && text[0] == '#') text.remove_prefix(1);
  size_t n = text.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  int d[8];
  for (size_t i = 0; i < n; ++i) {
    d[i] = HexDigit(text[i]);
    if (d[i] < 0) return false;
  }
  // Alpha stays 255, fully opaque, when the text has three or six digits.
  std::uint8_t c[4] = {0, 0, 0, 255};
  if (n <= 4) {
    for (size_t i = 0; i < n; ++i) c[i] = static_cast<std::uint8_t>(d[i] * 17);  // 0xF -> 0xFF
  } else {
    for (size_t i = 0; i < n / 2; ++i) c[i] = static_cast<std::uint8_t>(d[2 * i] * 16 + d[2 * i + 1]);
  }
  out = FromRGBA8(c[0], c[1], c[2], c[3]);
  return true;
}

std::string Color::ToHex() const {
  static const char* kDigits = "0123456789ABCDEF";
  std::uint32_t v = ToRGBA8();
  std::string s(8, '0');
  // Fills from the right, as the lowest four bits are the last digit.
  for (int i = 7; i >= 0; --i) {
    s[i] = kDigits[v & 0xF];
    v >>= 4;
  }
  return s;
}

void Color::RGBToHSV(const Color& c, float& h, float& s, float& v) {
  float mx = c.maxColorComponent();
  float mn = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
  float d = mx - mn;
  v = mx;
  // Black has no saturation, and the test avoids dividing by zero.
  s = mx > 0.0f ? d / mx : 0.0f;
  // A grey has no hue; 0 is reported, and the divisions below need d above zero.
  if (d <= 0.0f) {
    h = 0.0f;
    return;
  }
  float hh;
  if (mx == c.r)
    hh = (c.g - c.b) / d;
  else if (mx == c.g)
    hh = 2.0f + (c.b - c.r) / d;
  else
    hh = 4.0f + (c.r - c.g) / d;
  hh /= 6.0f;
  // Reds leaning to blue come out negative: magenta (1, 0, 1) gives -1, then -0.167, and wraps to
  // 0.833.
  if (hh < 0.0f) hh += 1.0f;
  h = hh;
}

Color Color::HSVToRGB(float h, float s, float v) {
  if (s <= 0.0f) return Color(v, v, v, 1.0f);
  float hh = Mathf::Repeat(h, 1.0f) * 6.0f;
  // The remainder keeps the sector within 0..5 should rounding make hh exactly 6.
  int sector = static_cast<int>(std::floor(hh)) % 6;
  float f = hh - std::floor(hh);
  // Within a sector, p is the lowest channel, q falls from v to p and t rises from p to v.
  float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
  switch (sector) {
    case 0:
      return Color(v, t, p, 1.0f);
    case 1:
      return Color(q, v, p, 1.0f);
    case 2:
      return Color(p, v, t, 1.0f);
    case 3:
      return Color(p, q, v, 1.0f);
    case 4:
      return Color(t, p, v, 1.0f);
    default:
      return Color(v, p, q, 1.0f);
  }
}

}  // namespace eng
