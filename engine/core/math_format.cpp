// Text forms of the maths types, and the index-error report shared by the inline headers.
#include <ostream>
#include <string>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/invariant.h"
#include "engine/core/log.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

namespace eng {

namespace detail {
// Logs and returns, so the caller carries on and still has to supply a result.
void ReportBadIndex(const char* type, int index) {
  Log::Error(std::string(type) + ": component index " + std::to_string(index) + " out of range");
}
}  // namespace detail

namespace {
// An empty s marks the first value; this works because FormatFixed gives at least one character
// for each. Values 1, 0.5 and -2 with two decimals give "1.00, 0.50, -2.00".
std::string Join(std::initializer_list<float> values, int decimals) {
  std::string s;
  for (float v : values) {
    if (!s.empty()) s += ", ";
    s += FormatFixed(v, decimals);
  }
  return s;
}
}  // namespace

// Meant for reading rather than for storing: with two decimals 0.001 prints as "0.00". The comma
// cannot be mistaken for a decimal mark, since FormatFixed writes a point in any locale.
std::string ToString(const Vector2& v) { return "(" + Join({v.x, v.y}, 2) + ")"; }
std::string ToString(const Vector3& v) { return "(" + Join({v.x, v.y, v.z}, 2) + ")"; }
std::string ToString(const Vector4& v) { return "(" + Join({v.x, v.y, v.z, v.w}, 2) + ")"; }
std::string ToString(const Quaternion& q) { return "(" + Join({q.x, q.y, q.z, q.w}, 2) + ")"; }
// Three decimals keep neighbouring 8-bit levels apart: 127/255 and 128/255 print as 0.498 and
// 0.502, where two decimals would show 0.50 for both.
std::string ToString(const Color& c) { return "RGBA(" + Join({c.r, c.g, c.b, c.a}, 3) + ")"; }
std::string ToString(const Rect& r) {
  return "(x:" + FormatFixed(r.x, 2) + ", y:" + FormatFixed(r.y, 2) + ", width:" + FormatFixed(r.width, 2) +
         ", height:" + FormatFixed(r.height, 2) + ")";
}
std::string ToString(const Bounds& b) { return "Center: " + ToString(b.center) + ", Extents: " + ToString(b.extents); }
std::string ToString(const Ray& r) { return "Origin: " + ToString(r.origin) + ", Dir: " + ToString(r.direction); }
std::string ToString(const Matrix4x4& mat) {
  std::string s;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      if (c) s += '\t';
      // Storage runs down the columns, so row 0 prints m[0], m[4], m[8] and m[12], and a
      // translation shows up in the last column.
      s += FormatFixed(mat.m[c * 4 + r], 5);
    }
    // The last row ends with a newline too, so a streamed matrix already finishes its line.
    s += '\n';
  }
  return s;
}

// The operators insert one finished string, so a stream's precision and float flags don't change
// the digits.
std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << ToString(v); }
std::ostream& operator<<(std::ostream& os, const Vector3& v) { return os << ToString(v); }
std::ostream& operator<<(std::ostream& os, const Vector4& v) { return os << ToString(v); }
std::ostream& operator<<(std::ostream& os, const Quaternion& q) { return os << ToString(q); }
std::ostream& operator<<(std::ostream& os, const Color& c) { return os << ToString(c); }
std::ostream& operator<<(std::ostream& os, const Rect& r) { return os << ToString(r); }
std::ostream& operator<<(std::ostream& os, const Bounds& b) { return os << ToString(b); }
std::ostream& operator<<(std::ostream& os, const Ray& r) { return os << ToString(r); }
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) { return os << ToString(m); }

}  // namespace eng
