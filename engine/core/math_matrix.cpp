/*
 * Builds, multiplies, inverts and takes apart 4x4 float matrices stored column by column: row r,
 * column c is m[c * 4 + r]. Most of the numeric helpers use row-major doubles instead, so
 * inverse() copies between the two layouts. It tries cofactors first and turns to a
 * pseudo-inverse, built on the Jacobi eigenvalue solver, when the columns have nearly collapsed.
 * Bad indexes and bad projection arguments are logged, not thrown, and the caller gets a fallback
 * value or an unchanged matrix.
 */
#include <cmath>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/invariant.h"
#include "engine/core/log.h"
#include "engine/core/matrix4x4.h"

namespace eng {

namespace {

// Row-major double matrices for the numeric work.
template <int N>
using Mat = double[N][N];

// Eigen-decomposition of a symmetric matrix by cyclic Jacobi rotations: on return a holds the
// eigenvalues on its diagonal and v the eigenvectors as columns.
template <int N>
void JacobiEigen(Mat<N>& a, Mat<N>& v) {
  // Starts as the identity and collects each rotation made below.
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) v[i][j] = i == j ? 1.0 : 0.0;
  // The cap bounds the work when the test below never succeeds, as with NaN input.
  for (int sweep = 0; sweep < 50; ++sweep) {
    double off = 0.0, diag = 0.0;
    for (int i = 0; i < N; ++i) {
      diag += a[i][i] * a[i][i];
      for (int j = i + 1; j < N; ++j) off += a[i][j] * a[i][j];
    }
    // Both sums hold squares, so 1e-30 here means off-diagonal entries about 1e-15 of the
    // diagonal, close to the limit of a double.
    if (off <= 1e-30 * diag || off == 0.0) return;
    for (int p = 0; p < N; ++p) {
      for (int q = p + 1; q < N; ++q) {
        // Nothing to remove here, and theta would divide by zero.
        if (a[p][q] == 0.0) continue;
        double theta = (a[q][q] - a[p][p]) / (2.0 * a[p][q]);
        // Tangent of the smaller of the two angles that clear a[p][q]; it stays within -1..1,
        // which keeps the rotation stable. For the matrix 2 1 / 1 2, theta is 0 and t is 1, a turn
        // of 45 degrees, and the diagonal becomes 1 and 3.
        double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        double c = 1.0 / std::sqrt(t * t + 1.0);
        double s = t * c;
        for (int k = 0; k < N; ++k) {  // a = a * J
          double akp = a[k][p], akq = a[k][q];
          a[k][p] = c * akp - s * akq;
          a[k][q] = s * akp + c * akq;
        }
        for (int k = 0; k < N; ++k) {  // a = J^T * a
          double apk = a[p][k], aqk = a[q][k];
          a[p][k] = c * apk - s * aqk;
          a[q][k] = s * apk + c * aqk;
        }
        // Turning v's columns the same way keeps column p paired with the eigenvalue in a[p][p].
        for (int k = 0; k < N; ++k) {
          double vkp = v[k][p], vkq = v[k][q];
          v[k][p] = c * vkp - s * vkq;
          v[k][q] = s * vkp + c * vkq;
        }
      }
    }
  }
}

// Moore-Penrose pseudo-inverse through (A^T A)^+ A^T. Singular values below a relative 1e-6 of
// the largest count as zero: that is where a float matrix has lost an axis.
template <int N>
void PseudoInverse(const Mat<N>& a, Mat<N>& out) {
  // A^T A is symmetric, as JacobiEigen requires, and its eigenvalues are the squares of A's
  // singular values.
  Mat<N> ata, v;
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      double s = 0.0;
      for (int k = 0; k < N; ++k) s += a[k][i] * a[k][j];
      ata[i][j] = s;
    }
  JacobiEigen<N>(ata, v);
  double maxEig = 0.0;
  for (int i = 0; i < N; ++i) maxEig = std::fmax(maxEig, ata[i][i]);
  double inv[N];
  // The limit is 1e-12 because these are squares: it matches 1e-6 on the singular values. For a
  // scale of (2, 1, 0) the eigenvalues 4, 1, 0 give 0.25, 1, 0, and the final result is a scale of
  // (0.5, 1, 0). The lost axis yields 0 rather than infinity.
  for (int i = 0; i < N; ++i) inv[i] = (maxEig > 0.0 && ata[i][i] > 1e-12 * maxEig) ? 1.0 / ata[i][i] : 0.0;
  Mat<N> p;  // (A^T A)^+ = V diag(inv) V^T
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      double s = 0.0;
      for (int k = 0; k < N; ++k) s += v[i][k] * inv[k] * v[j][k];
      p[i][j] = s;
    }
  for (int i = 0; i < N; ++i)
    for (int j = 0; j < N; ++j) {
      double s = 0.0;
      // The index order a[j][k] supplies the transpose of a.
      for (int k = 0; k < N; ++k) s += p[i][k] * a[j][k];
      out[i][j] = s;
    }
}

double Det3(const Mat<3>& a) {
  return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
         a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

// Cofactor inverse of a 4x4 given column-major; returns the determinant.
double Inverse4(const double* m, double* inv) {
  // These are the transposed cofactors, not yet divided by the determinant; inverse() divides once
  // it has checked it. The two arrays must not overlap, since m is read until the end.
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] + m[9] * m[7] * m[14] +
           m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] - m[8] * m[7] * m[14] -
           m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] + m[8] * m[7] * m[13] +
           m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] - m[8] * m[6] * m[13] -
            m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] - m[9] * m[3] * m[14] -
           m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] + m[8] * m[3] * m[14] +
           m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] - m[8] * m[3] * m[13] -
           m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] + m[8] * m[2] * m[13] +
            m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] + m[13] * m[2] * m[7] -
           m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] - m[4] * m[3] * m[14] -
           m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] + m[4] * m[3] * m[13] +
            m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] - m[4] * m[2] * m[13] -
            m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] - m[5] * m[3] * m[10] - m[9] * m[2] * m[7] +
           m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] + m[8] * m[2] * m[7] -
           m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] - m[8] * m[1] * m[7] +
            m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] + m[8] * m[1] * m[6] -
            m[8] * m[2] * m[5];
  // Column 0 of m times row 0 of the adjugate, which is the determinant.
  return m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
}

bool AllFinite(const Matrix4x4& a) {
  for (float f : a.m)
    if (!std::isfinite(f)) return false;
  return true;
}

// Columns whose determinant is this small against the product of their lengths have collapsed
// (or nearly: a regular inverse would blow float precision there).
bool NearlySingular(double det, const double* colLengths, int n) {
  // The product of the column lengths is the largest determinant such columns can have, so the
  // test doesn't depend on size: a uniform scale of 0.001 has determinant 1e-9 and bound 1e-9,
  // ratio 1, and counts as regular.
  double bound = 1.0;
  for (int i = 0; i < n; ++i) bound *= colLengths[i];
  // Written as a negation so that a NaN bound counts as singular, like a zero-length column.
  return !(bound > 0.0) || std::fabs(det) <= 1e-9 * bound;
}

}  // namespace

float& Matrix4x4::OutOfRange(int r, int c) const {
  Log::Error("Matrix4x4: index (" + std::to_string(r) + ", " + std::to_string(c) + ") out of range");
  // The caller needs a valid reference, so it gets the first element; a write through it changes
  // m[0].
  return const_cast<float&>(m[0]);
}

Matrix4x4 Matrix4x4::TRS(const Vector3& pos, const Quaternion& q, const Vector3& s) {
  Matrix4x4 r;
  r.SetTRS(pos, q, s);
  return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) { return TRS(v, Quaternion::identity(), Vector3::one()); }
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) { return TRS(Vector3::zero(), q, Vector3::one()); }
Matrix4x4 Matrix4x4::Scale(const Vector3& v) { return TRS(Vector3::zero(), Quaternion::identity(), v); }

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
  Matrix4x4 r;
  Multiply(*this, b, r);
  return r;
}

// The product applies b first, then a. Pass an `out` distinct from both inputs: the plain loop
// stores elements while later sums still read a and b.
void Matrix4x4::Multiply(const Matrix4x4& a, const Matrix4x4& b, Matrix4x4& out) {
#if defined(__SSE__)
  // Four rows at once: each element sums its four products in the same order, with the same
  // single-precision roundings, as the plain loop below.
  const __m128 col0 = _mm_loadu_ps(a.m), col1 = _mm_loadu_ps(a.m + 4), col2 = _mm_loadu_ps(a.m + 8),
               col3 = _mm_loadu_ps(a.m + 12);
#pragma GCC unroll 4
  for (int c = 0; c < 4; ++c) {
    const float* bc = b.m + c * 4;
    // Starts from zero, like the plain loop, so that products of negative zero also end up the
    // same.
    __m128 s = _mm_setzero_ps();
    s = _mm_add_ps(s, _mm_mul_ps(col0, _mm_set1_ps(bc[0])));
    s = _mm_add_ps(s, _mm_mul_ps(col1, _mm_set1_ps(bc[1])));
    s = _mm_add_ps(s, _mm_mul_ps(col2, _mm_set1_ps(bc[2])));
    s = _mm_add_ps(s, _mm_mul_ps(col3, _mm_set1_ps(bc[3])));
    _mm_storeu_ps(out.m + c * 4, s);
  }
#else
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += a.m[k * 4 + row] * b.m[c * 4 + k];
      out.m[c * 4 + row] = s;
    }
#endif
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
  return Vector4(m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
                 m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
                 m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w);
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& v) const {
  Vector4 r = *this * Vector4(v, 1.0f);
  // With w at 0 the point lies at infinity; it is returned undivided instead of as infinities. An
  // affine matrix gives w = 1 and the division changes nothing.
  if (r.w == 0.0f) return r.xyz();
  return r.xyz() / r.w;
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  // Leaves out the translation and the bottom row, as suits directions and offsets, which have no
  // position.
  return Vector3(m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                 m[2] * v.x + m[6] * v.y + m[10] * v.z);
}

Matrix4x4 Matrix4x4::inverse() const {
  Matrix4x4 out;
  // With a bottom row of 0 0 0 1 the inverse is the inverse of the 3x3 part A together with -A^-1
  // t, so the 4x4 work can be skipped. The first three entries of the bottom row are not written,
  // which relies on a new Matrix4x4 holding zeros there.
  if (isAffine()) {
    Mat<3> a;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) a[r][c] = m[c * 4 + r];
    double len[3];
    for (int c = 0; c < 3; ++c) len[c] = std::sqrt(a[0][c] * a[0][c] + a[1][c] * a[1][c] + a[2][c] * a[2][c]);
    double det = Det3(a);
    Mat<3> ai;
    if (!NearlySingular(det, len, 3)) {
      ai[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) / det;
      ai[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) / det;
      ai[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) / det;
      ai[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) / det;
      ai[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) / det;
      ai[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) / det;
      ai[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) / det;
      ai[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) / det;
      ai[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) / det;
    } else {
      // Reached for example when an object is scaled to zero along an axis: the other axes still
      // invert properly.
      PseudoInverse<3>(a, ai);
    }
    // The translation uses the double values of ai, not the rounded floats in out. With a scale of
    // 2 and a translation of 4, ai is 0.5 and the result is -2: the point 6 goes back to 0.5 * 6 -
    // 2 = 1.
    double t[3] = {m[12], m[13], m[14]};
    for (int r = 0; r < 3; ++r) {
      double s = 0.0;
      for (int c = 0; c < 3; ++c) {
        out.m[c * 4 + r] = static_cast<float>(ai[r][c]);
        s += ai[r][c] * t[c];
      }
      out.m[12 + r] = static_cast<float>(-s);
    }
    out.m[15] = 1.0f;
    if (AllFinite(out)) return out;
    // Finite input never gets here; non-finite input gets zeros rather than NaN.
    return zero();
  }

  double md[16], inv[16];
  for (int i = 0; i < 16; ++i) md[i] = m[i];
  double len[4];
  for (int c = 0; c < 4; ++c)
    len[c] = std::sqrt(md[c * 4] * md[c * 4] + md[c * 4 + 1] * md[c * 4 + 1] + md[c * 4 + 2] * md[c * 4 + 2] +
                       md[c * 4 + 3] * md[c * 4 + 3]);
  double det = Inverse4(md, inv);
  if (!NearlySingular(det, len, 4)) {
    for (int i = 0; i < 16; ++i) out.m[i] = static_cast<float>(inv[i] / det);
    // A quotient too large for a float becomes infinite, and the pseudo-inverse below then gets
    // its turn.
    if (AllFinite(out)) return out;
  }
  Mat<4> a, ai;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) a[r][c] = md[c * 4 + r];
  PseudoInverse<4>(a, ai);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.m[c * 4 + r] = static_cast<float>(ai[r][c]);
  return AllFinite(out) ? out : zero();
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int c = 0; c < 4; ++c) r.m[row * 4 + c] = m[c * 4 + row];
  return r;
}

float Matrix4x4::determinant() const {
  double md[16], inv[16];
  for (int i = 0; i < 16; ++i) md[i] = m[i];
  // Runs the same cofactor expansion as inverse() and drops the adjugate.
  return static_cast<float>(Inverse4(md, inv));
}

// An exact comparison: a matrix that is off by one rounding step is not the identity.
bool Matrix4x4::isIdentity() const { return *this == identity(); }

// Exact as well, because inverse() relies on it to ignore the bottom row; a row that is slightly
// off takes the full 4x4 path.
bool Matrix4x4::isAffine() const { return m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f; }

Vector4 Matrix4x4::GetColumn(int c) const {
  if (c < 0 || c > 3) {
    Log::Error("Matrix4x4::GetColumn: index " + std::to_string(c) + " out of range");
    return Vector4();
  }
  return Vector4(m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]);
}

Vector4 Matrix4x4::GetRow(int r) const {
  if (r < 0 || r > 3) {
    Log::Error("Matrix4x4::GetRow: index " + std::to_string(r) + " out of range");
    return Vector4();
  }
  // A row crosses the columns, hence the step of 4.
  return Vector4(m[r], m[4 + r], m[8 + r], m[12 + r]);
}

void Matrix4x4::SetColumn(int c, const Vector4& v) {
  if (c < 0 || c > 3) {
    Log::Error("Matrix4x4::SetColumn: index " + std::to_string(c) + " out of range");
    // The matrix stays as it was.
    return;
  }
  m[c * 4] = v.x;
  m[c * 4 + 1] = v.y;
  m[c * 4 + 2] = v.z;
  m[c * 4 + 3] = v.w;
}

void Matrix4x4::SetRow(int r, const Vector4& v) {
  if (r < 0 || r > 3) {
    Log::Error("Matrix4x4::SetRow: index " + std::to_string(r) + " out of range");
    return;
  }
  m[r] = v.x;
  m[4 + r] = v.y;
  m[8 + r] = v.z;
  m[12 + r] = v.w;
}

Vector3 Matrix4x4::lossyScale() const {
  // Lengths have no sign, so a mirrored axis of scale -1 reads as 1, and any shear is counted into
  // the lengths.
  return Vector3(GetColumn(0).xyz().magnitude(), GetColumn(1).xyz().magnitude(), GetColumn(2).xyz().magnitude());
}

Quaternion Matrix4x4::rotation() const {
  Vector3 f = GetColumn(2).xyz();
  Vector3 u = GetColumn(1).xyz();
  // The limit is on the squared length, so it means an axis shorter than 1e-10.
  if (f.sqrMagnitude() < 1e-20f) {
    // Collapsed z: rebuild it from the other two axes.
    f = Vector3::Cross(GetColumn(0).xyz(), u);
  }
  // y is z cross x, using the z axis as rebuilt above where that happened. This order matters: f
  // has to be settled first.
  if (u.sqrMagnitude() < 1e-20f) u = Vector3::Cross(f, GetColumn(0).xyz());
  return Quaternion::LookRotation(f, u.sqrMagnitude() > 0.0f ? u : Vector3::up());
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
  // Each condition is stated positively and then negated, so NaN arguments are refused too.
  if (!(fovDegrees > 0.0f && fovDegrees < 180.0f) || !(aspect > 0.0f) || !(zNear > 0.0f) || !(zFar > zNear)) {
    Log::Error("Matrix4x4::Perspective: bad arguments (fov " + FormatFloat(fovDegrees) + ", aspect " +
               FormatFloat(aspect) + ", near " + FormatFloat(zNear) + ", far " + FormatFloat(zFar) + ")");
    return identity();
  }
  // Multiplying degrees by pi / 360 gives half the angle in radians. At 90 degrees the tangent is
  // 1 and so is f. The angle is the vertical one, since the aspect ratio divides the x term alone.
  double f = 1.0 / std::tan(fovDegrees * 3.14159265358979323846 / 360.0);
  Matrix4x4 r;
  r.m[0] = static_cast<float>(f / aspect);
  r.m[5] = static_cast<float>(f);
  // Together with m[14] this sends the near plane to -1 and the far plane to 1 after the division
  // by w. For near 1 and far 3 the terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3
  // / 3 = 1. Doubles keep the difference of the planes accurate.
  r.m[10] = static_cast<float>((double(zFar) + zNear) / (double(zFar) - zNear));
  r.m[14] = static_cast<float>(-2.0 * zFar * zNear / (double(zFar) - zNear));
  r.m[11] = 1.0f;  // w = view z
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
  // Equal bounds would divide by zero below. Swapped bounds pass and flip that axis.
  if (left == right || bottom == top || zNear == zFar) {
    Log::Error("Matrix4x4::Ortho: empty view box");
    return identity();
  }
  Matrix4x4 r;
  // Each axis is scaled and shifted onto -1..1: left 0 and right 10 give 0.2 and, in m[12], -1, so
  // 0 maps to -1 and 10 to 1.
  r.m[0] = 2.0f / (right - left);
  r.m[5] = 2.0f / (top - bottom);
  r.m[10] = 2.0f / (zFar - zNear);
  r.m[12] = -(right + left) / (right - left);
  r.m[13] = -(top + bottom) / (top - bottom);
  r.m[14] = -(zFar + zNear) / (zFar - zNear);
  r.m[15] = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
  // Places something at `eye`, facing `target`, and so maps local space to world space; a camera's
  // view matrix would be the inverse of this.
  return TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::one());
}

bool Matrix4x4::operator==(const Matrix4x4& b) const {
  // Compared as floats, not bits: 0 equals -0, and a matrix holding NaN is not equal even to
  // itself.
  for (int i = 0; i < 16; ++i)
    if (m[i] != b.m[i]) return false;
  return true;
}

}  // namespace eng
