#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace eng {

ENG_CLASS_NAMED(MeshFilter, "MeshFilter", Component)
ENG_FIELD(mesh)
ENG_END()

ENG_CLASS_NAMED(MeshRenderer, "MeshRenderer", Renderer)
ENG_END()

ENG_CLASS_NAMED(SkinnedMeshRenderer, "SkinnedMeshRenderer", Renderer)
ENG_FIELD(sharedMesh)
ENG_FIELD(bones)
ENG_FIELD(rootBone)
ENG_END()

namespace {
// The world box of a local box: the centre as a point, the half size through |upper 3x3|. The
// vector path works a column per term, in the same order and roundings as the plain one.
Bounds TransformBounds(const Bounds& b, const Matrix4x4& m) {
  const float* a = m.m;
  const Vector3& c = b.center;
  const Vector3& x = b.extents;
  Bounds out;
#if defined(__SSE__)
  const __m128 col0 = _mm_loadu_ps(a), col1 = _mm_loadu_ps(a + 4), col2 = _mm_loadu_ps(a + 8);
  const __m128 col3 = _mm_loadu_ps(a + 12);
  const __m128 sign = _mm_set1_ps(-0.0f);
  __m128 centre =
      _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(col0, _mm_set1_ps(c.x)), _mm_mul_ps(col1, _mm_set1_ps(c.y))),
                            _mm_mul_ps(col2, _mm_set1_ps(c.z))),
                 col3);
  __m128 reach = _mm_add_ps(_mm_setzero_ps(), _mm_mul_ps(_mm_andnot_ps(sign, col0), _mm_set1_ps(x.x)));
  reach = _mm_add_ps(reach, _mm_mul_ps(_mm_andnot_ps(sign, col1), _mm_set1_ps(x.y)));
  reach = _mm_add_ps(reach, _mm_mul_ps(_mm_andnot_ps(sign, col2), _mm_set1_ps(x.z)));
  alignas(16) float cv[4], rv[4];
  _mm_store_ps(cv, centre);
  _mm_store_ps(rv, reach);
  out.center = Vector3(cv[0], cv[1], cv[2]);
  out.extents = Vector3(rv[0], rv[1], rv[2]);
#else
  out.center = m.MultiplyPoint3x4(c);
  // Each sum starts from zero and adds the terms in axis order.
  out.extents.x = 0.0f + std::fabs(a[0]) * x.x + std::fabs(a[4]) * x.y + std::fabs(a[8]) * x.z;
  out.extents.y = 0.0f + std::fabs(a[1]) * x.x + std::fabs(a[5]) * x.y + std::fabs(a[9]) * x.z;
  out.extents.z = 0.0f + std::fabs(a[2]) * x.x + std::fabs(a[6]) * x.y + std::fabs(a[10]) * x.z;
#endif
  return out;
}

float DistanceAlong(const CameraView& view, const Vector3& p) { return Vector3::Dot(p - view.position, view.forward); }
}  // namespace

const Bounds& WorldBoundsCache::Make(const Mesh& mesh, const Transform& t) {
  world_ = TransformBounds(mesh.bounds(), t.localToWorldMatrix());
  meshStamp_ = mesh.boundsStamp();
  stamp_ = t.changeStamp();
  return world_;
}

// ---- MeshRenderer ------------------------------------------------------------------------------

Bounds MeshRenderer::bounds() const {
  const MeshFilter* f = filter_.Get(gameObject());
  if (!f || !f->mesh) return Bounds(transform()->position(), Vector3::zero());
  return bounds_.Get(*f->mesh, *transform());
}

void MeshRenderer::CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) {
  const MeshFilter* f = filter_.Get(gameObject());
  if (!f || !f->mesh) return;
  const Transform& t = *transform();
  // The world box's centre is the mesh box's centre under the model matrix, made the same way:
  // the box the frame's culling made is read again rather than the point turned once more.
  CollectItemsOf(view, *f, t, bounds_.Get(*f->mesh, t).center, out);
}

Color MeshRenderer::GetTargetColor() const {
  const Material* m = DrawMaterial(0);
  return m ? m->color : Color::white();
}

void MeshRenderer::SetTargetColor(const Color& c) { material()->color = c; }

// ---- SkinnedMeshRenderer -----------------------------------------------------------------------

void SkinnedMeshRenderer::Awake() { bindposes_.clear(); }

void SkinnedMeshRenderer::EnsureBindposes() {
  if (!sharedMesh) return;
  if (!sharedMesh->bindposes().empty()) {
    if (bindposes_.size() != sharedMesh->bindposes().size()) bindposes_ = sharedMesh->bindposes();
    return;
  }
  if (bindposes_.size() == bones.size()) return;
  // No bind poses in the mesh: the pose at the first draw is the bind pose.
  Matrix4x4 toWorld = transform()->localToWorldMatrix();
  bindposes_.clear();
  for (auto& b : bones) bindposes_.push_back(b ? b->worldToLocalMatrix() * toWorld : Matrix4x4::identity());
}

Matrix4x4 SkinnedMeshRenderer::BoneMatrix(size_t bone) const {
  Transform* b = bone < bones.size() ? bones[bone].Get() : nullptr;
  if (!b) return transform()->localToWorldMatrix();
  const Matrix4x4& bind = bone < bindposes_.size() ? bindposes_[bone] : Matrix4x4::identity();
  return b->localToWorldMatrix() * bind;
}

Bounds SkinnedMeshRenderer::bounds() const {
  if (!sharedMesh) return Bounds(transform()->position(), Vector3::zero());
  Transform* root = rootBone.Get();
  // Bones move freely, so the box is grown generously around the root bone.
  Bounds b = bounds_.Get(*sharedMesh, *(root ? root : transform()));
  b.Expand(b.size().magnitude());
  return b;
}

void SkinnedMeshRenderer::CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) {
  if (!sharedMesh || sharedMesh->vertexCount() == 0) return;
  EnsureBindposes();
  Bounds b = bounds();
  size_t slots = std::max<size_t>(1, materials_.size());
  for (size_t i = 0; i < slots; ++i) {
    const Material* m = DrawMaterial(i);
    if (!m) continue;
    DrawItem item;
    item.renderer = this;
    item.subMesh = std::min(static_cast<int>(i), sharedMesh->subMeshCount() - 1);
    item.dynamicPart = item.subMesh;
    ApplyMaterial(*m, item);
    item.sortingOrder = sortingOrder;
    item.distance = DistanceAlong(view, b.center);
    out.push_back(item);
  }
}

void SkinnedMeshRenderer::BuildGeometry(const DrawItem& item, const CameraView&, std::vector<RenderVertex>& vertices,
                                        std::vector<uint32_t>& indices) {
  const Mesh& m = *sharedMesh;
  uint32_t base = static_cast<uint32_t>(vertices.size());
  const auto& bi = m.boneIndices();
  int lastBone = -2;
  Matrix4x4 mat, nmat;
  for (int i = 0; i < m.vertexCount(); ++i) {
    int bone = bi.empty() ? -1 : bi[i];
    if (bone != lastBone) {
      mat = bone >= 0 ? BoneMatrix(static_cast<size_t>(bone)) : transform()->localToWorldMatrix();
      nmat = mat;  // rigid bones: no shear, so the matrix itself turns normals
      lastBone = bone;
    }
    RenderVertex v;
    v.position = mat.MultiplyPoint3x4(m.vertices()[i]);
    v.normal = m.normals().empty() ? Vector3(0, 0, -1) : nmat.MultiplyVector(m.normals()[i]).normalized();
    if (!m.uv().empty()) v.uv = m.uv()[i];
    if (!m.colors().empty()) v.color = PackColor(m.colors()[i]);
    vertices.push_back(v);
  }
  for (uint32_t idx : m.GetTriangles(item.dynamicPart)) indices.push_back(base + idx);
}

Color SkinnedMeshRenderer::GetTargetColor() const {
  const Material* m = DrawMaterial(0);
  return m ? m->color : Color::white();
}

void SkinnedMeshRenderer::SetTargetColor(const Color& c) { material()->color = c; }

}  // namespace eng
