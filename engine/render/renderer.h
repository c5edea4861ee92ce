#pragma once
// Base of everything drawn by cameras: mesh, skinned mesh, sprite and particle renderers, 3D text
// and lines. A renderer draws while it is enabled and its object is active, for every camera
// whose culling mask has its object's layer.
//
// Materials: `sharedMaterial(s)` are the assets as given (a change reaches every user). The first
// read of `material()` (slot 0) or `materials()` (every slot) replaces those slots by per-renderer
// copies named "<name> (Instance)"; later reads return the same copies. A renderer without
// materials draws with the built-in default of its kind.
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/render/material.h"
#include "engine/render/render_backend.h"

namespace eng {

class Renderer : public Behaviour {
  ENG_COMPONENT(Renderer)
 public:
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);

  // This renderer's own copy of slot 0 (made on first read; the default material is copied
  // when there is none).
  std::shared_ptr<Material> material();
  // Assigns a material the renderer then treats as its own (no copy is made on later reads).
  void SetMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> m);

  // World-space axis-aligned box of what is drawn (metres).
  virtual Bounds bounds() const = 0;
  // Drawn on top of equal render queues with a higher order (sprites, transparent meshes).
  int sortingOrder = 0;

  // Engine use: appends this renderer's draw items for one camera.
  virtual void CollectDrawItems(const CameraView& view, std::vector<DrawItem>& out) = 0;
  // Engine use: geometry built on the CPU for an item without a GPU mesh, in world space.
  virtual void BuildGeometry(const DrawItem& item, const CameraView& view, std::vector<RenderVertex>& vertices,
                             std::vector<uint32_t>& indices);

  void OnEnable() override;
  void OnDisable() override;

  // The material used for slot i when drawing (the default of this kind when empty).
  const Material* DrawMaterial(size_t slot) const {
    if (slot < materials_.size() && materials_[slot]) return materials_[slot].get();
    return DefaultMaterial().get();
  }

 protected:
  // The built-in material this kind draws with when it has none.
  virtual const std::shared_ptr<Material>& DefaultMaterial() const;
  // Fills the fields shared by every item from a material.
  static void ApplyMaterial(const Material& m, DrawItem& item) {
    item.material = &m;
    const Material::ShaderKind& kind = m.shaderKind();
    int queue = m.renderQueue();
    item.shading = ShadingOf(kind);
    item.blend = BlendOf(m, kind, queue);
    item.queue = queue;
    item.texture = TextureOf(m);
    item.texST = TexSTOf(m);
    item.color = m.color;
  }
  // Appends the item of a GPU mesh drawn with m, each field written once: the fields
  // ApplyMaterial fills, the rest as given.
  [[gnu::always_inline]] static void AddMeshItem(std::vector<DrawItem>& out, Renderer* r,
                                                 const std::shared_ptr<Mesh>* mesh, int subMesh, const Material& m,
                                                 const Matrix4x4* model, int order, float distance) {
    const Material::ShaderKind& kind = m.shaderKind();
    int queue = m.renderQueue();
    out.emplace_back(r, mesh, subMesh, &m, TextureOf(m), model, m.color, TexSTOf(m), ShadingOf(kind),
                     BlendOf(m, kind, queue), queue, order, distance);
  }
  static ShadingKind ShadingOf(const Material::ShaderKind& kind) {
    return kind.lit ? ShadingKind::Lit : ShadingKind::Unlit;
  }
  static BlendKind BlendOf(const Material& m, const Material::ShaderKind& kind, int queue) {
    return kind.additive ? BlendKind::Additive
                         : (m.transparent || queue >= 2500 ? BlendKind::Alpha : BlendKind::Opaque);
  }
  static const std::shared_ptr<Texture2D>* TextureOf(const Material& m) {
    return m.mainTexture ? &m.mainTexture : nullptr;
  }
  static Vector4 TexSTOf(const Material& m) {
    return Vector4(m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
  }

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> instanced_;  // slot holds this renderer's own copy (never copied by Instantiate)
};

}  // namespace eng
