/*
 * Holds the settings of the 3D collider shapes and links each collider to the current
 * Physics3DModule. Setters check a value and write only the field; they make no call to the
 * module. OnEnable and OnDisable add and remove the collider there, and the attached body, bounds
 * and ray tests are answered by the module, with a plain fallback when there is none.
 */
#include "engine/physics3d/collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/physics3d/internal/physics3d_module.h"
#include "engine/physics3d/rigidbody.h"

namespace eng {

ENG_CLASS(Collider, Behaviour)
ENG_FIELD_NAMED("isTrigger", isTrigger_)
ENG_FIELD_NAMED("friction", friction_)
ENG_FIELD_NAMED("bounciness", bounciness_)
ENG_END()

ENG_CLASS(BoxCollider, Collider)
ENG_FIELD_NAMED("center", center_)
ENG_FIELD_NAMED("size", size_)
ENG_END()

ENG_CLASS(SphereCollider, Collider)
ENG_FIELD_NAMED("center", center_)
ENG_FIELD_NAMED("radius", radius_)
ENG_END()

ENG_CLASS(CapsuleCollider, Collider)
ENG_FIELD_NAMED("center", center_)
ENG_FIELD_NAMED("radius", radius_)
ENG_FIELD_NAMED("height", height_)
ENG_FIELD_NAMED("direction", direction_)
ENG_END()

ENG_CLASS(MeshCollider, Collider)
ENG_FIELD_NAMED("convex", convex_)
ENG_FIELD_NAMED("vertices", vertices_)
ENG_FIELD_NAMED("triangles", triangles_)
ENG_END()

namespace {
// Shape sizes take effect before the next step or query; bad values are refused here.
bool Usable(float v, const Object* where, const char* what) {
  // Refuses NaN and both infinities only; limits on range are left to the caller, as in
  // SetFriction.
  if (std::isfinite(v)) return true;
  Log::Warning(std::string(what) + ": ignored a non-finite value", where);
  return false;
}
// Stops at the first bad component, so a vector gives at most one warning and is stored whole or
// not at all.
bool Usable(const Vector3& v, const Object* where, const char* what) {
  return Usable(v.x, where, what) && Usable(v.y, where, what) && Usable(v.z, where, what);
}
}  // namespace

// Has no upper limit: 1.5 stays 1.5, while -0.5 becomes 0.
void Collider::SetFriction(float f) {
  if (Usable(f, this, "Collider.friction")) friction_ = std::max(0.0f, f);
}
// Clamped at both ends: 1.5 becomes 1 and -0.2 becomes 0.
void Collider::SetBounciness(float b) {
  if (Usable(b, this, "Collider.bounciness")) bounciness_ = Mathf::Clamp01(b);
}
void BoxCollider::SetCenter(const Vector3& c) {
  if (Usable(c, this, "BoxCollider.center")) center_ = c;
}
void BoxCollider::SetSize(const Vector3& s) {
  if (Usable(s, this, "BoxCollider.size")) size_ = s;
}
void SphereCollider::SetCenter(const Vector3& c) {
  if (Usable(c, this, "SphereCollider.center")) center_ = c;
}
void SphereCollider::SetRadius(float r) {
  if (Usable(r, this, "SphereCollider.radius")) radius_ = r;
}
void CapsuleCollider::SetCenter(const Vector3& c) {
  if (Usable(c, this, "CapsuleCollider.center")) center_ = c;
}
void CapsuleCollider::SetRadius(float r) {
  if (Usable(r, this, "CapsuleCollider.radius")) radius_ = r;
}
void CapsuleCollider::SetHeight(float h) {
  if (Usable(h, this, "CapsuleCollider.height")) height_ = h;
}
void CapsuleCollider::SetDirection(int axis) {
  // An axis outside the range is refused, not clamped: after 3 the previous direction still holds.
  if (axis < 0 || axis > 2) {
    Log::Warning("CapsuleCollider.direction must be 0 (x), 1 (y) or 2 (z); got " + std::to_string(axis), this);
    return;
  }
  direction_ = axis;
}

void Collider::OnEnable() {
  if (!transform()->HasFinitePose()) {
    Log::Error("the object's position, rotation or scale is not finite; no shape is made", this);
    return;
  }
  if (Physics3DModule* m = Physics3DModule::Current()) m->AddCollider(this);
}

void Collider::OnDisable() {
  // Also reached by a collider that OnEnable turned away for its pose, so the module can be asked
  // to remove one it was never given.
  if (Physics3DModule* m = Physics3DModule::Current()) m->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  Physics3DModule* m = Physics3DModule::Current();
  return m ? m->AttachedBody(this) : nullptr;
}

Bounds Collider::bounds() const {
  Physics3DModule* m = Physics3DModule::Current();
  // Without a module there is no shape to measure, so the result is a box of zero size at the
  // object's position.
  if (!m) return Bounds(transform()->position(), Vector3());
  // Only this collider's own state is read: a push of what its layer sees brings it up to date.
  m->PushTransforms(false, 1 << gameObject()->layer());
  // Must follow the push, or a transform moved since the last one would give old bounds. The mask
  // has one bit set: layer 8 gives 1 << 8 = 256.
  return m->ColliderBounds(this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
  Physics3DModule* m = Physics3DModule::Current();
  // With no module the call is skipped, so the result is false and `hit` keeps what the caller had
  // in it.
  return m && m->RaycastCollider(this, ray, maxDistance, hit);
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  // Goes up on every call, even with equal data, so a change of mesh shows without comparing the
  // arrays. Code that writes the arrays elsewhere must raise it too.
  ++revision_;
}

}  // namespace eng
