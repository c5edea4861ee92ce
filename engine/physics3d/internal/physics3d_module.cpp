// The 3D module itself: the Bullet world, the frame steps it takes part in, shutdown, and the
// lookups and pair rules shared by its other files (module_*.cpp).
#include "engine/physics3d/internal/physics3d_module.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/project.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/internal/query_ray.h"
#include "engine/physics3d/joint.h"
#include "engine/physics3d/rigidbody.h"

namespace eng {

using namespace phys3d;

namespace {

// Averages the two colliders' friction and bounciness for each new contact point.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                  const btCollisionObjectWrapper* w1, int, int index1) {
  // The child index matters for a compound, whose object names just its body; for other objects
  // the tag names the collider and the index is ignored.
  const Collider* c0 = Physics3DModule::ColliderOf(w0->getCollisionObject(), index0);
  const Collider* c1 = Physics3DModule::ColliderOf(w1->getCollisionObject(), index1);
  // A side with no collider falls back to friction 0.6 and bounciness 0. Friction has a floor of 0
  // but no ceiling, while bounciness is held to 0..1. Friction 0.2 against a side without a
  // collider gives 0.5 * (0.2 + 0.6) = 0.4.
  float f0 = c0 ? std::max(0.0f, c0->friction()) : 0.6f;
  float f1 = c1 ? std::max(0.0f, c1->friction()) : 0.6f;
  float b0 = c0 ? Mathf::Clamp01(c0->bounciness()) : 0.0f;
  float b1 = c1 ? Mathf::Clamp01(c1->bounciness()) : 0.0f;
  // Bullet has already filled both fields with its own combination by the time it runs this hook,
  // so these writes replace it.
  cp.m_combinedFriction = 0.5f * (f0 + f1);
  cp.m_combinedRestitution = 0.5f * (b0 + b1);
  return false;
}

}  // namespace

ENG_MODULE(Physics3DModule, 110)

Physics3DModule::Physics3DModule() {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  // The world keeps plain pointers to the four objects made above and owns none of them, so they
  // must exist before it and outlive it.
  world_ = std::make_unique<BoxWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->getSolverInfo().m_numIterations = solverIterations();
  // Sleeping and static objects keep their boxes; the push refreshes the ones it moves.
  world_->setForceUpdateAllAabbs(false);
  // The filter dereferences this pointer for each tagged pair it is asked about, so it is set
  // before the callback is installed and before an object can enter the world.
  filter_.module = this;
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  matrix_ = Project::collisionMatrix3D();
  gravity_ = Project::gravity3D();
  world_->setGravity(Bt(gravity_));
  // This hook is one global for the whole process, so the function keeps no module state and
  // reaches colliders through the objects' tags. Bullet calls it just for contacts where an object
  // carries the custom material callback flag.
  gContactAddedCallback = &ContactAdded;
}

// Runs while the world and the state lists still exist, as members are destroyed after this body.
// If shutdown already ran, the lists are empty and the loops do nothing.
Physics3DModule::~Physics3DModule() { OnShutdown(); }

Physics3DModule* Physics3DModule::Current() {
  if (!Runtime::Exists()) return nullptr;
  return Runtime::Get().GetModule<Physics3DModule>();
}

// Takes things down in order of dependence: constraints refer to bodies, and the world refers to
// both bodies and collider objects. Each is taken out of the world while its memory is still
// alive, and the lists that own the memory are cleared after that.
void Physics3DModule::OnShutdown() {
  // Components that outlive the module must not reach freed state.
  for (auto& js : joints_) {
    Unbuild(js.get());
    js->joint->state_ = nullptr;
  }
  joints_.clear();
  for (auto& cs : colliders_) {
    // A collider that is part of a compound, or is nowhere, has no object of its own to remove.
    if (cs->object) world_->removeCollisionObject(cs->object.get());
    cs->collider->state_ = nullptr;
  }
  for (auto& bs : bodies_) {
    world_->removeRigidBody(bs->body.get());
    bs->rb->state_ = nullptr;
  }
  colliders_.clear();
  bodies_.clear();
  wheels_.clear();
  writeOrder_.clear();
  pairs_.clear();
  events_.clear();
}

void Physics3DModule::OnStep(FrameStep step) {
  switch (step) {
    case FrameStep::FixedPushTransforms:
      FixedPush();
      break;
    case FrameStep::FixedStep3D:
      Step(Time::fixedDeltaTime());
      break;
    case FrameStep::FixedWriteBack:
      WriteBack();
      break;
    case FrameStep::FixedDispatch3D:
      Dispatch();
      break;
    case FrameStep::Interpolate:
      Interpolate();
      break;
    default:
      break;
  }
}

// ---- lookups ------------------------------------------------------------------------------

ColliderState* Physics3DModule::StateOf(const btCollisionObject* o, int childIndex) {
  // A null object and an object without a tag both end as null here, so callers need no check of
  // their own before asking.
  auto* tag = static_cast<const ObjectTag*>(o ? o->getUserPointer() : nullptr);
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider;
  if (!tag->body) return nullptr;
  const auto& ch = tag->body->children;
  // An index of -1, which ray results without shape information pass in, or one past the end gives
  // null instead of a wrong child.
  return childIndex >= 0 && childIndex < static_cast<int>(ch.size()) ? ch[childIndex] : nullptr;
}

const Collider* Physics3DModule::ColliderOf(const btCollisionObject* o, int childIndex) {
  ColliderState* cs = StateOf(o, childIndex);
  return cs ? cs->collider : nullptr;
}

// Starts at the transform itself and climbs, so the nearest body wins. A body that has no state or
// is about to be destroyed is passed over and the climb goes on to the next ancestor.
BodyState* Physics3DModule::FindOwner(const Transform* t) const {
  for (; t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (auto* rb = ComponentCast<Rigidbody>(c.get()))
        if (rb->state_ && !rb->IsPendingDestroy()) return rb->state_;
  return nullptr;
}

Rigidbody* Physics3DModule::AttachedBody(const Collider* c) const {
  // A collider with state answers from its recorded owner, even when that is none; the hierarchy
  // is searched just for one that has no state.
  if (c->state_) return c->state_->owner ? c->state_->owner->rb : nullptr;
  BodyState* b = FindOwner(c->transform());
  return b ? b->rb : nullptr;
}

// The tag must name a collider or a body, since without a collider the body is dereferenced
// unchecked. A compound therefore goes by its body's layer.
int Physics3DModule::LayerOf(const ObjectTag* t) const { return t->collider ? t->collider->layer : t->body->layer; }

bool Physics3DModule::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
  auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
  if (!t0 || !t1) return false;
  return module->PairAllowed(t0, t1);
}

// The tests run from general to specific: layers, then same body, then the trigger rule, then the
// collision rule. Two static solid colliders have null bodies, so they pass the same-body test and
// are turned down by the last line.
bool Physics3DModule::PairAllowed(const ObjectTag* a, const ObjectTag* b) const {
  if (!LayersCollide(LayerOf(a), LayerOf(b))) return false;
  if (a->body && a->body == b->body) return false;
  bool trigA = a->collider && a->collider->trigger;
  bool trigB = b->collider && b->collider->trigger;
  // A trigger needs a body (kinematic counts) on one side; a collision needs a dynamic one.
  if (trigA || trigB) return a->body != nullptr || b->body != nullptr;
  bool dynA = a->body && !a->body->kinematic;
  bool dynB = b->body && !b->body->kinematic;
  return dynA || dynB;
}

bool Physics3DModule::AcceptForQuery(const ColliderState* cs, int32_t mask) const {
  // Shifting as unsigned keeps layer 31, the sign bit, an ordinary bit. With mask 5 (binary 101),
  // layer 2 gives 5 >> 2 = 1 and passes, while layer 1 gives 2, whose low bit is 0, and fails.
  if (((static_cast<uint32_t>(mask) >> cs->layer) & 1u) == 0) return false;
  const Collider* c = cs->collider;
  return !c->IsPendingDestroy() && c->enabled() && cs->where != ColliderState::Where::Nowhere;
}

btTransform Physics3DModule::ShapeWorld(const ColliderState* cs) const {
  // A compound child has no object of its own, so its pose is the body's current world pose times
  // its place in the body frame.
  if (cs->where == ColliderState::Where::Compound) return cs->owner->body->getWorldTransform() * cs->bodyLocal;
  if (cs->object) return cs->object->getWorldTransform();
  return btTransform::getIdentity();
}

bool Physics3DModule::ContainsPoint(const ColliderState* cs, const btVector3& p) const {
  // Containment is answered for convex shapes only; a triangle mesh reports false wherever the
  // point is.
  if (!cs->shape || !cs->shape->isConvex()) return false;
  if (cs->shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    const auto* box = static_cast<const btBoxShape*>(cs->shape.get());
    return BoxContains(ShapeWorld(cs), box->getHalfExtentsWithoutMargin(), box->getMargin(), p);
  }
  btGjkEpaSolver2::sResults res;
  // The point is treated as a sphere of radius 0, so a negative distance means it is inside the
  // shape, and a point exactly on the surface does not count.
  btScalar d =
      btGjkEpaSolver2::SignedDistance(p, 0, static_cast<const btConvexShape*>(cs->shape.get()), ShapeWorld(cs), res);
  return d < 0;
}

}  // namespace eng
