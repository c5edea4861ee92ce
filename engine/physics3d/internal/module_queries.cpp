// Queries: rays, overlap spheres, single-collider rays and collider bounds.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/internal/module_math.h"
#include "engine/physics3d/internal/physics3d_module.h"
#include "engine/physics3d/internal/query_ray.h"
#include "engine/physics3d/rigidbody.h"

namespace eng {

using namespace phys3d;

namespace {

// Stands in for an infinite maxDistance, because the ray's end point is origin + d * length and
// has to stay finite. A finite maxDistance is used as given, even above this value.
constexpr float kInfiniteRay = 10000.0f;

}  // namespace

// Finds the nearest hit. A false return leaves hit untouched, and hit may be null when only the
// yes or no matters.
bool Physics3DModule::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t mask,
                              RaycastHit* hit) {
  Vector3 d = direction.normalized();
  // The test is written as !(maxDistance > 0) so that NaN is refused along with zero and negative
  // lengths.
  if (d == Vector3() || !origin.IsFinite() || !(maxDistance > 0)) return false;
  float length = std::isinf(maxDistance) ? kInfiniteRay : maxDistance;
  // Brings transforms moved by code since the last push into the world first; without it the ray
  // would meet colliders at their old poses. Colliders on layers outside the mask wait for a later
  // push.
  PushTransforms(false, mask);
  QueryRay ray;
  ray.module = this;
  ray.mask = mask;
  ray.origin = Bt(origin);
  btVector3 to = Bt(origin + d * length);
  CastRay(*world_, ray.origin, to, ray);
  if (!ray.best.collider) return false;
  if (hit) {
    ColliderState* cs = ray.best.collider;
    hit->collider = cs->collider;
    hit->rigidbody = cs->owner ? cs->owner->rb : nullptr;
    // A collider that belongs to a body reports the body's transform, not its own; one without an
    // owner reports its own and a null rigidbody.
    hit->transform = hit->rigidbody ? hit->rigidbody->transform() : cs->collider->transform();
    // The fraction runs along the whole ray, so it is scaled by length: with length 20, a fraction
    // of 0.25 gives distance 5.
    hit->distance = ray.best.fraction * length;
    hit->point = origin + d * hit->distance;
    hit->normal = Eng(ray.best.normal);
  }
  return true;
}

void Physics3DModule::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t mask,
                                 std::vector<RaycastHit>& out) {
  // Cleared before the input checks, so refused input yields an empty list and not the caller's
  // old contents.
  out.clear();
  Vector3 d = direction.normalized();
  if (d == Vector3() || !origin.IsFinite() || !(maxDistance > 0)) return;
  float length = std::isinf(maxDistance) ? kInfiniteRay : maxDistance;
  PushTransforms(false, mask);
  std::vector<QueryRay::Found> found;
  QueryRay ray;
  ray.module = this;
  ray.mask = mask;
  ray.origin = Bt(origin);
  ray.all = true;
  ray.found = &found;
  CastRay(*world_, ray.origin, Bt(origin + d * length), ray);
  // Hits arrive in the order the world is traversed, not by distance. Equal fractions fall back to
  // the collider id, which keeps the result order repeatable.
  std::sort(found.begin(), found.end(), [](const QueryRay::Found& a, const QueryRay::Found& b) {
    return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider->id < b.collider->id;
  });
  for (const QueryRay::Found& f : found) {
    RaycastHit h;
    h.collider = f.collider->collider;
    h.rigidbody = f.collider->owner ? f.collider->owner->rb : nullptr;
    h.transform = h.rigidbody ? h.rigidbody->transform() : h.collider->transform();
    h.distance = f.fraction * length;
    h.point = origin + d * h.distance;
    h.normal = Eng(f.normal);
    out.push_back(h);
  }
}

// Tests one collider's shape directly, without a search of the world. As in Raycast, hit is
// written only when the result is true.
bool Physics3DModule::RaycastCollider(const Collider* c, const Ray& r, float maxDistance, RaycastHit& hit) {
  Vector3 d = r.direction.normalized();
  if (d == Vector3() || !r.origin.IsFinite() || !(maxDistance > 0)) return false;
  // The ray meets this collider alone: a push of what its layer sees places it and its body.
  PushTransforms(false, 1 << c->gameObject()->layer());
  // Read after the push, since the push can reattach this collider or remove it if it is pending
  // destroy.
  ColliderState* cs = c->state_;
  if (!cs || !cs->shape || cs->where == ColliderState::Where::Nowhere) return false;
  float length = std::isinf(maxDistance) ? kInfiniteRay : maxDistance;
  QueryRay ray;
  ray.module = this;
  // All bits are set, so the layer mask rules nothing out; ray.single names the one collider
  // wanted.
  ray.mask = -1;
  ray.origin = Bt(r.origin);
  ray.single = cs;
  btTransform from(btQuaternion::getIdentity(), ray.origin);
  btTransform to(btQuaternion::getIdentity(), Bt(r.origin + d * length));
  // A collider in a compound has no collision object to itself here, so the owner's body stands
  // in, while the shape and pose passed below remain the collider's own.
  btCollisionObject* o = cs->where == ColliderState::Where::Compound ? cs->owner->body.get() : cs->object.get();
  btCollisionWorld::rayTestSingle(from, to, o, cs->shape.get(), ShapeWorld(cs), ray);
  if (!ray.best.collider) return false;
  hit.collider = const_cast<Collider*>(c);
  hit.rigidbody = cs->owner ? cs->owner->rb : nullptr;
  hit.transform = hit.rigidbody ? hit.rigidbody->transform() : c->transform();
  hit.distance = ray.best.fraction * length;
  hit.point = r.origin + d * hit.distance;
  hit.normal = Eng(ray.best.normal);
  return true;
}

void Physics3DModule::OverlapSphere(const Vector3& center, float radius, int32_t mask, std::vector<Collider*>& out) {
  out.clear();
  // !(radius >= 0) also refuses NaN, and infinity needs its own test. A radius of 0 is valid and
  // is raised to 1e-4 below, so it acts as a point test.
  if (!center.IsFinite() || !(radius >= 0) || !std::isfinite(radius)) return;
  PushTransforms(false, mask);
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe lives on the stack and is not added to the world; contactTest only needs its shape
  // and pose.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
  struct Callback : btCollisionWorld::ContactResultCallback {
    Physics3DModule* module;
    const btCollisionObject* probe;
    int32_t mask;
    std::vector<ColliderState*> found;
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
      if (!tag) return false;
      // An object whose tag names no single collider passes here, because which collider was
      // touched is known only per contact, from the child index. The mask is then applied in
      // addSingleResult.
      return !tag->collider || module->AcceptForQuery(tag->collider, mask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      // Bullet can report points that are still slightly apart; a positive distance is a gap, not
      // an overlap.
      if (cp.getDistance() > 0) return 0;
      // The probe may come as either of the two objects, so the other one must be picked together
      // with its own index.
      bool first = w0->getCollisionObject() == probe;
      ColliderState* cs =
          Physics3DModule::StateOf(first ? w1->getCollisionObject() : w0->getCollisionObject(), first ? i1 : i0);
      if (!cs || !module->AcceptForQuery(cs, mask)) return 0;
      // One collider can give several contact points, yet it is listed once.
      if (std::find(found.begin(), found.end(), cs) == found.end()) found.push_back(cs);
      return 0;
    }
  } cb;
  cb.module = this;
  cb.probe = &probe;
  cb.mask = mask;
  world_->contactTest(&probe, cb);
  for (ColliderState* cs : cb.found) out.push_back(cs->collider);
}

void Physics3DModule::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Warning("IgnoreLayerCollision: layers must be 0..31 (got " + std::to_string(a) + ", " + std::to_string(b) +
                 ")");
    return;
  }
  // When the pair already has the wanted setting, nothing is put back into the broadphase and
  // running contacts are left alone.
  if (LayersCollide(a, b) == !ignore) return;
  if (ignore) {
    // The matrix stays symmetric, so both rows change: for layers 3 and 5, bit 5 of row 3 and bit
    // 3 of row 5. StepWheels also reads a row as its ray mask.
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  } else {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  }
  // Putting layer a's objects back into the broadphase drops the pairs the matrix now forbids
  // (their contacts end at the next step) and finds the ones it now allows.
  for (auto& s : bodies_)
    if (s->layer == a) ReaddObject(s->body.get(), s.get());
  for (auto& cs : colliders_)
    if (cs->object && cs->layer == a) ReaddObject(cs->object.get(), nullptr);
}

}  // namespace eng
