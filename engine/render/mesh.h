#pragma once
// Triangle meshes with 32-bit indices and sub-meshes (one per material slot). Front faces wind
// clockwise seen from outside, so Cross(b - a, c - a) of a triangle (a, b, c) points out of the
// surface in the engine's left-handed axes. Lengths are metres.
//
// As an asset, a mesh is a small JSON description built procedurally, e.g.
//   {"builder": "box", "size": [1, 2, 1]}
//   {"builder": "cylinder", "radius": 0.5, "height": 2, "segments": 24}
//   {"builder": "sphere", "radius": 0.5, "segments": 24, "rings": 12}
//   {"builder": "capsule", "radius": 0.5, "height": 2, "segments": 24}
//   {"builder": "quad", "size": [1, 1]}
//   {"builder": "extrude", "outline": [[x, y], ...], "depth": 4}
//   {"builder": "ground", "top": [[x, y], ...], "thickness": 3, "depth": 4}
// loaded through Resources (folder "meshes", extensions ".mesh.json" and ".json"); scene fields
// of mesh type accept {"asset": path} or such a description inline.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/field_traits.h"
#include "engine/core/geometry.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/resources.h"
#include "engine/core/vector.h"

namespace eng {

class Mesh;

// One piece of a combine: a sub-mesh of a mesh placed by a matrix (into the result's space).
struct CombineInstance {
  std::shared_ptr<Mesh> mesh;
  int subMeshIndex = 0;
  Matrix4x4 transform = Matrix4x4::identity();
};

class Mesh : public Asset {
 public:
  static std::vector<std::string> Extensions() { return {".mesh.json", ".json"}; }
  static std::string Folder() { return "meshes"; }
  static std::shared_ptr<Mesh> LoadFromFile(const std::string& fullPath);
  // Builds from a description (see above); null with a log line on a bad one.
  static std::shared_ptr<Mesh> FromDescription(const nlohmann::json& description, const std::string& where);

  Mesh() = default;
  explicit Mesh(std::string n) { name = std::move(n); }

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  // Rigid skinning: the bone each vertex follows, and each bone's bind pose (mesh space to the
  // bone's space at bind time).
  const std::vector<int>& boneIndices() const { return boneIndices_; }
  const std::vector<Matrix4x4>& bindposes() const { return bindposes_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

  // Setters mark the mesh changed so that backends upload it again. Normals, uv and colours
  // must be empty or match the vertex count; a mismatch is logged and ignored.
  void SetVertices(std::vector<Vector3> v);
  void SetNormals(std::vector<Vector3> n);
  void SetUV(std::vector<Vector2> uv);
  void SetColors(std::vector<Color> c);
  void SetBoneIndices(std::vector<int> b);
  void SetBindposes(std::vector<Matrix4x4> b);

  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  void SetSubMeshCount(int count);
  // Indices of one sub-mesh (a multiple of 3, each below the vertex count; bad ones are
  // refused with a log line).
  bool SetTriangles(std::vector<uint32_t> triangles, int subMesh = 0);
  const std::vector<uint32_t>& GetTriangles(int subMesh) const;
  // Every sub-mesh's indices, in order.
  std::vector<uint32_t> triangles() const;
  int triangleCount() const;

  // Smooth normals from the triangles (area weighted); split vertices keep hard edges.
  void RecalculateNormals();
  void RecalculateBounds();
  const Bounds& bounds() const { return bounds_; }
  // Changes whenever the box may change (RecalculateBounds, Clear) and is never shared by two
  // meshes' different boxes: world boxes kept under it are made again when it moves.
  uint64_t boundsStamp() const { return boundsStamp_; }
  void Clear();

  // Bumped on every change; backends compare it with what they uploaded.
  uint64_t revision() const { return revision_; }
  void MarkChanged() { ++revision_; }

  // Joins the instances into this mesh: one sub-mesh per instance, or one in all when
  // mergeSubMeshes. Without useMatrices the transforms are ignored. Triangle strips are not
  // produced: every mesh is a triangle list.
  void CombineMeshes(const std::vector<CombineInstance>& instances, bool mergeSubMeshes = true,
                     bool useMatrices = true);

  // Builders. All are centred on the origin unless said otherwise; segments are clamped to
  // sensible minimums.
  static std::shared_ptr<Mesh> Box(const Vector3& size);
  // Axis along y.
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24);
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 12);
  // Axis along y; height is the full height, caps included (at least 2 * radius).
  static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 24, int rings = 6);
  // In the xy plane, facing -z (toward a camera looking down +z).
  static std::shared_ptr<Mesh> Quad(const Vector2& size);
  // A closed 2D outline (any winding, no self-crossings) in the xy plane extruded along z from
  // -depth/2 to +depth/2 into a closed solid.
  static std::shared_ptr<Mesh> Extrude(const std::vector<Vector2>& outline, float depth);
  // Ground strip: the top polyline (x increasing) extruded downwards by `thickness` and along z
  // by `depth` (centred on z = 0), closed at both ends.
  static std::shared_ptr<Mesh> Ground(const std::vector<Vector2>& top, float thickness, float depth);

 private:
  std::vector<Vector3> vertices_, normals_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int> boneIndices_;
  std::vector<Matrix4x4> bindposes_;
  std::vector<std::vector<uint32_t>> subMeshes_{std::vector<uint32_t>{}};
  Bounds bounds_;
  static uint64_t NewBoundsStamp();
  uint64_t boundsStamp_ = NewBoundsStamp();
  uint64_t revision_ = 1;
};

// {"asset": "meshes/wheel"} or an inline description {"builder": ...}, or null.
template <>
struct FieldTraits<std::shared_ptr<Mesh>> : DefaultCopy<std::shared_ptr<Mesh>> {
  static bool Read(const nlohmann::json& j, std::shared_ptr<Mesh>& out, FieldContext& ctx);
};

}  // namespace eng
