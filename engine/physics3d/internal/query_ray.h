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

}  // namespace eng::phys3d
