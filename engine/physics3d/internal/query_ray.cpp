/*
 * Casts a ray through the broadphase and turns raw Bullet hits into results per collider. The walk
 * asks the query whether an object is wanted, then tests a lone box with exact slab arithmetic and
 * hands other shapes to Bullet. Both routes end in the same result handler, which finds the
 * collider, applies the filters, drops colliders that contain the origin and keeps either the
 * nearest hit or one hit per collider. The caller must set the query's module and its origin,
 * which should match the start of the ray, and a list when all hits are wanted.
 */
#include "engine/physics3d/internal/query_ray.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <cmath>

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
  // For a compound hit Bullet passes the child index in the triangle index field. The box shortcut
  // passes no shape information, which is enough because a lone box's tag names its collider.
  if (!cs)
    cs = Physics3DModule::StateOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
  // Returning the unchanged fraction rejects the hit without shortening the ray, so colliders
  // behind this one can still be found.
  if (!cs || !module->AcceptForQuery(cs, mask) || (skipTriggers && cs->trigger)) return m_closestHitFraction;
  if (module->ContainsPoint(cs, origin)) return m_closestHitFraction;
  btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                   : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
  if (n.length2() > 1e-12f) n.normalize();
  // When collecting all hits the closest fraction is left alone, or farther colliders would be cut
  // off. A collider that reports several hits, as a mesh may, keeps one entry with its smallest
  // fraction.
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

bool RayEntersBox(const btTransform& box, const btVector3& half, const btVector3& from, const btVector3& to,
                  btScalar& fraction, btVector3& normal) {
  const btMatrix3x3& basis = box.getBasis();
  // A vector times a matrix multiplies by the transpose in Bullet, which for a rotation is the
  // inverse.
  const btVector3 o = (from - box.getOrigin()) * basis;  // into the box's frame
  const btVector3 d = (to - from) * basis;
  // The segment is clipped to 0..1 by each pair of faces. With half extent 1 and a ray from x = -3
  // to x = 1, near is (-1 + 3) / 4 = 0.5 and far is 1, so it enters at 0.5 through the low x face.
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces would divide by zero; it misses if it starts outside them, and
    // otherwise this axis sets no limit.
    if (d[i] == 0) {
      if (o[i] < -half[i] || o[i] > half[i]) return false;
      continue;
    }
    btScalar near = (-half[i] - o[i]) / d[i], far = (half[i] - o[i]) / d[i];
    btScalar facing = -1;  // the face the ray meets first: the low one when it runs up the axis
    if (near > far) {
      std::swap(near, far);
      facing = 1;
    }
    if (near > enter) {
      enter = near;
      axis = i;
      side = facing;
    }
    if (far < leave) leave = far;
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // starts inside (or on) the box
  btVector3 n(0, 0, 0);
  n[axis] = side;
  fraction = enter;
  normal = basis * n;
  return true;
}

bool BoxContains(const btTransform& box, const btVector3& core, btScalar margin, const btVector3& p) {
  const btVector3 local = box.invXform(p);
  btVector3 outside(0, 0, 0);
  bool inCore = true;
  for (int i = 0; i < 3; ++i) {
    btScalar a = std::fabs(local[i]);
    if (a >= core[i]) inCore = false;
    if (a > core[i]) outside[i] = a - core[i];
  }
  // The margin rounds edges and corners. With core 0.46 and margin 0.04, a point 0.49 along one
  // axis is inside (0.0009 < 0.0016), but 0.49 along all three is not (0.0027).
  return inCore || outside.length2() < margin * margin;
}

namespace {

// btCollisionWorld's own broadphase walk, with the box shortcut.
struct BroadphaseWalk : btBroadphaseRayCallback {
  btVector3 from, to;
  btTransform fromPose, toPose;
  QueryRay& ray;

  BroadphaseWalk(const btVector3& f, const btVector3& t, QueryRay& r)
      : from(f), to(t), fromPose(btQuaternion::getIdentity(), f), toPose(btQuaternion::getIdentity(), t), ray(r) {
    btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // The broadphase tree multiplies by these inverses, so a zero component gets a huge finite
      // number in place of a division by zero.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (ray.m_closestHitFraction == btScalar(0)) return false;
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!ray.needsCollision(o->getBroadphaseHandle())) return true;
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
      btCollisionWorld::rayTestSingle(fromPose, toPose, o, shape, o->getWorldTransform(), ray);
      return true;
    }
    btScalar fraction;
    btVector3 normal;
    const auto* box = static_cast<const btBoxShape*>(shape);
    // The query's handler does not compare fractions when it keeps the nearest hit, so a farther
    // box must be stopped here.
    if (RayEntersBox(o->getWorldTransform(), box->getHalfExtentsWithMargin(), from, to, fraction, normal) &&
        fraction < ray.m_closestHitFraction) {
      btCollisionWorld::LocalRayResult result(o, nullptr, normal, fraction);
      ray.addSingleResult(result, true);
    }
    return true;
  }
};

}  // namespace

void CastRay(btCollisionWorld& world, const btVector3& from, const btVector3& to, QueryRay& ray) {
  BroadphaseWalk walk(from, to, ray);
  world.getBroadphase()->rayTest(from, to, walk);
}

}  // namespace eng::phys3d
