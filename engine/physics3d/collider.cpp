#include "engine/physics3d/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics3d/physics3d_module.h"
#include "engine/physics3d/rigidbody.h"

namespace eng {

ENG_CLASS(Collider, Behaviour)
ENG_FIELD(isTrigger)
ENG_FIELD(friction)
ENG_FIELD(bounciness)
ENG_END()

ENG_CLASS(BoxCollider, Collider)
ENG_FIELD(center)
ENG_FIELD(size)
ENG_END()

ENG_CLASS(SphereCollider, Collider)
ENG_FIELD(center)
ENG_FIELD(radius)
ENG_END()

ENG_CLASS(CapsuleCollider, Collider)
ENG_FIELD(center)
ENG_FIELD(radius)
ENG_FIELD(height)
ENG_FIELD(direction)
ENG_END()

ENG_CLASS(MeshCollider, Collider)
ENG_FIELD(convex)
ENG_FIELD_NAMED("vertices", vertices_)
ENG_FIELD_NAMED("triangles", triangles_)
ENG_END()

void Collider::OnEnable() {
  if (Physics3DModule* m = Physics3DModule::Get()) m->AddCollider(this);
}

void Collider::OnDisable() {
  if (Physics3DModule* m = Physics3DModule::Get()) m->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  Physics3DModule* m = Physics3DModule::Get();
  return m ? m->AttachedBody(this) : nullptr;
}

Bounds Collider::bounds() const {
  Physics3DModule* m = Physics3DModule::Get();
  if (!m) return Bounds(transform()->position(), Vector3());
  m->PushTransforms();
  return m->ColliderBounds(this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  Physics3DModule* m = Physics3DModule::Get();
  return m && m->RaycastCollider(this, ray, maxDistance, hit);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ++revision_;
}

}  // namespace eng
