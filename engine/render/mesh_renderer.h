#pragma once
// Meshes on objects: MeshFilter holds the mesh, MeshRenderer draws it (sub-mesh i with material
// slot i; extra materials reuse the last sub-mesh), SkinnedMeshRenderer draws a mesh whose
// vertices each follow one bone (rigid binding, enough for a jointed rider).
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/color_target.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace eng {

class MeshFilter : public Component {
  ENG_COMPONENT(MeshFilter)
 public:
  std::shared_ptr<Mesh> mesh;  // shared: edits reach every filter using it
  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }
};

// The world box of a mesh's own box under a transform, kept while neither changes: most meshes
// stand still, and every camera asks for the box every frame.
class WorldBoundsCache {
 public:
  const Bounds& Get(const Mesh& mesh, const Transform& t) {
    // Both stamps grow with every change (the transform's world pose, its own or an ancestor's;
    // the mesh's box) and are never reused, so equal stamps mean the box that would be made.
    if (stamp_ != 0 && !t.changedSince(stamp_) && meshStamp_ == mesh.boundsStamp()) return world_;
    return Make(mesh, t);
  }
  // The stamps the kept box was made at (0: none yet).
  uint64_t stamp() const { return stamp_; }
  uint64_t meshStamp() const { return meshStamp_; }

 private:
  const Bounds& Make(const Mesh& mesh, const Transform& t);

  uint64_t stamp_ = 0;      // the transform's change stamp when the box was made; 0: none yet
  uint64_t meshStamp_ = 0;  // the mesh's bounds stamp then
  Bounds world_;
};

class MeshRenderer : public Renderer, public ColorTarget {
  ENG_COMPONENT(MeshRenderer)
 public:
  Bounds bounds() const override;
  // Engine use, right after bounds(): the filter it read and the kept box it gave (null when
  // the box came from no mesh).
  const MeshFilter* boundsFilter() const { return filter_.Get(gameObject()); }
  const WorldBoundsCache& keptBounds() const { return bounds_; }
  // Engine use: bounds() when the filter it reads holds `mesh` and t is this renderer's
  // transform.
  const Bounds& BoundsOf(const Mesh& mesh, const Transform& t) const { return bounds_.Get(mesh, t); }
  void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) override;
  // Engine use: CollectDrawItems when f is the filter it would read (holding a mesh), t its
  // transform and centre the centre of the world box bounds() would give.
  [[gnu::always_inline]] void CollectItemsOf(const CameraView& view, const MeshFilter& f, const Transform& t,
                                             const Vector3& centre, std::vector<DrawItem>& out) {
    const std::shared_ptr<Mesh>& mesh = f.mesh;
    if (mesh->vertices().empty()) return;
    float distance = Vector3::Dot(centre - view.position, view.forward);
    const Matrix4x4* model = &t.localToWorldMatrix();
    int lastSub = mesh->subMeshCount() - 1;
    // Most renderers have one slot: it is drawn without the loop.
    if (materials_.size() <= 1) {
      if (const Material* m = DrawMaterial(0))
        AddMeshItem(out, this, &mesh, std::min(0, lastSub), *m, model, sortingOrder, distance);
      return;
    }
    for (size_t i = 0; i < materials_.size(); ++i) {
      const Material* m = DrawMaterial(i);
      if (m) AddMeshItem(out, this, &mesh, std::min(static_cast<int>(i), lastSub), *m, model, sortingOrder, distance);
    }
  }
  // Fades and colour tweens act on this renderer's own material copy.
  Color GetTargetColor() const override;
  void SetTargetColor(const Color& c) override;

 private:
  CachedComponent<MeshFilter> filter_;
  mutable WorldBoundsCache bounds_;
};

class SkinnedMeshRenderer : public Renderer, public ColorTarget {
  ENG_COMPONENT(SkinnedMeshRenderer)
 public:
  std::shared_ptr<Mesh> sharedMesh;
  std::vector<Handle<Transform>> bones;  // indexed by the mesh's bone indices
  Handle<Transform> rootBone;

  Bounds bounds() const override;
  void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) override;
  void BuildGeometry(const DrawItem& item, const CameraView& view, std::vector<RenderVertex>& vertices,
                     std::vector<uint32_t>& indices) override;
  Color GetTargetColor() const override;
  void SetTargetColor(const Color& c) override;
  void Awake() override;

 private:
  // Bone i's matrix from mesh space to world space this frame.
  Matrix4x4 BoneMatrix(size_t bone) const;
  void EnsureBindposes();
  mutable WorldBoundsCache bounds_;   // of the mesh's box around the root bone, before growing
  std::vector<Matrix4x4> bindposes_;  // from the mesh, or the pose at the first draw when it has none
};

}  // namespace eng
