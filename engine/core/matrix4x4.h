#pragma once
// 4x4 matrix, column-major: element (row r, column c) is m[c * 4 + r]. Points are columns
// (M * v), so A * B applies B first. Transforms map local to world in the engine's left-handed
// space (y up, +z into the screen).
#include <iosfwd>
#include <string>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/quaternion.h"
#include "engine/core/vector.h"

namespace eng {

struct Matrix4x4 {
  float m[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

  // Out-of-range indices log and address element (0, 0).
  float& operator()(int r, int c) {
    if (r < 0 || r > 3 || c < 0 || c > 3) return OutOfRange(r, c);
    return m[c * 4 + r];
  }
  float operator()(int r, int c) const {
    if (r < 0 || r > 3 || c < 0 || c > 3) return OutOfRange(r, c);
    return m[c * 4 + r];
  }

  static Matrix4x4 identity() {
    Matrix4x4 r;
    r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
    return r;
  }
  static Matrix4x4 zero() { return Matrix4x4(); }
  // Scale first, then rotation, then translation.
  static Matrix4x4 TRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
  // Writes TRS(pos, rot, scale) into this matrix, every element.
  void SetTRS(const Vector3& pos, const Quaternion& rot, const Vector3& scale);
  static Matrix4x4 Translate(const Vector3& v);
  static Matrix4x4 Rotate(const Quaternion& q);
  static Matrix4x4 Scale(const Vector3& v);

  Matrix4x4 operator*(const Matrix4x4& b) const;
  // out = a * b written in place (out must be neither a nor b).
  static void Multiply(const Matrix4x4& a, const Matrix4x4& b, Matrix4x4& out);
  // The same product, bit for bit, for a right factor whose bottom row is (0, 0, 0, 1) (a TRS
  // matrix): while a's last column is finite it skips the products by those zeros and that one.
  // Each element's sum starts from +0 and so never reads -0 before its last term, so adding a
  // zero of either sign leaves it as it is; and x * 1 is x.
  static void MultiplyAffine(const Matrix4x4& a, const Matrix4x4& b, Matrix4x4& out);
  Vector4 operator*(const Vector4& v) const;
  // Full transform with the divide by w (skipped when w is 0, so the result never holds inf/NaN
  // from the divide itself).
  Vector3 MultiplyPoint(const Vector3& v) const;
  // Affine transform: ignores the bottom row.
  Vector3 MultiplyPoint3x4(const Vector3& v) const {
    return Vector3(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12], m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13],
                   m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14]);
  }
  // Direction: the upper 3x3 only, no translation.
  Vector3 MultiplyVector(const Vector3& v) const;

  // General inverse. A singular matrix gets its Moore-Penrose pseudo-inverse instead (for an
  // affine matrix, of its 3x3 part, keeping it affine), so collapsed axes map to 0 and the result
  // never holds NaN.
  Matrix4x4 inverse() const;
  Matrix4x4 transpose() const;
  float determinant() const;
  bool isIdentity() const;
  // True when the bottom row is (0, 0, 0, 1).
  bool isAffine() const;

  Vector4 GetColumn(int c) const;
  Vector4 GetRow(int r) const;
  void SetColumn(int c, const Vector4& v);
  void SetRow(int r, const Vector4& v);
  Vector3 GetPosition() const { return Vector3(m[12], m[13], m[14]); }
  // Rotation part of a TRS matrix (scale removed; a mirrored matrix loses its mirror).
  Quaternion rotation() const;
  // Column lengths of the 3x3 part.
  Vector3 lossyScale() const;

  // OpenGL-style clip space (x, y, z in [-w, w], w = view z) from a left-handed view space that
  // looks down +z: view z = zNear maps to NDC z = -1 and zFar to +1. fovDegrees is the vertical
  // field of view; aspect is width / height. Bad arguments log and give identity.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
  // Same clip space for an orthographic box (view units, usually metres); z = zNear maps to -1.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
  // Local-to-world matrix of an object at eye whose +z points at target and whose +y leans toward
  // up. Its inverse is the view matrix of a camera placed that way.
  static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);

  // Exact element comparison.
  bool operator==(const Matrix4x4& b) const;
  bool operator!=(const Matrix4x4& b) const { return !(*this == b); }

 private:
  // Logs a bad index and gives element (0, 0).
  float& OutOfRange(int r, int c) const;
};

// SetTRS and MultiplyAffine are inline: transforms work out their world matrices with them.
inline void Matrix4x4::SetTRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
  float x = q.x, y = q.y, z = q.z, w = q.w;
  m[0] = (1 - 2 * (y * y + z * z)) * s.x;
  m[1] = (2 * (x * y + w * z)) * s.x;
  m[2] = (2 * (x * z - w * y)) * s.x;
  m[3] = 0.0f;
  m[4] = (2 * (x * y - w * z)) * s.y;
  m[5] = (1 - 2 * (x * x + z * z)) * s.y;
  m[6] = (2 * (y * z + w * x)) * s.y;
  m[7] = 0.0f;
  m[8] = (2 * (x * z + w * y)) * s.z;
  m[9] = (2 * (y * z - w * x)) * s.z;
  m[10] = (1 - 2 * (x * x + y * y)) * s.z;
  m[11] = 0.0f;
  m[12] = pos.x;
  m[13] = pos.y;
  m[14] = pos.z;
  m[15] = 1.0f;
}

inline void Matrix4x4::MultiplyAffine(const Matrix4x4& a, const Matrix4x4& b, Matrix4x4& out) {
#if defined(__SSE__)
  const __m128 col0 = _mm_loadu_ps(a.m), col1 = _mm_loadu_ps(a.m + 4), col2 = _mm_loadu_ps(a.m + 8),
               col3 = _mm_loadu_ps(a.m + 12);
  const __m128 zero = _mm_setzero_ps();
  // col3 - col3 is 0 in every finite lane and NaN in the others (where col3 * 0 would be NaN).
  if (_mm_movemask_ps(_mm_cmpeq_ps(_mm_sub_ps(col3, col3), zero)) != 0xF) {
    Multiply(a, b, out);
    return;
  }
#pragma GCC unroll 3
  for (int c = 0; c < 3; ++c) {
    const float* bc = b.m + c * 4;
    __m128 s = _mm_add_ps(zero, _mm_mul_ps(col0, _mm_set1_ps(bc[0])));
    s = _mm_add_ps(s, _mm_mul_ps(col1, _mm_set1_ps(bc[1])));
    s = _mm_add_ps(s, _mm_mul_ps(col2, _mm_set1_ps(bc[2])));
    _mm_storeu_ps(out.m + c * 4, s);
  }
  __m128 s = _mm_add_ps(zero, _mm_mul_ps(col0, _mm_set1_ps(b.m[12])));
  s = _mm_add_ps(s, _mm_mul_ps(col1, _mm_set1_ps(b.m[13])));
  s = _mm_add_ps(s, _mm_mul_ps(col2, _mm_set1_ps(b.m[14])));
  _mm_storeu_ps(out.m + 12, _mm_add_ps(s, col3));
#else
  Multiply(a, b, out);
#endif
}

// Four rows of tab-separated values with five decimals, locale-independent.
std::string ToString(const Matrix4x4& mat);
std::ostream& operator<<(std::ostream& os, const Matrix4x4& mat);

}  // namespace eng
