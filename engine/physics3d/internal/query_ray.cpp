#include "engine/physics3d/internal/query_ray.h"

namespace eng::phys3d {

bool QueryRay::needsCollision(btBroadphaseProxy* proxy) const {
  auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
  if (!tag) return false;
  if (ignoreBody && tag->body == ignoreBody) return false;
  if (tag->collider) {
    if (skipTriggers && tag->collider->trigger) return false;
    return module->AcceptForQuery(tag->collider, mask);
  }
  return true;  // a compound: its children are filtered per hit
}

btScalar QueryRay::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
  ColliderState* cs = single;
  if (!cs)
    cs = Physics3DModule::StateOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
  if (!cs || !module->AcceptForQuery(cs, mask) || (skipTriggers && cs->trigger)) return m_closestHitFraction;
  if (module->ContainsPoint(cs, origin)) return m_closestHitFraction;
  btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  if (n.length2() > 1e-12f) n.normalize();
  if (all) {
    for (Found& f : *found)
      if (f.collider == cs) {
        if (r.m_hitFraction < f.fraction) f = {cs, r.m_hitFraction, n};
        return m_closestHitFraction;
      }
    found->push_back({cs, r.m_hitFraction, n});
    return m_closestHitFraction;
  }
  m_closestHitFraction = r.m_hitFraction;
  m_collisionObject = r.m_collisionObject;
  best = {cs, r.m_hitFraction, n};
  return r.m_hitFraction;
}

}  // namespace eng::phys3d
