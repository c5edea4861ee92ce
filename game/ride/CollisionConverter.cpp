/*
 * Start gathers the parts' 2D and mesh colliders into two lists, and the convert methods switch
 * one list on and the other off. _in names the current mode, and a call for that mode returns at
 * once.
 */
#include "game/ride/CollisionConverter.h"

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"

ENG_CLASS(CollisionConverter, eng::MonoBehaviour)
ENG_FIELD(_in)
ENG_FIELD(PCollisers)
ENG_FIELD(MColliders)
ENG_METHOD(ConvertCollisionTo2D)
ENG_METHOD(ConvertCollisionTo3D)
ENG_END()

namespace {
// A mesh collider added at run time takes the part's drawn mesh.
void FillFromMesh(eng::MeshCollider* collider, const eng::GameObject* part) {
  if (!collider->vertices().empty()) return;
  auto* filter = part->GetComponent<eng::MeshFilter>();
  if (!filter || !filter->mesh) return;
  collider->SetMesh(filter->mesh->vertices(), filter->mesh->triangles());
}
}  // namespace

void CollisionConverter::Start() {
  for (eng::Transform* child : std::vector<eng::Transform*>(transform()->children())) {
    eng::GameObject* part = child->gameObject();
    if (!part->GetComponent<eng::MeshRenderer>()) continue;
    eng::MeshCollider* mesh = part->GetComponent<eng::MeshCollider>();
    if (!mesh) {
      mesh = part->AddComponent<eng::MeshCollider>();
      if (mesh) FillFromMesh(mesh, part);
    }
    if (mesh) MColliders.emplace_back(mesh);
    // A part with no child or with several counts as having no 2D collider; its mesh collider
    // stays listed all the same.
    eng::Collider2D* flat =
        child->childCount() == 1 ? child->GetChild(0)->gameObject()->GetComponent<eng::Collider2D>() : nullptr;
    if (flat)
      PCollisers.emplace_back(flat);
    else
      eng::Log::Error("MISSING 2D COLLIDER -" + part->name, this);
  }
  ConvertCollisionTo2D();
}

void CollisionConverter::ConvertCollisionTo2D() {
  if (_in == "2D") return;
  // Each 2D collider sits on its own child object, so that whole object is switched. A mesh
  // collider shares the drawn part's object, so only the component is switched and the part stays
  // visible.
  for (auto& c : PCollisers)
    if (c) c->gameObject()->SetActive(true);
  for (auto& m : MColliders)
    if (m) m->SetEnabled(false);
  _in = "2D";
}

void CollisionConverter::ConvertCollisionTo3D() {
  if (_in == "3D") return;
  // ConvertCollisionTo2D adds no body back, so this removal is final.
  if (auto* rb = GetComponent<eng::Rigidbody2D>()) eng::Object::Destroy(rb);
  for (auto& c : PCollisers)
    if (c) c->gameObject()->SetActive(false);
  for (auto& m : MColliders)
    if (m) m->SetEnabled(true);
  _in = "3D";
}
