#pragma once
// Ray queries: per-collider filtering (layers, triggers, the wheel's own body) and the rule
// that a collider containing the origin is not reported.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cstdint>
#include <vector>

#include "engine/physics3d/internal/physics3d_module.h"

namespace eng::phys3d {

struct QueryRay : btCollisionWorld::RayResultCallback {
  const Physics3DModule* module = nullptr;
  int32_t mask = -1;
  btVector3 origin;
  const BodyState* ignoreBody = nullptr;
  bool skipTriggers = false;
  ColliderState* single = nullptr;  // a one-collider test: every result is this collider
  bool all = false;
  struct Found {
    ColliderState* collider;
    float fraction;
    btVector3 normal;
  };
  Found best{nullptr, 1.0f, btVector3(0, 0, 0)};
  std::vector<Found>* found = nullptr;

  QueryRay() { m_flags = btTriangleRaycastCallback::kF_FilterBackfaces; }

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};

// Casts the ray from `from` to `to` through the world's broadphase, as btCollisionWorld::rayTest
// does, but meets an object that is one box with a slab test instead of Bullet's convex cast:
// the same boxes, the exact entry point. A box holding `from` is not reported.
void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, QueryRay& ray);

// The fraction along from → to where the segment enters a box of these half extents under this
// pose, and the outward normal there (world space); false when it misses or starts inside.
bool RayEntersBox(const btTransform& box, const btVector3& half, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal);

// Whether a point lies within `margin` of a box of half extents `core` under this pose, or inside
// it: a box shape as Bullet's distance queries see it (its core box, rounded by its margin).
bool BoxContains(const btTransform& box, const btVector3& core, btScalar margin, const btVector3& p);

}  // namespace eng::phys3d
