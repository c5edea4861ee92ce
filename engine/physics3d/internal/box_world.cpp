// The 3D module's Bullet world: boxes in the broadphase remade only from inputs that changed.
#include "engine/physics3d/internal/box_world.h"

#include "engine/physics3d/internal/same_bits.h"

namespace eng::phys3d {

namespace {

// A compound's local box, which its getAabb reads and which it has no getter for.
struct CompoundBox : btCompoundShape {
  static const btVector3& Low(const btCompoundShape& s) { return s.*(&CompoundBox::m_localAabbMin); }
  static const btVector3& High(const btCompoundShape& s) { return s.*(&CompoundBox::m_localAabbMax); }
};

// Reads the numbers of a shape of a kept type into the record.
inline void ReadShape(const btCollisionShape* s, int type, BoxWorld::ShapeNumbers& n) {
  if (type == COMPOUND_SHAPE_PROXYTYPE) {
    const auto* c = static_cast<const btCompoundShape*>(s);
    n.low = CompoundBox::Low(*c);
    n.high = CompoundBox::High(*c);
    n.margin = c->getMargin();
    n.children = c->getNumChildShapes() > 0;
  } else {
    const auto* b = static_cast<const btBoxShape*>(s);
    n.low = b->getHalfExtentsWithoutMargin();
    n.high = btVector3(0, 0, 0);
    n.margin = b->getMargin();
    n.children = false;
  }
}

// Whether a shape of a kept type still has the numbers read into the record.
inline bool SameShape(const btCollisionShape* s, int type, const BoxWorld::ShapeNumbers& n) {
  if (type == COMPOUND_SHAPE_PROXYTYPE) {
    const auto* c = static_cast<const btCompoundShape*>(s);
    return SameBits(n.low, CompoundBox::Low(*c)) && SameBits(n.high, CompoundBox::High(*c)) &&
           SameBits(n.margin, c->getMargin()) && n.children == (c->getNumChildShapes() > 0);
  }
  const auto* b = static_cast<const btBoxShape*>(s);
  return SameBits(n.low, b->getHalfExtentsWithoutMargin()) && SameBits(n.margin, b->getMargin());
}

void Unlink(btDbvtProxy* p, btDbvtProxy*& list) {
  if (p->links[0])
    p->links[0]->links[1] = p->links[1];
  else
    list = p->links[1];
  if (p->links[1]) p->links[1]->links[0] = p->links[0];
}

void LinkFirst(btDbvtProxy* p, btDbvtProxy*& list) {
  p->links[0] = nullptr;
  p->links[1] = list;
  if (list) list->links[0] = p;
  list = p;
}

}  // namespace

BoxWorld::BoxWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
                   btCollisionConfiguration* configuration)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), broadphase_(broadphase) {}

void BoxWorld::updateAabbs() {
  const int count = m_collisionObjects.size();
  const int kept = static_cast<int>(records_.size());
  for (int i = 0; i < count; ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (!m_forceUpdateAllAabbs && !o->isActive()) continue;
    if (Swept(o)) {
      btCollisionWorld::updateSingleAabb(o);
      continue;
    }
    // Bullet keeps each object's index in its list, so the record at i is this object's unless
    // the list changed; either way it holds every input of the box it names.
    if (i < kept) {
      const Record& r = records_[i];
      const btCollisionShape* shape = o->getCollisionShape();
      if (r.type == shape->getShapeType() && SameBits(r.pose, o->getWorldTransform()) &&
          SameBits(r.threshold, gContactBreakingThreshold) && SameShape(shape, r.type, r.numbers)) {
        Place(o, r.boxMin, r.boxMax);
        continue;
      }
    }
    RefreshBox(o);
  }
}

void BoxWorld::RefreshBox(btCollisionObject* o) {
  const int index = o->getWorldArrayIndex();
  const btCollisionShape* shape = o->getCollisionShape();
  const int type = shape->getShapeType();
  // A moving body's box also holds where it is heading (its interpolation pose): Bullet's own.
  if (index < 0 || !o->getBroadphaseHandle() || Swept(o) ||
      (type != COMPOUND_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE)) {
    btCollisionWorld::updateSingleAabb(o);
    return;
  }
  if (static_cast<size_t>(index) >= records_.size()) records_.resize(m_collisionObjects.size());
  Record& r = records_[index];
  const btTransform& pose = o->getWorldTransform();
  // As btCollisionWorld::updateSingleAabb makes it: the shape's box widened by the threshold.
  shape->getAabb(pose, r.boxMin, r.boxMax);
  const btVector3 widen(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  r.boxMin -= widen;
  r.boxMax += widen;
  r.type = type;
  r.pose = pose;
  ReadShape(shape, type, r.numbers);
  r.threshold = gContactBreakingThreshold;
  Place(o, r.boxMin, r.boxMax);
}

void BoxWorld::Place(btCollisionObject* o, const btVector3& boxMin, const btVector3& boxMax) {
  // An overgrown box of a moving object takes it out of the simulation: Bullet's own way.
  if (!o->isStaticObject() && !((boxMax - boxMin).length2() < btScalar(1e12))) {
    btCollisionWorld::updateSingleAabb(o);
    return;
  }
  auto* proxy = static_cast<btDbvtProxy*>(o->getBroadphaseHandle());
  if (proxy->stage != btDbvtBroadphase::STAGECOUNT) {
    // In the tree of moving boxes and still inside its leaf: setAabb would count the call, leave
    // the tree alone, keep the box and move the proxy to the head of the current stage's list.
    const btDbvtVolume box = btDbvtVolume::FromMM(boxMin, boxMax);
    const btDbvtVolume& leaf = proxy->leaf->volume;
    if (Intersect(leaf, box) && leaf.Contain(box)) {
      ++broadphase_->m_updates_call;
      Unlink(proxy, broadphase_->m_stageRoots[proxy->stage]);
      proxy->m_aabbMin = boxMin;
      proxy->m_aabbMax = boxMax;
      proxy->stage = broadphase_->m_stageCurrent;
      LinkFirst(proxy, broadphase_->m_stageRoots[broadphase_->m_stageCurrent]);
      return;
    }
  }
  broadphase_->setAabb(proxy, boxMin, boxMax, m_dispatcher1);
}

}  // namespace eng::phys3d
