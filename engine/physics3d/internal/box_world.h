#pragma once
// The 3D module's Bullet world (internal to engine/physics3d): Bullet's discrete dynamics world
// with one difference, in how boxes in the broadphase are refreshed. A box is a function of the
// object's world pose, its shape's numbers and Bullet's contact threshold; an object that still
// reads, bit for bit, as when its box was last made gets that box again without its shape being
// asked. And a box that still lies inside its leaf's fattened box only moves the object to the
// broadphase's current stage, which is all Bullet's own update does then. Either way the
// broadphase ends up exactly as Bullet's own refresh leaves it (docs/engine.md, 3D).
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletDynamicsCommon.h>

#include <vector>

namespace eng::phys3d {

class BoxWorld : public btDiscreteDynamicsWorld {
 public:
  BoxWorld(btDispatcher* dispatcher, btDbvtBroadphase* broadphase, btConstraintSolver* solver,
           btCollisionConfiguration* configuration);

  // Makes the object's box from its world pose and shape, as Bullet's updateSingleAabb does,
  // and keeps what it was made from.
  void RefreshBox(btCollisionObject* o);

  // The numbers of a shape that its box depends on besides the pose: a compound's local box,
  // margin and whether it has children; a box's half extents and margin (high stays zero).
  struct ShapeNumbers {
    btVector3 low{0, 0, 0}, high{0, 0, 0};
    btScalar margin = 0;
    bool children = false;
  };

  // Bullet's per-step refresh of every active object's box: an object whose inputs read as kept
  // gets its kept box, the others go through RefreshBox.
  void updateAabbs() override;

 private:
  // What an object's box was last made from, and the box. Kept for objects whose box Bullet
  // makes from the world pose alone (not a moving body's swept box) with a compound or a box
  // shape: the only classes of those shape types the module makes, so the numbers below are
  // all that shape's getAabb reads.
  struct Record {
    int type = -1;  // the shape's type; -1: nothing kept
    btTransform pose;
    ShapeNumbers numbers;
    btScalar threshold = 0;
    btVector3 boxMin, boxMax;
  };
  // Whether Bullet makes the object's box from its world pose and where it is heading.
  bool Swept(const btCollisionObject* o) const {
    return getDispatchInfo().m_useContinuous && o->getInternalType() == btCollisionObject::CO_RIGID_BODY &&
           !o->isStaticOrKinematicObject();
  }
  // Puts the object's box in the broadphase as btDbvtBroadphase::setAabb does.
  void Place(btCollisionObject* o, const btVector3& boxMin, const btVector3& boxMax);

  btDbvtBroadphase* broadphase_;
  std::vector<Record> records_;  // by the object's index in the world's object list
};

}  // namespace eng::phys3d
