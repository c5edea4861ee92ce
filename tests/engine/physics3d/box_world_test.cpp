// The 3D module's world keeps what each box in the broadphase was made from and gives an object
// whose inputs read the same its kept box again. Twin worlds, Bullet's own and the module's,
// built and driven alike, must hold the same broadphase bit for bit after every change to an
// input of a box and after every step.
#include "engine/physics3d/internal/box_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using eng::phys3d::BoxWorld;

// Passed to stepSimulation with zero substeps, which makes Bullet take exactly one step of this
// length with no leftover time carried over, so both twins advance alike.
constexpr btScalar kDt = 0.02f;

// Compares scalars by representation rather than value: 0 and -0 count as different, and a NaN
// matches an identical NaN. The four-byte copy needs a single-precision btScalar.
uint32_t Bits(btScalar v) {
  uint32_t b;
  std::memcpy(&b, &v, sizeof(b));
  return b;
}

// One complete world with its own dispatcher, broadphase and solver, so two twins share nothing
// but Bullet's globals. Members are destroyed in reverse order, so the world goes before the
// objects, and they before the shapes they point to.
struct Twin {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  // Borrowed view of the world when it is a BoxWorld, null in Bullet's own twin; Refresh picks its
  // path by it.
  BoxWorld* kept = nullptr;
  // The scene: a static floor, two kinematic bodies, a trigger riding on the first, a falling
  // body and a still kinematic box.
  btCollisionObject* floor = nullptr;
  btRigidBody* k1 = nullptr;
  btRigidBody* k2 = nullptr;
  btCollisionObject* trigger = nullptr;
  btRigidBody* falling = nullptr;
  btCompoundShape* k2Shape = nullptr;
  btBoxShape* triggerShape = nullptr;
  btCollisionObject* still = nullptr;
  btBoxShape* stillShape = nullptr;

  // Both kinds build the scene in the same order. Broadphase ids and list positions follow that
  // order, and the comparison relies on them matching.
  explicit Twin(bool keep) {
    if (keep) {
      auto w = std::make_unique<BoxWorld>(&dispatcher, &broadphase, &solver, &config);
      kept = w.get();
      world = std::move(w);
    } else {
      world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
    }
    // Lets the per-step box update pass over sleeping objects. With Bullet's default of true, even
    // the sleeping floor would get its box remade at each step.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(btVector3(0, -9.81f, 0));

    btBoxShape* floorShape = Box(btVector3(20, 0.5f, 20));
    floor = Object(floorShape, btVector3(0, -0.5f, 0), btCollisionObject::CF_STATIC_OBJECT, ISLAND_SLEEPING);
    k1 = Body(Compound(btVector3(0.5f, 0.5f, 0.5f)), btVector3(0, 2, 0), 0);
    k2Shape = Compound(btVector3(0.4f, 0.6f, 0.4f));
    k2 = Body(k2Shape, btVector3(3, 2, 0), 0);
    triggerShape = Box(btVector3(0.3f, 0.3f, 0.3f));
    trigger = Object(triggerShape, btVector3(0, 2, 0.5f),
                     btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
                     DISABLE_DEACTIVATION);
    falling = Body(Compound(btVector3(0.5f, 0.5f, 0.5f)), btVector3(6, 3, 0), 1);
    stillShape = Box(btVector3(0.5f, 0.2f, 0.5f));
    still = Object(stillShape, btVector3(-3, 2, 0), btCollisionObject::CF_KINEMATIC_OBJECT, DISABLE_DEACTIVATION);
  }

  ~Twin() {
    // Goes backwards because a removal moves the last object into the freed slot; a forward walk
    // would skip it. An object that a change already took out is no longer in the list.
    for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
      world->removeCollisionObject(world->getCollisionObjectArray()[i]);
  }

  btBoxShape* Box(const btVector3& half) {
    auto s = std::make_unique<btBoxShape>(half);
    btBoxShape* raw = s.get();
    shapes.push_back(std::move(s));
    return raw;
  }
  btCompoundShape* Compound(const btVector3& half) {
    auto s = std::make_unique<btCompoundShape>();
    // The child sits 0.1 above the compound's origin, so the box is not centred on the body. For
    // k1 at y = 2 with half height 0.5 it spans 1.6 to 2.6 before the contact threshold is added.
    // The compound does not own its child; the shapes list does.
    s->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.1f, 0)), Box(half));
    btCompoundShape* raw = s.get();
    shapes.push_back(std::move(s));
    return raw;
  }
  btCollisionObject* Object(btCollisionShape* shape, const btVector3& at, int flags, int state) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
    o->setCollisionFlags(flags);
    world->addCollisionObject(o.get());
    o->forceActivationState(state);
    btCollisionObject* raw = o.get();
    objects.push_back(std::move(o));
    return raw;
  }
  btRigidBody* Body(btCollisionShape* shape, const btVector3& at, btScalar mass) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    // Without a motion state, the start pose comes from the info, and a pose later written
    // straight into a kinematic body is not overwritten by one.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), at);
    auto b = std::make_unique<btRigidBody>(info);
    if (mass == 0) b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    world->addRigidBody(b.get());
    // Must follow addRigidBody: a massless body also carries the static flag, and adding such a
    // body puts it to sleep, which would leave it out of the per-step box update.
    if (mass == 0) b->forceActivationState(DISABLE_DEACTIVATION);
    btRigidBody* raw = b.get();
    objects.push_back(std::move(b));
    return raw;
  }

  // A box made at once, as the module does for what it moves or reshapes.
  void Refresh(btCollisionObject* o) {
    if (kept)
      kept->RefreshBox(o);
    else
      world->updateSingleAabb(o);
  }

  // One step in the module's way: the first kinematic body and its trigger move on (sometimes
  // within their leaves, sometimes out of them) and get their boxes at once, then Bullet steps.
  void Step(int n) {
    btTransform t = k1->getWorldTransform();
    // Steps 0, 3, 6 and so on jump 0.2, the others creep 0.01. The six warm-up steps thus move the
    // body 0.44 in all and exercise both reinserting a leaf and leaving it alone.
    t.getOrigin() += btVector3(n % 3 == 0 ? 0.2f : 0.01f, 0, 0);
    k1->setWorldTransform(t);
    Refresh(k1);
    btTransform u = trigger->getWorldTransform();
    // Placed from the body's new pose rather than moved by the same amount, so the trigger cannot
    // drift away from it.
    u.setOrigin(t.getOrigin() + btVector3(0, 0, 0.5f));
    trigger->setWorldTransform(u);
    trigger->setInterpolationWorldTransform(u);
    Refresh(trigger);
    world->stepSimulation(kDt, 0);
  }
};

// Everything the broadphase keeps, named, in a fixed order.
struct Snapshot {
  std::vector<std::pair<std::string, uint64_t>> items;
  void Add(const std::string& name, uint64_t v) { items.emplace_back(name, v); }
  void Add(const std::string& name, const btVector3& v) {
    // Includes the fourth, unused component, so even padding carried along with a box must agree.
    for (int i = 0; i < 4; ++i) Add(name + "[" + std::to_string(i) + "]", Bits(v.m_floats[i]));
  }
};

// Ids stand in for pointers, which differ between twins. A missing proxy gives -1.
int Uid(const btBroadphaseProxy* p) { return p ? p->m_uniqueId : -1; }

// Records the tree depth first, with the path in each name, so two trees holding the same leaves
// in a different shape still differ. Leaf volumes may be larger than the boxes kept in the
// proxies, which Take adds separately.
void AddTree(Snapshot& s, const std::string& name, const btDbvtNode* n) {
  if (!n) {
    s.Add(name + " empty", 0);
    return;
  }
  s.Add(name + " box min", n->volume.Mins());
  s.Add(name + " box max", n->volume.Maxs());
  if (n->isleaf()) {
    s.Add(name + " leaf", static_cast<uint64_t>(Uid(static_cast<const btBroadphaseProxy*>(n->data))));
    return;
  }
  AddTree(s, name + ".0", n->childs[0]);
  AddTree(s, name + ".1", n->childs[1]);
}

Snapshot Take(Twin& t) {
  Snapshot s;
  btDbvtBroadphase& bp = t.broadphase;
  // The stage, counters and cleanup cursor steer the broadphase's later upkeep. Comparing them
  // catches a skipped box update that left the boxes equal but the bookkeeping behind.
  s.Add("stage", static_cast<uint64_t>(bp.m_stageCurrent));
  s.Add("update calls", bp.m_updates_call);
  s.Add("updates done", bp.m_updates_done);
  s.Add("fixed left", static_cast<uint64_t>(bp.m_fixedleft));
  s.Add("cleanup cursor", static_cast<uint64_t>(bp.m_cid));
  // Runs up to and including STAGECOUNT, since the extra last list holds the proxies set aside in
  // the still tree. List order is compared as well as membership.
  for (int stage = 0; stage <= btDbvtBroadphase::STAGECOUNT; ++stage) {
    int n = 0;
    for (btDbvtProxy* p = bp.m_stageRoots[stage]; p; p = p->links[1])
      s.Add("stage " + std::to_string(stage) + " list " + std::to_string(n++), static_cast<uint64_t>(Uid(p)));
  }
  AddTree(s, "moving tree", bp.m_sets[0].m_root);
  AddTree(s, "still tree", bp.m_sets[1].m_root);
  const btCollisionObjectArray& objects = t.world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    const std::string name = "object " + std::to_string(i);
    const auto* proxy = static_cast<const btDbvtProxy*>(objects[i]->getBroadphaseHandle());
    s.Add(name + " proxy", static_cast<uint64_t>(Uid(proxy)));
    s.Add(name + " box min", proxy->m_aabbMin);
    s.Add(name + " box max", proxy->m_aabbMax);
    s.Add(name + " proxy stage", static_cast<uint64_t>(proxy->stage));
    s.Add(name + " origin", objects[i]->getWorldTransform().getOrigin());
    s.Add(name + " state", static_cast<uint64_t>(objects[i]->getActivationState()));
  }
  const btBroadphasePairArray& pairs = bp.getOverlappingPairCache()->getOverlappingPairArray();
  // Packs both ids into one number, the first in the upper half: ids 2 and 5 give
  // 0x0000000200000005. The array index is part of the name, so pair order counts too.
  for (int i = 0; i < pairs.size(); ++i)
    s.Add("pair " + std::to_string(i),
          (static_cast<uint64_t>(Uid(pairs[i].m_pProxy0)) << 32) | static_cast<uint32_t>(Uid(pairs[i].m_pProxy1)));
  s.Add("manifolds", static_cast<uint64_t>(t.dispatcher.getNumManifolds()));
  return s;
}

// The first thing the two broadphases hold differently, or "" when they hold the same.
std::string FirstDifference(Twin& bullet, Twin& kept) {
  const Snapshot a = Take(bullet), b = Take(kept);
  // Names are compared along with values, so a structural difference is reported where it begins.
  // Lengths matter only when one snapshot is a prefix of the other.
  for (size_t i = 0; i < a.items.size() && i < b.items.size(); ++i)
    if (a.items[i] != b.items[i]) return a.items[i].first + " / " + b.items[i].first;
  if (a.items.size() != b.items.size()) return "the number of items";
  return "";
}

struct Change {
  const char* name;
  std::function<void(Twin&, int)> apply;  // called before each step from the change's first
  int steps = 1;                          // how many steps it applies at
};

TEST(BoxWorldTest, EveryInputOfAKeptBoxMakesItAgainAsBulletWould) {
  // A Bullet global shared by both twins and by later cases, so it is saved here and put back
  // after each change.
  const btScalar threshold = gContactBreakingThreshold;
  const Change changes[] = {
      {"nothing", [](Twin&, int) {}},
      {"a kinematic body moved out of its leaf without a refresh",
       [](Twin& t, int) { t.k2->getWorldTransform().getOrigin() += btVector3(0.4f, 0, 0); }},
      {"a kinematic body moved within its leaf without a refresh",
       [](Twin& t, int) { t.k2->getWorldTransform().getOrigin() += btVector3(0.001f, 0, 0); }},
      {"a kinematic body turned without a refresh",
       [](Twin& t, int) { t.k2->getWorldTransform().setRotation(btQuaternion(btVector3(0, 0, 1), 0.5f)); }},
      {"a compound's child moved",
       [](Twin& t, int) {
         t.k2Shape->updateChildTransform(0, btTransform(btQuaternion::getIdentity(), btVector3(0.3f, 0, 0)), true);
       }},
      {"a compound's margin changed", [](Twin& t, int) { t.k2Shape->setMargin(0.3f); }},
      {"a compound's margin turned its box inside out", [](Twin& t, int) { t.k2Shape->setMargin(-2); }},
      {"a compound lost its only child", [](Twin& t, int) { t.k2Shape->removeChildShapeByIndex(0); }},
      {"a box shape scaled", [](Twin& t, int) { t.stillShape->setLocalScaling(btVector3(1.5f, 1, 1)); }},
      {"a box shape's margin changed", [](Twin& t, int) { t.stillShape->setMargin(0.1f); }},
      {"the contact threshold changed", [](Twin&, int) { gContactBreakingThreshold = 0.05f; }},
      {"a compound given a second child beyond its first",
       [](Twin& t, int) {
         // The first child spans -0.4 to 0.4 in x and this one 0.3 to 0.9, while y and z stay
         // within the first. Only the maximum corner of the compound's box moves.
         t.k2Shape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.6f, 0.1f, 0)),
                                  t.Box(btVector3(0.3f, 0.2f, 0.2f)));
       }},
      {"a compound given a second child before its first",
       [](Twin& t, int) {
         // The mirror case: this child spans -0.9 to -0.3 in x, so only the minimum corner moves.
         t.k2Shape->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(-0.6f, 0.1f, 0)),
                                  t.Box(btVector3(0.3f, 0.2f, 0.2f)));
       }},
      {"a box shape's margin alone changed",
       [](Twin& t, int) { t.stillShape->btConvexInternalShape::setMargin(0.1f); }},
      {"a kinematic body turned dynamic where it stands, heading elsewhere",
       [](Twin& t, int) {
         t.k2->setCollisionFlags(t.k2->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
         // A non-zero mass clears the static flag. The world still files the body as it was when
         // added, so it is neither pulled by gravity nor moved by the step.
         t.k2->setMassProps(1, btVector3(1, 1, 1));
         btTransform ahead = t.k2->getWorldTransform();
         ahead.getOrigin() += btVector3(0, 0, 0.5f);
         // Bullet's box for a dynamic body covers both its world pose and its interpolation pose.
         // Here z grows from -0.4..0.4 to -0.4..0.9 before the threshold, although the body has
         // not moved.
         t.k2->setInterpolationWorldTransform(ahead);
         t.k2->forceActivationState(ACTIVE_TAG);
       }},
      {"a falling body teleported and given its box at once",
       [](Twin& t, int) {
         // The interpolation pose stays behind, so the new box must cover the old place as well as
         // the new one.
         t.falling->getWorldTransform().getOrigin() += btVector3(0, 0.5f, 0);
         t.Refresh(t.falling);
       }},
      {"a kinematic body turned dynamic and put back in the world",
       [](Twin& t, int) {
         t.world->removeRigidBody(t.k2);
         // Flags and mass change before the body is added again, because addRigidBody uses them to
         // decide whether it gets gravity and is simulated. The body also returns with a new
         // proxy, at the end of the object list.
         t.k2->setCollisionFlags(t.k2->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
         t.k2->setMassProps(1, btVector3(1, 1, 1));
         t.world->addRigidBody(t.k2);
         t.k2->setLinearVelocity(btVector3(0, 0, 5));
         t.k2->forceActivationState(ACTIVE_TAG);
       }},
      {"a kinematic body given another kind of shape", [](Twin& t, int) { t.k2->setCollisionShape(t.stillShape); }},
      {"an object left still until the broadphase sets it aside, then woken",
       [](Twin& t, int i) { t.k2->forceActivationState(i < 4 ? ISLAND_SLEEPING : DISABLE_DEACTIVATION); }, 5},
      {"a kinematic body taken out of the world, so the last object takes its place in the list",
       [](Twin& t, int) { t.world->removeRigidBody(t.k2); }},
  };
  // Each change gets fresh twins, so no earlier change can hide or cause a difference.
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    Twin bullet(false), kept(true);
    for (int i = 0; i < 6; ++i) {
      bullet.Step(i);
      kept.Step(i);
    }
    ASSERT_EQ(FirstDifference(bullet, kept), "");
    for (int i = 0; i < 12; ++i) {
      // The change that lasts five steps keeps k2 asleep for i = 0 to 3 and wakes it at i = 4; the
      // other changes apply at i = 0 alone. The remaining steps show whether a stale box surfaces
      // later.
      if (i < c.steps) {
        c.apply(bullet, i);
        c.apply(kept, i);
        // Checked before stepping, so a wrong box from an immediate refresh is not covered up by
        // the step's own update.
        ASSERT_EQ(FirstDifference(bullet, kept), "") << "after the change before step " << i;
      }
      // Continues the warm-up's numbering, so the first step after a change is number 6, one of
      // the long moves.
      bullet.Step(6 + i);
      kept.Step(6 + i);
      ASSERT_EQ(FirstDifference(bullet, kept), "") << "after step " << i;
    }
    gContactBreakingThreshold = threshold;
  }
}

}  // namespace
