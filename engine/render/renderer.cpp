/*
 * Gives renderers their place in the render module's live list while enabled, and manages their
 * material slots. The flags in instanced_ run parallel to materials_ and mark slots whose material
 * can be handed out for changes without copying. Shared setters clear the marks of the slots they
 * set; the material getters copy an unmarked slot on first access and mark it.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/render_module.h"

namespace eng {

ENG_CLASS_NAMED(Renderer, "Renderer", Behaviour)
ENG_FIELD_NAMED("materials", materials_)
ENG_FIELD(sortingOrder)
ENG_END()

uint32_t PackColor(const Color& c) {
  // Reverses the byte order so that red lands in the lowest byte: 0x11223344 becomes 0x44332211.
  uint32_t rgba = c.ToRGBA8();  // 0xRRGGBBAA
  return ((rgba >> 24) & 0xff) | (((rgba >> 16) & 0xff) << 8) | (((rgba >> 8) & 0xff) << 16) | ((rgba & 0xff) << 24);
}

namespace {
// A material slot is about to be replaced, which may free the material the last frame's draw
// records point at.
void SettleRecords() {
  if (auto* m = RenderModule::Current()) m->SettleRecords();
}
}  // namespace

void Renderer::OnEnable() {
  if (auto* m = RenderModule::Current()) m->AddRenderer(this);
}

void Renderer::OnDisable() {
  if (auto* m = RenderModule::Current()) m->RemoveRenderer(this);
}

const std::shared_ptr<Material>& Renderer::DefaultMaterial() const {
  // A reference is returned, so the case without a module needs an empty pointer that outlives the
  // call.
  static const std::shared_ptr<Material> kNone;
  auto* m = RenderModule::Current();
  return m ? m->defaultMaterial() : kNone;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  SettleRecords();
  if (materials_.empty()) materials_.resize(1);
  materials_[0] = std::move(m);
  // Other slots keep their marks; slots new to instanced_ start unmarked.
  instanced_.resize(materials_.size(), false);
  instanced_[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> m) {
  SettleRecords();
  materials_ = std::move(m);
  instanced_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::material() {
  if (materials_.empty()) materials_.resize(1);
  instanced_.resize(materials_.size(), false);
  if (!instanced_[0]) {
    SettleRecords();
    const std::shared_ptr<Material>& src = materials_[0] ? materials_[0] : DefaultMaterial();
    // src may refer to the slot being assigned. The copy is finished before the assignment
    // releases the old material, so the source stays alive long enough.
    materials_[0] = src ? Material::Instance(*src) : std::make_shared<Material>("Default-Material (Instance)");
    instanced_[0] = true;
  }
  return materials_[0];
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
  SetSharedMaterial(std::move(m));
  // A null material stays unmarked, so the next material() call builds an instance from the
  // default instead of returning null.
  instanced_[0] = materials_[0] != nullptr;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  // An empty list gains one slot here, already instanced, so the result has at least one material.
  if (materials_.empty()) material();
  instanced_.resize(materials_.size(), false);
  for (size_t i = 0; i < materials_.size(); ++i) {
    if (instanced_[i]) continue;
    SettleRecords();
    const std::shared_ptr<Material>& src = materials_[i] ? materials_[i] : DefaultMaterial();
    materials_[i] = src ? Material::Instance(*src) : std::make_shared<Material>("Default-Material (Instance)");
    instanced_[i] = true;
  }
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> m) {
  SettleRecords();
  materials_ = std::move(m);
  instanced_.assign(materials_.size(), true);
  // Null entries are unmarked for the same reason as in SetMaterial: materials() fills them later.
  for (size_t i = 0; i < materials_.size(); ++i) instanced_[i] = materials_[i] != nullptr;
}

// The base adds no vertices or indices.
void Renderer::BuildGeometry(const DrawItem&, const CameraView&, std::vector<RenderVertex>&, std::vector<uint32_t>&) {}

}  // namespace eng
