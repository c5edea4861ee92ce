/*
 * Holds triangle mesh data and builds shapes from code or JSON. The setters check each vertex
 * attribute against the vertex count, so vertices go in first, and accepted changes bump the
 * revision that backends compare. The shape builders gather points in a local Builder, which
 * orients each triangle by an outward direction and then hands its arrays to a Mesh through those
 * same setters. FromDescription picks a builder by name; LoadFromFile and the field reader both
 * end there for a JSON description. Changes to the box also take a new bounds stamp, which tells
 * cached world boxes to be made again.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/class_registry.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// An empty array passes, which is how a caller removes an attribute. The setters move their
// argument only after this check, so a mismatch leaves the old data in place.
template <class T>
bool SizeFits(const std::vector<T>& v, size_t count, const char* what, const std::string& mesh) {
  if (v.empty() || v.size() == count) return true;
  Log::Warning("mesh " + mesh + ": " + what + " has " + std::to_string(v.size()) + " entries for " +
               std::to_string(count) + " vertices; ignored");
  return false;
}

// Collects vertices and triangles; EmitTri turns a triangle so that it faces `outward`.
struct Builder {
  // v, n and uv run in parallel, one entry per vertex, and tris indexes into them. Builders read v
  // and n directly to find base indices and outward directions.
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<uint32_t> tris;

  // Returns the new vertex's index. Equal positions are not merged, so faces that need their own
  // normals or uv add their corners again.
  uint32_t Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(t);
    return static_cast<uint32_t>(v.size() - 1);
  }
  void Tri(uint32_t a, uint32_t b, uint32_t c, const Vector3& outward) {
    // The cross product is twice the triangle's area long and points out of the front face. If it
    // points against `outward`, swapping two corners reverses it, so callers need not care about
    // winding, only about a direction on the right side of the face.
    Vector3 f = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
    if (f.sqrMagnitude() < 1e-20f) return;  // degenerate (poles, collinear points)
    if (Vector3::Dot(f, outward) < 0) std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
  }
  // Quad a-b-c-d (in order around its edge).
  void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vector3& outward) {
    // Splits along the a-c diagonal. Each half is tested on its own, so a quad with two coinciding
    // corners still yields its one real triangle.
    Tri(a, b, c, outward);
    Tri(a, c, d, outward);
  }
  // Vertices must be set first: the normals, uv and triangles are checked against the vertex
  // count. The arrays are moved out, so the Builder is spent afterwards.
  std::shared_ptr<Mesh> Finish(const char* name) {
    auto m = std::make_shared<Mesh>(name);
    m->SetVertices(std::move(v));
    m->SetNormals(std::move(n));
    m->SetUV(std::move(uv));
    m->SetTriangles(std::move(tris), 0);
    return m;
  }
};

// Shoelace sum, positive for a counter-clockwise outline: the unit square (0,0), (1,0), (1,1),
// (0,1) gives +1, and the reverse order gives -1. Summed in double to limit rounding when large
// products cancel.
float SignedArea(const std::vector<Vector2>& p) {
  double a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += double(p[j].x) * p[i].y - double(p[i].x) * p[j].y;
  return static_cast<float>(a * 0.5);
}

// Twice the signed area of o, a, b: positive when the path turns left at a, zero when the three
// are collinear.
float Cross2(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool InTriangle(const Vector2& p, const Vector2& a, const Vector2& b, const Vector2& c) {
  return Cross2(a, b, p) >= 0 && Cross2(b, c, p) >= 0 && Cross2(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon; triangles come out counter-clockwise.
std::vector<uint32_t> Triangulate(const std::vector<Vector2>& p) {
  // idx is the outline still to be cut, and each pass removes one corner. For the unit square,
  // corner 0 goes first as triangle {3, 0, 1}, and the remaining {1, 2, 3} is added after the
  // loop.
  std::vector<uint32_t> out;
  std::vector<uint32_t> idx(p.size());
  for (size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<uint32_t>(i);
  size_t guard = 0;
  // Every pass removes an index or leaves the loop, so the guard is only a second limit on the
  // work.
  while (idx.size() > 3 && guard++ < p.size() * p.size() + 16) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      uint32_t a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
      float cr = Cross2(p[a], p[b], p[c]);
      if (cr < 0) continue;  // reflex
      // A collinear corner spans no area, so it leaves the outline without a triangle. Its vertex
      // stays in p, and the indices of the others do not shift.
      if (cr == 0) {         // collinear: drop the middle point
        idx.erase(idx.begin() + static_cast<long>(i));
        clipped = true;
        break;
      }
      bool empty = true;
      for (uint32_t k : idx) {
        if (k == a || k == b || k == c) continue;
        // Another vertex at the same position as a corner would count as inside and block the ear,
        // so it is passed over.
        if (p[k] == p[a] || p[k] == p[b] || p[k] == p[c]) continue;
        if (InTriangle(p[k], p[a], p[b], p[c])) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      // Start again from the front: the erase has shifted idx, and the neighbours of the removed
      // corner now form different angles.
      break;
    }
    if (!clipped) break;  // not simple; give what we have
  }
  // The last three corners are added only if they turn left, which leaves out a flat remainder.
  if (idx.size() == 3 && Cross2(p[idx[0]], p[idx[1]], p[idx[2]]) > 0) out.insert(out.end(), {idx[0], idx[1], idx[2]});
  return out;
}

// Entries without two leading numbers are skipped silently, and values after the second are
// ignored. Anything but an array gives no points, which Extrude and Ground then refuse with a
// warning.
std::vector<Vector2> ReadPoints(const nlohmann::json& j) {
  std::vector<Vector2> out;
  if (!j.is_array()) return out;
  for (const auto& e : j)
    if (e.is_array() && e.size() >= 2 && e[0].is_number() && e[1].is_number())
      out.emplace_back(e[0].get<float>(), e[1].get<float>());
  return out;
}

float Num(const nlohmann::json& j, const char* key, float fallback) {
  if (!j.contains(key) || !j[key].is_number()) return fallback;
  // Read as double and range-checked first, because converting a value beyond float's range is
  // undefined. 1e39, for example, gives the fallback.
  double d = j[key].get<double>();
  return std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<float>(d) : fallback;
}
// Segment and ring counts; a larger one would build a mesh no memory holds.
constexpr int kMaxSegments = 1024;
int Int(const nlohmann::json& j, const char* key, int fallback, const std::string& where) {
  if (!j.contains(key) || !j[key].is_number()) return fallback;
  // The range is checked before the cast, as an out-of-range double to int is undefined. Fractions
  // are cut off, so 24.9 gives 24. Zero passes here and is raised to a minimum by the builders.
  double d = j[key].get<double>();
  if (d >= 0 && d <= kMaxSegments) return static_cast<int>(d);
  Log::Warning("mesh description " + where + ": " + key + " must be 0 to " + std::to_string(kMaxSegments) + "; using " +
               std::to_string(fallback));
  return fallback;
}
}  // namespace

// ---- data -------------------------------------------------------------------------------------

void Mesh::SetVertices(std::vector<Vector3> v) {
  vertices_ = std::move(v);
  // An attribute whose length no longer fits is dropped, so a non-empty one always has an entry
  // for each vertex. One that still fits is kept, even if the new vertices mean something else.
  if (!normals_.empty() && normals_.size() != vertices_.size()) normals_.clear();
  if (!uv_.empty() && uv_.size() != vertices_.size()) uv_.clear();
  if (!colors_.empty() && colors_.size() != vertices_.size()) colors_.clear();
  if (!boneIndices_.empty() && boneIndices_.size() != vertices_.size()) boneIndices_.clear();
  RecalculateBounds();
  MarkChanged();
}
void Mesh::SetNormals(std::vector<Vector3> n) {
  if (SizeFits(n, vertices_.size(), "normals", name)) normals_ = std::move(n);
  // The revision moves even when the array was refused, which costs at most a needless upload.
  MarkChanged();
}
void Mesh::SetUV(std::vector<Vector2> uv) {
  if (SizeFits(uv, vertices_.size(), "uv", name)) uv_ = std::move(uv);
  MarkChanged();
}
void Mesh::SetColors(std::vector<Color> c) {
  if (SizeFits(c, vertices_.size(), "colors", name)) colors_ = std::move(c);
  MarkChanged();
}
void Mesh::SetBoneIndices(std::vector<int> b) {
  if (SizeFits(b, vertices_.size(), "boneIndices", name)) boneIndices_ = std::move(b);
  MarkChanged();
}
void Mesh::SetBindposes(std::vector<Matrix4x4> b) {
  bindposes_ = std::move(b);
  MarkChanged();
}

void Mesh::SetSubMeshCount(int count) {
  // There is always at least one sub-mesh. Growing adds empty ones, and shrinking discards the
  // last ones with their triangles.
  subMeshes_.resize(static_cast<size_t>(std::max(1, count)));
  MarkChanged();
}

bool Mesh::SetTriangles(std::vector<uint32_t> triangles, int subMesh) {
  // The upper limit matters because the index decides how far subMeshes_ grows below.
  if (subMesh < 0 || subMesh >= 1024) {
    Log::Warning("mesh " + name + ": sub-mesh index " + std::to_string(subMesh) + " out of range");
    return false;
  }
  if (triangles.size() % 3 != 0) {
    Log::Warning("mesh " + name + ": triangle list length " + std::to_string(triangles.size()) +
                 " is not a multiple of 3");
    return false;
  }
  // All checks come before any change, so a refused list leaves the mesh and its revision
  // untouched.
  for (uint32_t i : triangles)
    if (i >= vertices_.size()) {
      Log::Warning("mesh " + name + ": triangle index " + std::to_string(i) + " beyond " +
                   std::to_string(vertices_.size()) + " vertices");
      return false;
    }
  // Sub-meshes in between come out empty: setting index 3 on a mesh with one sub-mesh leaves 1 and
  // 2 without triangles.
  if (subMesh >= subMeshCount()) subMeshes_.resize(static_cast<size_t>(subMesh) + 1);
  subMeshes_[static_cast<size_t>(subMesh)] = std::move(triangles);
  MarkChanged();
  return true;
}

const std::vector<uint32_t>& Mesh::GetTriangles(int subMesh) const {
  // Returned by reference for a bad index, so it has to outlive the call.
  static const std::vector<uint32_t> kEmpty;
  if (subMesh < 0 || subMesh >= subMeshCount()) return kEmpty;
  return subMeshes_[static_cast<size_t>(subMesh)];
}

std::vector<uint32_t> Mesh::triangles() const {
  std::vector<uint32_t> all;
  // Plain joining is enough, since all sub-meshes index the same vertex array.
  for (auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
  return all;
}

int Mesh::triangleCount() const {
  size_t n = 0;
  for (auto& s : subMeshes_) n += s.size();
  return static_cast<int>(n / 3);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> n(vertices_.size());
  for (auto& s : subMeshes_)
    for (size_t i = 0; i + 2 < s.size(); i += 3) {
      const Vector3 &a = vertices_[s[i]], &b = vertices_[s[i + 1]], &c = vertices_[s[i + 2]];
      // Left unnormalised on purpose: its length is twice the area, so larger triangles pull the
      // shared normal harder. Only the sum is normalised, below.
      Vector3 f = Vector3::Cross(b - a, c - a);
      n[s[i]] += f;
      n[s[i + 1]] += f;
      n[s[i + 2]] += f;
    }
  for (auto& v : n) v = v.normalized();
  normals_ = std::move(n);
  MarkChanged();
}

uint64_t Mesh::NewBoundsStamp() {
  // One counter for all meshes, so two meshes never get the same stamp. It starts at 1; 0 is never
  // handed out.
  static uint64_t last = 0;
  return ++last;
}

void Mesh::RecalculateBounds() {
  // Taken before the early return, so that emptying a mesh also invalidates boxes cached from it.
  boundsStamp_ = NewBoundsStamp();
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starting from the first vertex, not from zero, keeps the origin out of the box of a mesh that
  // lies away from it.
  Vector3 mn = vertices_[0], mx = vertices_[0];
  for (auto& v : vertices_) {
    mn = Vector3::Min(mn, v);
    mx = Vector3::Max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  uv_.clear();
  colors_.clear();
  boneIndices_.clear();
  bindposes_.clear();
  // One empty sub-mesh remains, as in a newly made mesh.
  subMeshes_.assign(1, {});
  bounds_ = Bounds();
  boundsStamp_ = NewBoundsStamp();
  MarkChanged();
}

void Mesh::CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes, bool useMatrices) {
  // Everything is gathered in locals and this mesh is cleared only at the end, so an instance may
  // refer to this very mesh.
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<Color> col;
  std::vector<std::vector<uint32_t>> subs;
  bool anyUv = false, anyColor = false;
  // If any instance has uv or colours, the result needs an entry for every vertex, so the others
  // are filled with zero uv or white.
  for (auto& ci : instances)
    if (ci.mesh) {
      anyUv = anyUv || !ci.mesh->uv().empty();
      anyColor = anyColor || !ci.mesh->colors().empty();
    }
  for (auto& ci : instances) {
    if (!ci.mesh) {
      Log::Warning("CombineMeshes: an instance has no mesh; skipped");
      continue;
    }
    const Mesh& m = *ci.mesh;
    Matrix4x4 t = useMatrices ? ci.transform : Matrix4x4::identity();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the matrix itself would tilt them.
    Matrix4x4 nt = t.inverse().transpose();
    bool mirrored = t.determinant() < 0;
    uint32_t base = static_cast<uint32_t>(v.size());
    // All vertices of the source are copied, not just those its chosen sub-mesh uses, so its
    // indices need only `base` added. After a first box of 24 vertices, index 5 of a second
    // becomes 29.
    for (int i = 0; i < m.vertexCount(); ++i) {
      v.push_back(t.MultiplyPoint3x4(m.vertices()[i]));
      n.push_back(m.normals().empty() ? Vector3() : nt.MultiplyVector(m.normals()[i]).normalized());
      if (anyUv) uv.push_back(m.uv().empty() ? Vector2() : m.uv()[i]);
      if (anyColor) col.push_back(m.colors().empty() ? Color::white() : m.colors()[i]);
    }
    int sub = std::clamp(ci.subMeshIndex, 0, std::max(0, m.subMeshCount() - 1));
    const auto& src = m.GetTriangles(sub);
    // Merging opens a sub-mesh only for the first instance. Otherwise each instance opens its own,
    // and since skipped ones open none, later sub-meshes move down a place.
    if (mergeSubMeshes ? subs.empty() : true) subs.emplace_back();
    auto& dst = subs.back();
    for (size_t i = 0; i + 2 < src.size(); i += 3) {
      uint32_t a = base + src[i], b = base + src[i + 1], c = base + src[i + 2];
      if (mirrored) std::swap(b, c);  // a mirror flips the winding
      dst.insert(dst.end(), {a, b, c});
    }
  }
  // Also drops bone indices and bind poses, so the result is not skinned.
  Clear();
  vertices_ = std::move(v);
  normals_ = std::move(n);
  uv_ = std::move(uv);
  colors_ = std::move(col);
  subMeshes_ = subs.empty() ? std::vector<std::vector<uint32_t>>{{}} : std::move(subs);
  bool missingNormals = false;
  // Instances without normals left zeros above. A single zero normal has all of them rebuilt from
  // the triangles, including those copied from other instances.
  for (auto& nn : normals_) missingNormals = missingNormals || nn.sqrMagnitude() == 0;
  if (missingNormals) RecalculateNormals();
  RecalculateBounds();
  MarkChanged();
}

// ---- builders --------------------------------------------------------------------------------

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
  Builder b;
  Vector3 h = size * 0.5f;
  const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
  for (int axis = 0; axis < 3; ++axis)
    for (int sign = -1; sign <= 1; sign += 2) {
      // Each face gets its own four corners so that the edges stay hard: 24 vertices and 12
      // triangles. For size (2, 4, 6) the +x face has its centre at (1, 0, 0), with half edges 2
      // along y and 3 along z.
      Vector3 nrm = axes[axis] * static_cast<float>(sign);
      Vector3 u = axes[(axis + 1) % 3], w = axes[(axis + 2) % 3];
      Vector3 c = Vector3::Scale(nrm, h);
      Vector3 du = Vector3::Scale(u, h), dw = Vector3::Scale(w, h);
      uint32_t i0 = b.Add(c - du - dw, nrm, {0, 0});
      uint32_t i1 = b.Add(c + du - dw, nrm, {1, 0});
      uint32_t i2 = b.Add(c + du + dw, nrm, {1, 1});
      uint32_t i3 = b.Add(c - du + dw, nrm, {0, 1});
      b.QuadFace(i0, i1, i2, i3, nrm);
    }
  return b.Finish("Box");
}

std::shared_ptr<Mesh> Mesh::Quad(const Vector2& size) {
  Builder b;
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  Vector3 nrm = Vector3::back();
  uint32_t i0 = b.Add({-hx, -hy, 0}, nrm, {0, 0});
  uint32_t i1 = b.Add({hx, -hy, 0}, nrm, {1, 0});
  uint32_t i2 = b.Add({hx, hy, 0}, nrm, {1, 1});
  uint32_t i3 = b.Add({-hx, hy, 0}, nrm, {0, 1});
  // These corners run counter-clockwise seen from -z's opposite side, so their cross product is
  // +z. Tri therefore swaps them, giving (i0, i2, i1) and (i0, i3, i2), which face -z.
  b.QuadFace(i0, i1, i2, i3, nrm);
  return b.Finish("Quad");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  // With two segments the opposite normals added up below would cancel and leave no outward
  // direction.
  segments = std::max(3, segments);
  Builder b;
  float hh = height * 0.5f;
  // The last column repeats the first position with u = 1 instead of 0, so the texture does not
  // run backwards across the seam.
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * i / segments;
    Vector3 d(std::cos(a), 0, std::sin(a));
    float u = static_cast<float>(i) / segments;
    b.Add(d * radius + Vector3(0, -hh, 0), d, {u, 0});
    b.Add(d * radius + Vector3(0, hh, 0), d, {u, 1});
  }
  for (int i = 0; i < segments; ++i) {
    // Column i holds its bottom vertex at 2i and its top one at 2i + 1, so the next column starts
    // two further on.
    uint32_t a0 = 2 * i, a1 = a0 + 1, b0 = a0 + 2, b1 = a0 + 3;
    Vector3 out = b.n[a0] + b.n[b0];
    b.QuadFace(a0, b0, b1, a1, out);
  }
  for (int cap = -1; cap <= 1; cap += 2) {
    Vector3 nrm(0, static_cast<float>(cap), 0);
    // The caps have their own rim vertices, because their normals point along y while the side's
    // point outwards.
    uint32_t centre = b.Add({0, hh * cap, 0}, nrm, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.v.size());
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * kPi * i / segments;
      b.Add({std::cos(a) * radius, hh * cap, std::sin(a) * radius}, nrm,
            {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < segments; ++i) b.Tri(centre, first + i, first + i + 1, nrm);
  }
  return b.Finish("Cylinder");
}

namespace {
// Latitude bands from the top pole to the bottom one; the upper half is raised and the lower
// half lowered by `stretch` (0 for a sphere, the straight part of a capsule otherwise).
void SphereBands(Builder& b, float radius, int segments, int rings, float stretch) {
  std::vector<std::pair<float, float>> lat;  // polar angle, y offset
  if (stretch <= 0) {
    for (int r = 0; r <= rings; ++r) lat.push_back({kPi * r / rings, 0});
  } else {
    int half = std::max(1, rings);
    // The equator appears twice, at +stretch and -stretch, and the band between the two rows is
    // the straight part. Here `rings` counts one half, so 6 rings make 14 rows, whereas a sphere
    // with 12 makes 13.
    for (int r = 0; r <= half; ++r) lat.push_back({0.5f * kPi * r / half, stretch});
    for (int r = 0; r <= half; ++r) lat.push_back({0.5f * kPi + 0.5f * kPi * r / half, -stretch});
  }
  uint32_t base = static_cast<uint32_t>(b.v.size());
  int cols = segments + 1;
  for (size_t r = 0; r < lat.size(); ++r) {
    float theta = lat[r].first;
    for (int s = 0; s <= segments; ++s) {
      float phi = 2 * kPi * s / segments;
      Vector3 d(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      // The normal is the plain direction d, without the y offset. v follows the row number, not
      // the height, so the straight part of a capsule gets one row's share of the texture.
      b.Add(d * radius + Vector3(0, lat[r].second, 0), d,
            {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / (lat.size() - 1)});
    }
  }
  for (size_t r = 0; r + 1 < lat.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      // a is in row r and c is the same column one row down. With 24 segments a row has 25
      // vertices, so row 2, column 3 gives base + 53 and base + 78. In the top row all points
      // coincide, and Tri drops the empty half of each quad.
      uint32_t a = base + static_cast<uint32_t>(r * cols + s), c = a + cols;
      Vector3 centre = (b.v[a] + b.v[a + 1] + b.v[c] + b.v[c + 1]) * 0.25f;
      Vector3 out = b.n[a] + b.n[a + 1] + b.n[c] + b.n[c + 1];
      if (out.sqrMagnitude() < 1e-12f) out = centre;
      b.QuadFace(a, a + 1, c + 1, c, out);
    }
}
}  // namespace

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  Builder b;
  SphereBands(b, radius, std::max(3, segments), std::max(2, rings), 0);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments, int rings) {
  Builder b;
  // What remains of the half height above the cap: radius 0.5 and height 2 give 0.5. A height
  // below 2 * radius gives 0, so the result is as tall as a sphere.
  float stretch = std::max(0.0f, height * 0.5f - radius);
  // The tiny stretch keeps SphereBands on its capsule path, where rings counts one half. With 0, a
  // ring count of 1 would leave just the two pole rows.
  SphereBands(b, radius, std::max(3, segments), std::max(1, rings), stretch > 0 ? stretch : 1e-6f);
  return b.Finish("Capsule");
}

std::shared_ptr<Mesh> Mesh::Extrude(const std::vector<Vector2>& outlineIn, float depth) {
  std::vector<Vector2> outline;
  // Repeated points would make sides of zero length, which have no normal. A closing point equal
  // to the first is dropped too, as the outline closes by itself.
  for (const Vector2& p : outlineIn)
    if (outline.empty() || !(outline.back() == p)) outline.push_back(p);
  if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
  if (outline.size() < 3 || std::fabs(SignedArea(outline)) < 1e-9f) {
    Log::Warning("Mesh::Extrude: the outline needs at least 3 points around a non-zero area");
    // A bad outline gives an empty mesh, not null, so callers can use the result unchecked.
    return std::make_shared<Mesh>("Extrusion");
  }
  // Both Triangulate and the side normals below rely on counter-clockwise order.
  if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  float hz = std::fabs(depth) * 0.5f;
  Builder b;
  std::vector<uint32_t> caps = Triangulate(outline);
  for (int side = -1; side <= 1; side += 2) {
    Vector3 nrm(0, 0, static_cast<float>(side));
    uint32_t base = static_cast<uint32_t>(b.v.size());
    for (const Vector2& p : outline) b.Add({p.x, p.y, hz * side}, nrm, {p.x, p.y});
    // One triangulation serves both caps, and Tri turns it to face each side's normal.
    for (size_t i = 0; i + 2 < caps.size(); i += 3) b.Tri(base + caps[i], base + caps[i + 1], base + caps[i + 2], nrm);
  }
  // u is the distance walked along the outline, so the texture keeps its scale around corners. On
  // a 4 by 2 rectangle starting with a long side, the sides begin at 0, 4, 6 and 10.
  float run = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vector2 &p = outline[i], &q = outline[(i + 1) % outline.size()];
    Vector2 d = q - p;
    float len = d.magnitude();
    Vector3 nrm = Vector3(d.y, -d.x, 0).normalized();  // outward for a counter-clockwise outline
    uint32_t a = b.Add({p.x, p.y, -hz}, nrm, {run, 0});
    uint32_t c = b.Add({q.x, q.y, -hz}, nrm, {run + len, 0});
    uint32_t e = b.Add({q.x, q.y, hz}, nrm, {run + len, 2 * hz});
    uint32_t f = b.Add({p.x, p.y, hz}, nrm, {run, 2 * hz});
    b.QuadFace(a, c, e, f, nrm);
    run += len;
  }
  return b.Finish("Extrusion");
}

std::shared_ptr<Mesh> Mesh::Ground(const std::vector<Vector2>& top, float thickness, float depth) {
  if (top.size() < 2 || !(thickness > 0)) {
    Log::Warning("Mesh::Ground: needs at least 2 top points and a positive thickness");
    return std::make_shared<Mesh>("Ground");
  }
  std::vector<Vector2> outline(top.begin(), top.end());
  // The way back runs under the top line in reverse, which closes the loop. Top points (0,0),
  // (10,0) with thickness 3 add (10,-3), (0,-3). Extrude turns the order round where needed.
  for (auto it = top.rbegin(); it != top.rend(); ++it) outline.emplace_back(it->x, it->y - thickness);
  auto m = Extrude(outline, depth);
  m->name = "Ground";
  return m;
}

// ---- descriptions ----------------------------------------------------------------------------

std::shared_ptr<Mesh> Mesh::FromDescription(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object() || !j.contains("builder") || !j["builder"].is_string()) {
    Log::Error("mesh description " + where + " needs a \"builder\" name");
    return nullptr;
  }
  std::string kind = j["builder"].get<std::string>();
  auto vec = [&](const char* key, Vector3 fallback) {
    if (!j.contains(key) || !j[key].is_array()) return fallback;
    const auto& a = j[key];
    // Components that are missing or not numbers keep the fallback, so "size": [2] for a box gives
    // (2, 1, 1).
    float f[3] = {fallback.x, fallback.y, fallback.z};
    for (size_t i = 0; i < a.size() && i < 3; ++i)
      if (a[i].is_number()) f[i] = a[i].get<float>();
    return Vector3(f[0], f[1], f[2]);
  };
  std::shared_ptr<Mesh> m;
  if (kind == "box")
    m = Box(vec("size", Vector3::one()));
  else if (kind == "quad")
    m = Quad(vec("size", Vector3::one()).xy());
  else if (kind == "cylinder")
    m = Cylinder(Num(j, "radius", 0.5f), Num(j, "height", 2), Int(j, "segments", 24, where));
  else if (kind == "sphere")
    m = Sphere(Num(j, "radius", 0.5f), Int(j, "segments", 24, where), Int(j, "rings", 12, where));
  else if (kind == "capsule")
    m = Capsule(Num(j, "radius", 0.5f), Num(j, "height", 2), Int(j, "segments", 24, where), Int(j, "rings", 6, where));
  else if (kind == "extrude")
    m = Extrude(ReadPoints(j.value("outline", nlohmann::json())), Num(j, "depth", 1));
  else if (kind == "ground")
    m = Ground(ReadPoints(j.value("top", nlohmann::json())), Num(j, "thickness", 1), Num(j, "depth", 1));
  else {
    // Null is returned only for a missing or unknown builder name. A bad outline or top line still
    // gives an empty mesh with a warning.
    Log::Error("mesh description " + where + ": unknown builder \"" + kind + "\"");
    return nullptr;
  }
  return m;
}

std::shared_ptr<Mesh> Mesh::LoadFromFile(const std::string& fullPath) {
  nlohmann::json j;
  std::string error;
  if (!ReadJsonFile(fullPath, j, error)) {
    Log::Error("mesh " + fullPath + ": " + error);
    return nullptr;
  }
  auto m = FromDescription(j, fullPath);
  // Replaces the builder's own name, such as "Box", with one taken from the file's path.
  if (m) m->name = Resources::BaseName(Resources::BaseName(fullPath));
  return m;
}

bool FieldTraits<std::shared_ptr<Mesh>>::Read(const nlohmann::json& j, std::shared_ptr<Mesh>& out, FieldContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (j.is_object() && j.contains("builder")) {
    // Each inline description builds a mesh of its own. On failure the field ends up null, and
    // false is returned.
    out = Mesh::FromDescription(j, ctx.CurrentFile());
    if (!out) FieldError(ctx, "bad mesh description");
    return out != nullptr;
  }
  bool isNull = false;
  std::string path = ReadAssetPath(j, ctx, isNull);
  // The null case is already handled above, so an empty path here means failure, and `out` keeps
  // its former value.
  if (path.empty()) return false;
  out = Resources::Load<Mesh>(path);
  if (!out) {
    FieldError(ctx, "mesh \"" + path + "\" could not be loaded");
    return false;
  }
  return true;
}

}  // namespace eng
