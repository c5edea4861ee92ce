/*
 * Runs the 3D physics on a Bullet world and keeps it matched to the game's transforms. The push
 * carries changed fields and moved transforms into Bullet; Step applies wheels, forces and the
 * solver and turns manifolds into events; WriteBack puts body poses into transforms; Dispatch
 * calls the components. Change stamps tell moves made by code from the module's own writes, so a
 * write to a transform here is followed by recording its stamp. Bullet bodies sit at their centre
 * of mass, `offset` away from their object. Shapes, masses and joints are rebuilt on demand, from
 * dirty flags and compared keys.
 */
#include "engine/physics3d/physics3d_module.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/project.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/joint.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/wheel_collider.h"

namespace eng {

ENG_MODULE(Physics3DModule, 110)

using namespace phys3d;

namespace {

// Points nearer than this count as touching (metres).
constexpr float kContactOffset = 0.01f;
// Bullet needs a finite end point for a ray, so an infinite distance becomes this many metres. Hit
// distances are the hit fraction times this length.
constexpr float kInfiniteRay = 10000.0f;
// Relative poses closer than this are the same (metres, and quaternion components).
constexpr float kPoseEpsilon = 1e-5f;
// Replaces Bullet's default margin on convex hulls. The bounds that give a hull its volume and
// inertia include it.
constexpr float kHullMargin = 0.01f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
Vector3 Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

bool SamePose(const btTransform& a, const btTransform& b) {
  // Squared lengths are compared to avoid a root. For the rotations, the outer fabs inside the
  // test makes q and -q count as equal, since both stand for the same rotation. The dot is the
  // cosine of half the angle between them, so 1e-5 corresponds to a turn of about half a degree.
  if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < kPoseEpsilon;
}

btTransform ObjectWorldPose(const Transform* t) { return Pose(t->position(), t->rotation()); }

int Depth(const Transform* t) {
  // 0 for a root, 1 for its child and so on. WriteBack sorts bodies by this to handle parents
  // before children.
  int depth = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
  return depth;
}

// Rotation whose x axis is `primary` and whose y axis leans toward `secondary`.
btMatrix3x3 BasisFromAxes(Vector3 primary, Vector3 secondary) {
  btVector3 x = Bt(primary);
  // A zero axis cannot be normalised, so it falls back to x.
  if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
  x.normalize();
  // Tried in order until one is not parallel to x. With primary and secondary both (0,1,0), the
  // first two leave nothing once their part along x is removed, and (0,0,1) becomes y; z is then
  // (1,0,0).
  const btVector3 fallbacks[] = {Bt(secondary), btVector3(0, 1, 0), btVector3(0, 0, 1), btVector3(1, 0, 0)};
  btVector3 y(0, 1, 0);
  for (const btVector3& f : fallbacks) {
    btVector3 c = f - x * x.dot(f);
    if (c.length2() > 1e-6f) {
      y = c.normalized();
      break;
    }
  }
  btVector3 z = x.cross(y);
  // btMatrix3x3 takes its elements row by row, so this puts x, y and z in the columns.
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

// Averages the two colliders' friction and bounciness for each new contact point.
bool ContactAdded(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                  const btCollisionObjectWrapper* w1, int, int index1) {
  // The index is the compound child for a body and is ignored for a collider with its own object.
  // A side whose collider cannot be found counts as friction 0.6 and no bounce. Frictions 0.6 and
  // 0.2 combine to 0.4; bounciness 1.5 is first clamped to 1, so against 0 it gives 0.5.
  const Collider* c0 = Physics3DModule::ColliderOf(w0->getCollisionObject(), index0);
  const Collider* c1 = Physics3DModule::ColliderOf(w1->getCollisionObject(), index1);
  float f0 = c0 ? std::max(0.0f, c0->friction()) : 0.6f;
  float f1 = c1 ? std::max(0.0f, c1->friction()) : 0.6f;
  float b0 = c0 ? Mathf::Clamp01(c0->bounciness()) : 0.0f;
  float b1 = c1 ? Mathf::Clamp01(c1->bounciness()) : 0.0f;
  cp.m_combinedFriction = 0.5f * (f0 + f1);
  cp.m_combinedRestitution = 0.5f * (b0 + b1);
  return false;
}

// Ray queries: per-collider filtering (layers, triggers, the wheel's own body) and the rule
// that a collider containing the origin is not reported.
struct QueryRay : btCollisionWorld::RayResultCallback {
  const Physics3DModule* module = nullptr;
  int32_t mask = -1;
  // Start of the ray in world space. It must be set along with `module` before the test, because
  // each hit checks whether its collider contains this point.
  btVector3 origin;
  const BodyState* ignoreBody = nullptr;
  bool skipTriggers = false;
  ColliderState* single = nullptr;  // a one-collider test: every result is this collider
  // Collects one entry per collider in `found`, which must then be set; otherwise just the nearest
  // hit is kept in `best`.
  bool all = false;
  struct Found {
    ColliderState* collider;
    float fraction;
    btVector3 normal;
  };
  // A null collider here after the test means that nothing was hit.
  Found best{nullptr, 1.0f, btVector3(0, 0, 0)};
  std::vector<Found>* found = nullptr;

  // Triangles are hit from their front side only, so a ray starting behind a mesh surface passes
  // out through it.
  QueryRay() { m_flags = btTriangleRaycastCallback::kF_FilterBackfaces; }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    if (!tag) return false;
    // Leaves out the body's compound and also its triggers, as both carry the body in their tag.
    // Wheels need this, since their rays start inside their own vehicle.
    if (ignoreBody && tag->body == ignoreBody) return false;
    if (tag->collider) {
      if (skipTriggers && tag->collider->trigger) return false;
      return module->AcceptForQuery(tag->collider, mask);
    }
    return true;  // a compound: its children are filtered per hit
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderState* cs = single;
    if (!cs)
      cs = Physics3DModule::StateOf(r.m_collisionObject, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1);
    // Returning the fraction unchanged rejects the hit without shortening the ray, so colliders
    // further along can still be found. Compound children first meet the layer and trigger checks
    // here.
    if (!cs || !module->AcceptForQuery(cs, mask) || (skipTriggers && cs->trigger)) return m_closestHitFraction;
    // Costs a distance computation per hit, so it comes after the cheap filters.
    if (module->ContainsPoint(cs, origin)) return m_closestHitFraction;
    // Normals may arrive in the object's space and are turned to world space by its rotation; the
    // basis holds no scale.
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.length2() > 1e-12f) n.normalize();
    if (all) {
      // A collider can report several hits, for example several triangles of a mesh; the nearest
      // one stays. The closest fraction is left alone in this mode, so the ray keeps its full
      // length and reaches what lies behind.
      for (Found& f : *found)
        if (f.collider == cs) {
          if (r.m_hitFraction < f.fraction) f = {cs, r.m_hitFraction, n};
          return m_closestHitFraction;
        }
      found->push_back({cs, r.m_hitFraction, n});
      return m_closestHitFraction;
    }
    // Shortens the ray to this hit: Bullet then reports nearer hits only, so the last one stored
    // is the nearest.
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    best = {cs, r.m_hitFraction, n};
    return r.m_hitFraction;
  }
};

// The row is picked by the trigger flag and the column by the numeric value of EventType, so the
// order here must follow that enum.
const char* kEnterNames[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                 {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};

}  // namespace

bool ShapeKey::operator==(const ShapeKey& o) const {
  // The numbers are compared by their bytes, so a key holding a NaN still equals itself. Without
  // that, a collider with a NaN field would try to rebuild its shape at each push.
  return kind == o.kind && hull == o.hull && mesh == o.mesh && std::memcmp(p, o.p, sizeof(p)) == 0;
}

// ---- module -------------------------------------------------------------------------------

Physics3DModule::Physics3DModule() {
  // Each part is handed to later ones as a raw pointer and must outlive the world, which is built
  // last.
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ =
      std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->getSolverInfo().m_numIterations = solverIterations();
  // Sleeping and static objects keep their boxes; the push refreshes the ones it moves.
  world_->setForceUpdateAllAabbs(false);
  // The filter needs its module before it is installed, because Bullet asks it about each new
  // overlapping pair.
  filter_.module = this;
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  // One 32-bit row per layer, with bit n set where the layer collides with layer n. Changes made
  // at run time go to this copy.
  matrix_ = Project::collisionMatrix3D();
  gravity_ = Project::gravity3D();
  world_->setGravity(Bt(gravity_));
  // The hook is a global of Bullet, not a member of the world. Bullet calls it for objects flagged
  // CF_CUSTOM_MATERIAL_CALLBACK, which both bodies and separate collider objects set.
  gContactAddedCallback = &ContactAdded;
}

// May follow an earlier OnShutdown: that one emptied the lists, so the second run finds nothing to
// do.
Physics3DModule::~Physics3DModule() { OnShutdown(); }

Physics3DModule* Physics3DModule::Get() {
  if (!Runtime::Exists()) return nullptr;
  return Runtime::Get().GetModule<Physics3DModule>();
}

void Physics3DModule::OnShutdown() {
  // Components that outlive the module must not reach freed state.
  for (auto& js : joints_) {
    // Constraints go first because they refer to the bodies. Next the collision objects and bodies
    // leave the world, and after that their memory is freed by clearing the lists.
    Unbuild(js.get());
    js->joint->state_ = nullptr;
  }
  joints_.clear();
  for (auto& cs : colliders_) {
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
  // The phases feed one another: the push sets the kinematic targets that Step moves to, Step
  // leaves the poses for WriteBack and the events for Dispatch, and Interpolate blends the poses
  // that WriteBack recorded.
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
  // A collision object carries either one collider's tag or a body's. With a body's tag the index
  // picks the child, so `children` must stay in the same order as the compound's shapes. An index
  // of -1 on a compound finds nothing.
  auto* tag = static_cast<const ObjectTag*>(o ? o->getUserPointer() : nullptr);
  if (!tag) return nullptr;
  if (tag->collider) return tag->collider;
  if (!tag->body) return nullptr;
  const auto& ch = tag->body->children;
  return childIndex >= 0 && childIndex < static_cast<int>(ch.size()) ? ch[childIndex] : nullptr;
}

const Collider* Physics3DModule::ColliderOf(const btCollisionObject* o, int childIndex) {
  ColliderState* cs = StateOf(o, childIndex);
  return cs ? cs->collider : nullptr;
}

BodyState* Physics3DModule::FindOwner(const Transform* t) const {
  // Starts at the object itself and climbs, so the nearest body wins. Rigidbodies not registered
  // here, or waiting to be destroyed, are passed over and the next one up can own the collider.
  for (; t; t = t->parent())
    for (auto& c : t->gameObject()->components())
      if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
        if (rb->state_ && !rb->IsPendingDestroy()) return rb->state_;
  return nullptr;
}

Rigidbody* Physics3DModule::AttachedBody(const Collider* c) const {
  // A registered collider answers from its recorded owner; an unregistered one is looked up
  // through the hierarchy.
  if (c->state_) return c->state_->owner ? c->state_->owner->rb : nullptr;
  BodyState* b = FindOwner(c->transform());
  return b ? b->rb : nullptr;
}

// A body's compound is one object in the broadphase, so its collisions are filtered by the body's
// layer even if a child collider sits on another one. Queries test each collider's own layer
// instead.
int Physics3DModule::LayerOf(const ObjectTag* t) const { return t->collider ? t->collider->layer : t->body->layer; }

bool Physics3DModule::Filter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
  auto* t0 = static_cast<const ObjectTag*>(o0->getUserPointer());
  auto* t1 = static_cast<const ObjectTag*>(o1->getUserPointer());
  // Objects without a tag are not this module's and pair with nothing.
  if (!t0 || !t1) return false;
  return module->PairAllowed(t0, t1);
}

bool Physics3DModule::PairAllowed(const ObjectTag* a, const ObjectTag* b) const {
  if (!LayersCollide(LayerOf(a), LayerOf(b))) return false;
  // Also keeps a body's own triggers from reporting the body that carries them.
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
  // Shifted as unsigned so that a negative mask such as -1 brings in no sign bits. The mask ~4 has
  // bit 2 clear, so a collider on layer 2 is refused.
  if (((static_cast<uint32_t>(mask) >> cs->layer) & 1u) == 0) return false;
  const Collider* c = cs->collider;
  return !c->IsPendingDestroy() && c->enabled() && cs->where != ColliderState::Where::Nowhere;
}

btTransform Physics3DModule::ShapeWorld(const ColliderState* cs) const {
  // A compound child has no object of its own; its place is the body's pose times its pose in the
  // body frame.
  if (cs->where == ColliderState::Where::Compound) return cs->owner->body->getWorldTransform() * cs->bodyLocal;
  if (cs->object) return cs->object->getWorldTransform();
  return btTransform::getIdentity();
}

bool Physics3DModule::ContainsPoint(const ColliderState* cs, const btVector3& p) const {
  // Inside and outside are defined here for convex shapes alone, so a triangle mesh never contains
  // a point. A point exactly on the surface has distance 0 and counts as outside.
  if (!cs->shape || !cs->shape->isConvex()) return false;
  btGjkEpaSolver2::sResults res;
  btScalar d =
      btGjkEpaSolver2::SignedDistance(p, 0, static_cast<const btConvexShape*>(cs->shape.get()), ShapeWorld(cs), res);
  return d < 0;
}

// ---- bodies -------------------------------------------------------------------------------

btTransform Physics3DModule::ObjectPose(const BodyState* s) const {
  // The rule behind the pose code: body world pose = object pose * offset, where offset holds the
  // centre of mass and the principal axes. Dividing it out gives the pose to write to the
  // transform.
  return s->body->getWorldTransform() * s->offset.inverse();
}

void Physics3DModule::AddBody(Rigidbody* rb) {
  if (rb->state_) return;
  auto owned = std::make_unique<BodyState>();
  BodyState* s = owned.get();
  s->module = this;
  s->rb = rb;
  s->id = rb->GetInstanceID();
  s->tag.body = s;
  s->kinematic = rb->isKinematic_;
  s->layer = rb->gameObject()->layer();
  s->compound = std::make_unique<btCompoundShape>();
  Transform* t = rb->transform();
  btTransform pose = ObjectWorldPose(t);
  // The inertia given here is a placeholder; ComputeMass sets the real one once the body has its
  // shapes. The body also starts on the object's own pose and is shifted to the centre of mass
  // then.
  btRigidBody::btRigidBodyConstructionInfo info(rb->mass_, nullptr, s->compound.get(), btVector3(1, 1, 1));
  info.m_startWorldTransform = pose;
  info.m_friction = 0.6f;
  info.m_linearSleepingThreshold = 0.1f;
  info.m_angularSleepingThreshold = 0.1f;
  s->body = std::make_unique<btRigidBody>(info);
  s->body->setUserPointer(&s->tag);
  // Gravity is set per body; gyroscopic terms are off so rotation freezes stay exact.
  s->body->setFlags(BT_DISABLE_WORLD_GRAVITY);
  s->prevPose = s->currPose = pose;
  s->kinematicFrom = s->kinematicTarget = pose;
  s->stamp = t->changeStamp();
  s->depth = Depth(t);
  // Must be set before the collider loop below, because FindOwner recognises a body by this
  // pointer.
  rb->state_ = s;
  bodies_.push_back(std::move(owned));
  writeOrderDirty_ = true;
  AddBodyToWorld(s);
  // Follows AddBodyToWorld, which sets the factors from the constraints, so frozen axes start at
  // zero. The values are those RemoveBody saved when the body last left, or those set on the
  // component.
  s->body->setLinearVelocity(Bt(rb->velocity_) * s->body->getLinearFactor());
  s->body->setAngularVelocity(Bt(rb->angularVelocity_) * s->body->getAngularFactor());

  // Colliders of the subtree that now belong to this body move over to it.
  for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>()) {
    ColliderState* cs = c->state_;
    // A collider further down may belong to a nearer body and then stays with it.
    if (!cs || cs->owner == s) continue;
    if (FindOwner(c->transform()) != s) continue;
    Detach(cs);
    Attach(cs);
  }
  FlushBody(s);
  BuildWaitingJoints();
}

void Physics3DModule::AddBodyToWorld(BodyState* s) {
  btRigidBody* b = s->body.get();
  // The flag makes Bullet call ContactAdded for this body's contacts. The kinematic and static
  // bits are cleared first because the body may return here after a change of kind.
  int flags = b->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (s->kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b->setCollisionFlags(flags);
  if (s->kinematic)
    b->setMassProps(0, btVector3(0, 0, 0));
  else
    b->setMassProps(s->rb->mass_, s->inertia);
  b->updateInertiaTensor();
  world_->addRigidBody(b);
  // Set after adding, since adding can change the activation state. Bullet derives a kinematic
  // body's velocity from its motion only while it is not asleep, so it is kept awake; a dynamic
  // body starts awake with a fresh sleep timer.
  if (s->kinematic) {
    b->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    b->forceActivationState(ACTIVE_TAG);
    b->setDeactivationTime(0);
  }
  UpdateGravity(s);
  UpdateFactors(s);
}

void Physics3DModule::RemoveBodyFromWorld(BodyState* s) { world_->removeRigidBody(s->body.get()); }

void Physics3DModule::RemoveBody(Rigidbody* rb) {
  BodyState* s = rb->state_;
  if (!s) return;
  // Saved on the component while the body exists, so that AddBody can give the same motion back.
  rb->velocity_ = Eng(s->body->getLinearVelocity());
  rb->angularVelocity_ = Eng(s->body->getAngularVelocity());
  UnbuildJointsOf(s);
  // Its colliders go back to the next body up, or become static; inactive and dying ones wait
  // for their own removal.
  std::vector<ColliderState*> mine = s->shapes;
  // A copy, because Detach removes entries from both lists as it goes.
  mine.insert(mine.end(), s->triggers.begin(), s->triggers.end());
  for (ColliderState* cs : mine) Detach(cs);
  // Cleared before any Attach, so that FindOwner passes this body over and finds the next one up.
  rb->state_ = nullptr;
  RemoveBodyFromWorld(s);
  for (ColliderState* cs : mine) {
    const Collider* c = cs->collider;
    if (c->gameObject()->activeInHierarchy() && !c->IsPendingDestroy() && c->enabled()) Attach(cs);
  }
  DestroyBodyState(s);
}

void Physics3DModule::DestroyBodyState(BodyState* s) {
  writeOrderDirty_ = true;
  // The ordered list holds raw pointers, so the body leaves it before its state is freed.
  writeOrder_.erase(std::remove(writeOrder_.begin(), writeOrder_.end(), s), writeOrder_.end());
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i].get() == s) {
      bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void Physics3DModule::SetKinematic(BodyState* s, bool on) {
  if (s->kinematic == on) return;
  btRigidBody* b = s->body.get();
  // Read before the change, so a body released from kinematic control goes on with the motion it
  // had.
  btVector3 v = b->getLinearVelocity(), w = b->getAngularVelocity();
  RemoveBodyFromWorld(s);
  s->kinematic = on;
  // Makes the two poses equal, so no leftover difference is read as kinematic motion in the next
  // step.
  b->setInterpolationWorldTransform(b->getWorldTransform());
  AddBodyToWorld(s);
  if (!on) {
    b->setLinearVelocity(v * b->getLinearFactor());
    b->setAngularVelocity(w * b->getAngularFactor());
  }
  // prevPose and currPose are poses of the object, while the kinematic pair are poses of the body
  // frame. Resetting both keeps interpolation and the next kinematic step from starting at an old
  // place.
  s->prevPose = s->currPose = ObjectPose(s);
  s->kinematicFrom = s->kinematicTarget = b->getWorldTransform();
  writeOrderDirty_ = true;
}

void Physics3DModule::UpdateGravity(BodyState* s) {
  // Bodies carry BT_DISABLE_WORLD_GRAVITY, so the world's own gravity does not reach them and each
  // change of useGravity, kinematic state or gravity has to come through here.
  bool on = s->rb->useGravity_ && !s->kinematic;
  s->body->setGravity(on ? Bt(gravity_) : btVector3(0, 0, 0));
}

void Physics3DModule::UpdateFactors(BodyState* s) {
  RigidbodyConstraints c = s->rb->constraints_;
  // A factor of 0 removes an axis and 1 leaves it free. Bullet applies these along world axes.
  auto f = [&](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
  btVector3 lin(f(RigidbodyConstraints::FreezePositionX), f(RigidbodyConstraints::FreezePositionY),
                f(RigidbodyConstraints::FreezePositionZ));
  btVector3 ang(f(RigidbodyConstraints::FreezeRotationX), f(RigidbodyConstraints::FreezeRotationY),
                f(RigidbodyConstraints::FreezeRotationZ));
  btRigidBody* b = s->body.get();
  b->setLinearFactor(lin);
  b->setAngularFactor(ang);
  // The factors limit later changes only, so motion already present on a newly frozen axis is
  // removed here.
  b->setLinearVelocity(b->getLinearVelocity() * lin);
  b->setAngularVelocity(b->getAngularVelocity() * ang);
}

void Physics3DModule::SetGravity(const Vector3& g) {
  if (!Finite(g)) {
    Log::Warning("Physics.gravity: ignored a non-finite value");
    return;
  }
  gravity_ = g;
  world_->setGravity(Bt(g));
  for (auto& s : bodies_) UpdateGravity(s.get());
}

void Physics3DModule::RebuildCompound(BodyState* s) {
  // Emptied from the end and refilled from `shapes`. `children` is filled in the same pass,
  // skipping colliders without a shape, so that its indices match the compound's.
  btCompoundShape* cp = s->compound.get();
  while (cp->getNumChildShapes() > 0) cp->removeChildShapeByIndex(cp->getNumChildShapes() - 1);
  s->children.clear();
  for (ColliderState* cs : s->shapes) {
    if (!cs->shape) continue;
    // `local` is relative to the object and `bodyLocal` to the body frame, so the offset is
    // divided out.
    cs->bodyLocal = s->offset.inverse() * cs->local;
    cp->addChildShape(cs->bodyLocal, cs->shape.get());
    s->children.push_back(cs);
  }
  cp->recalculateLocalAabb();
  if (s->body->getBroadphaseHandle()) world_->updateSingleAabb(s->body.get());
  s->shapesDirty = false;
  s->posesDirty = false;
  // The mass data now belongs to the old set of shapes. ComputeMass may move the offset and then
  // adjusts the child poses itself.
  s->massDirty = true;
}

void Physics3DModule::ComputeMass(BodyState* s) {
  Rigidbody* rb = s->rb;
  const float m = rb->mass_;
  float totalV = 0;
  btVector3 weighted(0, 0, 0);
  // Mass is shared out by volume, as if of one density. With volumes 1 and 3 and centroids at x =
  // 0 and x = 4, the centre of mass is at x = 3.
  for (ColliderState* cs : s->children) {
    totalV += cs->volume;
    weighted += (cs->local * cs->centroid) * cs->volume;
  }
  btVector3 com = totalV > 0 ? weighted / totalV : btVector3(0, 0, 0);
  // An explicit centre replaces the computed one; the inertia below is then taken about that
  // point.
  if (rb->centerOfMass_.explicitlySet) com = Bt(rb->centerOfMass_.value);
  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  if (totalV > 0) {
    for (ColliderState* cs : s->children) {
      // This shape's part of the mass: with 8 kg over volumes 1 and 3 the shapes get 2 kg and 6
      // kg.
      float mi = m * cs->volume / totalV;
      btMatrix3x3 r = cs->local.getBasis();
      btMatrix3x3 local(cs->unitInertia.x() * mi, 0, 0, 0, cs->unitInertia.y() * mi, 0, 0, 0, cs->unitInertia.z() * mi);
      btMatrix3x3 rotated = r * local * r.transpose();
      btVector3 d = cs->local * cs->centroid - com;
      float d2 = d.length2();
      // Parallel-axis term, |d|² times the identity minus d dᵀ. Shapes of 2 kg at d = (-3,0,0) and
      // 6 kg at d = (1,0,0) add 18 and 6, so 24 about y and z and nothing about x.
      btMatrix3x3 shift(d2 - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(), d2 - d.y() * d.y(),
                        -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(), d2 - d.z() * d.z());
      for (int i = 0; i < 3; ++i) {
        tensor[i] += rotated[i];
        tensor[i] += shift[i] * mi;
      }
    }
  } else {
    // No shapes: the inertia of a one-metre cube of the body's mass.
    float k = m / 6.0f;
    tensor = btMatrix3x3(k, 0, 0, 0, k, 0, 0, 0, k);
  }
  btMatrix3x3 principal;
  principal.setIdentity();
  // Bullet stores inertia as three numbers along the body's axes, so the body frame is turned to
  // the tensor's principal axes. `principal` receives that rotation and becomes part of the
  // offset.
  tensor.diagonalize(principal, btScalar(0.00001), 20);
  // Keeps each moment above zero; Bullet treats a zero moment as an axis that cannot be turned.
  const float floor = std::max(1e-6f, m * 1e-6f);
  btVector3 inertia(std::max(tensor[0][0], floor), std::max(tensor[1][1], floor), std::max(tensor[2][2], floor));

  btTransform oldOffset = s->offset;
  btTransform newOffset(principal, com);
  btRigidBody* b = s->body.get();
  // Differences within tolerance keep the old offset, which avoids moving the frame, the children
  // and the joints for rounding noise.
  if (!SamePose(oldOffset, newOffset)) {
    // The object stays where it is; the body frame moves inside it.
    btTransform objectPose = b->getWorldTransform() * oldOffset.inverse();
    btTransform oldWorld = b->getWorldTransform();
    btTransform newWorld = objectPose * newOffset;
    btVector3 shift = newWorld.getOrigin() - oldWorld.getOrigin();
    // Bullet's linear velocity is that of the body origin. A new origin on a spinning body moves
    // at v + w x shift, so the object's motion stays the same.
    b->setLinearVelocity(b->getLinearVelocity() + b->getAngularVelocity().cross(shift));
    b->setWorldTransform(newWorld);
    // The interpolation pose and the kinematic poses are stored in the body frame too. Each is
    // taken back to the object and then into the new frame; left as they were, the change of frame
    // would look like movement.
    b->setInterpolationWorldTransform(b->getInterpolationWorldTransform() * oldOffset.inverse() * newOffset);
    s->kinematicFrom = s->kinematicFrom * oldOffset.inverse() * newOffset;
    s->kinematicTarget = s->kinematicTarget * oldOffset.inverse() * newOffset;
    s->offset = newOffset;
    // The children are moved the opposite way inside the frame, so they stay put in the world.
    // Passing false puts off the bounds, which are recalculated once after the loop.
    for (size_t i = 0; i < s->children.size(); ++i) {
      ColliderState* cs = s->children[i];
      cs->bodyLocal = newOffset.inverse() * cs->local;
      s->compound->updateChildTransform(static_cast<int>(i), cs->bodyLocal, false);
    }
    s->compound->recalculateLocalAabb();
    for (ColliderState* cs : s->triggers) cs->bodyLocal = newOffset.inverse() * cs->local;
    // Joint frames are given to Bullet relative to the body frame, so joints on either side of
    // this body need new ones.
    for (auto& js : joints_)
      if (js->constraint && (js->own == s || js->connected == s)) UpdateJointFrames(js.get());
    if (b->getBroadphaseHandle()) world_->updateSingleAabb(b);
  }
  // Remembered for AddBodyToWorld, which sets the mass again whenever the body re-enters the
  // world.
  s->inertia = inertia;
  if (s->kinematic)
    b->setMassProps(0, btVector3(0, 0, 0));
  else
    b->setMassProps(m, inertia);
  b->updateInertiaTensor();
  UpdateGravity(s);
  s->massDirty = false;
}

void Physics3DModule::FlushBody(BodyState* s) {
  // The order matters: a rebuild also settles the poses and marks the mass, and moved poses mark
  // the mass, so ComputeMass comes last and runs once for all of them.
  if (s->shapesDirty) RebuildCompound(s);
  if (s->posesDirty) {
    for (size_t i = 0; i < s->children.size(); ++i) {
      ColliderState* cs = s->children[i];
      cs->bodyLocal = s->offset.inverse() * cs->local;
      s->compound->updateChildTransform(static_cast<int>(i), cs->bodyLocal, false);
    }
    s->compound->recalculateLocalAabb();
    if (s->body->getBroadphaseHandle()) world_->updateSingleAabb(s->body.get());
    s->posesDirty = false;
    s->massDirty = true;
  }
  if (s->massDirty) ComputeMass(s);
}

btTransform Physics3DModule::CurrentObjectPose(const BodyState* s) const {
  // A transform moved by code since the last step is ahead of the body until the next push.
  const Transform* t = s->rb->transform();
  if (t->changeStamp() != s->stamp) return ObjectWorldPose(t);
  return ObjectPose(s);
}

Vector3 Physics3DModule::WorldCenterOfMass(BodyState* s) {
  FlushBody(s);
  // The body pose can lag behind a transform that code has just moved, so the result is built from
  // the current object pose and the flushed offset.
  return Eng((CurrentObjectPose(s) * s->offset).getOrigin());
}

Vector3 Physics3DModule::ApplyInverseInertia(BodyState* s, const Vector3& v) {
  FlushBody(s);
  const btRigidBody* b = s->body.get();
  // A kinematic body does not answer to torque. Otherwise the vector is turned into the principal
  // axes, scaled there by the inverse moments and turned back. Frozen axes are not removed here.
  if (s->kinematic) return Vector3();
  const btMatrix3x3 r = (CurrentObjectPose(s) * s->offset).getBasis();
  btVector3 local = r.transpose() * Bt(v);
  btVector3 inv = b->getInvInertiaDiagLocal();
  return Eng(r * (local * inv));
}

void Physics3DModule::SetBodyFromObject(BodyState* s, bool teleport) {
  btTransform objectPose = ObjectWorldPose(s->rb->transform());
  btTransform w = objectPose * s->offset;
  btRigidBody* b = s->body.get();
  b->setWorldTransform(w);
  // A teleport wakes the body and resets both blend poses, so interpolation does not sweep across
  // the jump; the velocity is kept. Kinematic bodies pass false, because the push sets their
  // interpolation pose to express motion.
  if (teleport) {
    b->setInterpolationWorldTransform(w);
    b->activate(true);
    s->prevPose = s->currPose = objectPose;
  }
  world_->updateSingleAabb(b);
  for (ColliderState* cs : s->triggers) PlaceOwnObject(cs);
}

void Physics3DModule::RecordStamps(BodyState* s) {
  // Writing the body's pose also changes the stamps of the objects below it. Taking them all as
  // seen keeps the next push from reading the module's own write as a move made by code.
  s->stamp = s->rb->transform()->changeStamp();
  for (ColliderState* cs : s->shapes) cs->stamp = cs->collider->transform()->changeStamp();
  for (ColliderState* cs : s->triggers) cs->stamp = cs->collider->transform()->changeStamp();
}

// ---- colliders ----------------------------------------------------------------------------

ShapeKey Physics3DModule::MakeKey(const Collider* c, const Vector3& scale, bool hull) const {
  ShapeKey k;
  k.kind = static_cast<int>(c->kind());
  k.hull = hull;
  // Sizes use the absolute scale and the centre uses the signed one, so a mirrored object mirrors
  // the centre without a negative size. Centre (1,0,0) and size (2,2,2) at scale (-3,1,1) give
  // centre x = -3 and size x = 6.
  Vector3 s = Abs(scale);
  auto setCenter = [&](const Vector3& center) {
    Vector3 sc = Vector3::Scale(center, scale);
    k.p[0] = sc.x;
    k.p[1] = sc.y;
    k.p[2] = sc.z;
  };
  switch (c->kind()) {
    case Collider::Kind::Box: {
      auto* b = static_cast<const BoxCollider*>(c);
      setCenter(b->center());
      Vector3 size = Vector3::Scale(Abs(b->size()), s);
      k.p[3] = size.x;
      k.p[4] = size.y;
      k.p[5] = size.z;
      break;
    }
    case Collider::Kind::Sphere: {
      auto* sp = static_cast<const SphereCollider*>(c);
      setCenter(sp->center());
      // A sphere cannot be stretched, so the largest axis scale applies.
      k.p[3] = sp->radius() * std::max(s.x, std::max(s.y, s.z));
      break;
    }
    case Collider::Kind::Capsule: {
      auto* cap = static_cast<const CapsuleCollider*>(c);
      setCenter(cap->center());
      int dir = cap->direction();
      // The height follows the scale along the capsule's axis and the radius the larger of the
      // other two. For direction 1, scale (2,3,1), radius 0.5 and height 2, the key gets radius 1
      // and height 6. Directions other than 0 and 2 are scaled as y here; RebuildShape refuses
      // those outside 0..2.
      float axisScale = dir == 0 ? s.x : (dir == 2 ? s.z : s.y);
      float other = dir == 0 ? std::max(s.y, s.z) : (dir == 2 ? std::max(s.x, s.y) : std::max(s.x, s.z));
      k.p[3] = cap->radius() * other;
      k.p[4] = cap->height() * axisScale;
      k.p[5] = static_cast<float>(dir);
      break;
    }
    case Collider::Kind::Mesh: {
      auto* mc = static_cast<const MeshCollider*>(c);
      // The signed scale is built into the vertices, so a mesh has no centre. The revision stands
      // for the vertex and triangle data, which are not compared.
      k.p[3] = scale.x;
      k.p[4] = scale.y;
      k.p[5] = scale.z;
      k.mesh = mc->meshRevision();
      break;
    }
    case Collider::Kind::Wheel:
      break;
  }
  return k;
}

ShapeKey Physics3DModule::DesiredKey(const ColliderState* cs) const {
  const Collider* c = cs->collider;
  // Only static colliders keep a triangle mesh; bodies collide with its convex hull.
  bool hull =
      c->kind() == Collider::Kind::Mesh && (static_cast<const MeshCollider*>(c)->convex() || cs->owner != nullptr);
  // The hull choice is part of the key, so a mesh that gains or loses a body gets a new key and is
  // rebuilt in the other form.
  return MakeKey(c, cs->scale, hull);
}

bool Physics3DModule::RebuildShape(ColliderState* cs) {
  const Collider* c = cs->collider;
  ShapeKey key = DesiredKey(cs);
  bool hull = key.hull;
  // The result tells whether the collider has a usable shape, not whether it changed. Here the
  // wanted shape is the one already built.
  if (cs->shape && key == cs->key) return true;
  // A key that was tried before is not tried again, so a degenerate collider costs one build and
  // not one per push.
  if (key == cs->triedKey) return cs->shape != nullptr;
  // Stored before the kind is overwritten below, so that the next DesiredKey still matches it.
  cs->triedKey = key;
  // A NaN or infinity switches to a kind that no case handles, which ends as a degenerate shape.
  for (float v : key.p)
    if (!std::isfinite(v)) key.kind = -2;

  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<MeshData> mesh;
  float volume = 0;
  btVector3 unit(0, 0, 0), centroid(0, 0, 0);
  auto boxMass = [&](const btVector3& h) {
    // Takes half extents. A box of half extents (1,1,1) has volume 8 and 2/3 as its inertia per
    // kilogram about each axis; ComputeMass multiplies by the shape's share of the mass.
    volume = 8 * h.x() * h.y() * h.z();
    unit = btVector3((h.y() * h.y() + h.z() * h.z()) / 3, (h.x() * h.x() + h.z() * h.z()) / 3,
                     (h.x() * h.x() + h.y() * h.y()) / 3);
  };
  switch (key.kind) {
    case static_cast<int>(Collider::Kind::Box): {
      btVector3 half(key.p[3] * 0.5f, key.p[4] * 0.5f, key.p[5] * 0.5f);
      // One side above zero is enough, so a flat box is still accepted.
      if (half.x() > 0 || half.y() > 0 || half.z() > 0) {
        auto box = std::make_unique<btBoxShape>(half);
        boxMass(box->getHalfExtentsWithMargin());
        shape = std::move(box);
      }
      break;
    }
    case static_cast<int>(Collider::Kind::Sphere): {
      float r = key.p[3];
      if (r > 0) {
        shape = std::make_unique<btSphereShape>(r);
        volume = 4.0f / 3.0f * Mathf::PI * r * r * r;
        unit = btVector3(0.4f * r * r, 0.4f * r * r, 0.4f * r * r);
      }
      break;
    }
    case static_cast<int>(Collider::Kind::Capsule): {
      float r = key.p[3];
      int dir = static_cast<int>(key.p[5]);
      if (r > 0 && dir >= 0 && dir <= 2) {
        // The key holds the full height, while Bullet wants the distance between the two cap
        // centres. Radius 0.5 and height 2 give 1; a height below the diameter gives 0, which is a
        // sphere.
        float h = std::max(0.0f, key.p[4] - 2 * r);
        if (dir == 0)
          shape = std::make_unique<btCapsuleShapeX>(r, h);
        else if (dir == 2)
          shape = std::make_unique<btCapsuleShapeZ>(r, h);
        else
          shape = std::make_unique<btCapsuleShape>(r, h);
        // The cylinder and the two half-sphere caps are weighted by volume. Across the axis the
        // caps add terms for their distance from the middle. With h = 0 both moments come to 0.4
        // r², as for a sphere.
        float vc = Mathf::PI * r * r * h, vh = 4.0f / 3.0f * Mathf::PI * r * r * r;
        volume = vc + vh;
        float fc = vc / volume, fh = vh / volume;
        float axial = fc * r * r / 2 + fh * 0.4f * r * r;
        float perp = fc * (h * h / 12 + r * r / 4) + fh * (0.4f * r * r + h * h / 4 + 3 * h * r / 8);
        unit = btVector3(perp, perp, perp);
        unit[dir] = axial;
      }
      break;
    }
    case static_cast<int>(Collider::Kind::Mesh): {
      auto* mc = static_cast<const MeshCollider*>(c);
      const auto& verts = mc->vertices();
      const auto& tris = mc->triangles();
      // Checked in full before any vertex is used: at least one triangle, whole triples, finite
      // vertices and indices inside the vertex list. A failed check leaves the shape empty and is
      // handled below.
      bool ok = verts.size() >= 3 && tris.size() >= 3 && tris.size() % 3 == 0;
      for (const Vector3& v : verts) ok = ok && Finite(v);
      for (uint32_t i : tris) ok = ok && i < verts.size();
      if (!ok) break;
      btVector3 sc(key.p[3], key.p[4], key.p[5]);
      if (hull) {
        // Scaled copies, since the hull computer reads plain points with a stride and the scale is
        // built into the result.
        std::vector<btVector3> pts;
        pts.reserve(verts.size());
        for (const Vector3& v : verts) pts.push_back(Bt(v) * sc);
        btConvexHullComputer hc;
        hc.compute(&pts[0].x(), sizeof(btVector3), static_cast<int>(pts.size()), 0, 0);
        if (hc.vertices.size() < 3) break;
        auto h = std::make_unique<btConvexHullShape>();
        for (int i = 0; i < hc.vertices.size(); ++i) h->addPoint(hc.vertices[i], false);
        h->recalcLocalAabb();
        h->setMargin(kHullMargin);
        btVector3 mn, mx;
        h->getAabb(btTransform::getIdentity(), mn, mx);
        // Volume, inertia and centroid come from the hull's bounding box, not from the hull
        // itself.
        centroid = (mn + mx) * 0.5f;
        boxMass((mx - mn) * 0.5f);
        shape = std::move(h);
      } else {
        // Bullet reads these arrays in place, so they are kept in MeshData on the collider for as
        // long as the shape uses them. Volume stays 0, as a triangle mesh is used just for
        // colliders without a body.
        mesh = std::make_unique<MeshData>();
        mesh->vertices.reserve(verts.size());
        for (const Vector3& v : verts) mesh->vertices.push_back(Bt(v) * sc);
        mesh->indices.assign(tris.begin(), tris.end());
        mesh->array = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(mesh->indices.size() / 3), mesh->indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(mesh->vertices.size()), mesh->vertices[0].m_floats, static_cast<int>(sizeof(btVector3)));
        shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);
      }
      break;
    }
    default:
      break;
  }
  // A mesh collider whose data has not been set yet is no mistake, so it raises no warning.
  bool notGivenYet = c->kind() == Collider::Kind::Mesh && static_cast<const MeshCollider*>(c)->vertices().empty() &&
                     static_cast<const MeshCollider*>(c)->triangles().empty();
  if (!shape) {
    if (!cs->warnedDegenerate && !notGivenYet) {
      Log::Warning(cs->shape ? "collider shape is degenerate; keeping its last valid form"
                             : "collider shape is degenerate; it takes no part in physics until fixed",
                   c);
      cs->warnedDegenerate = true;
    }
    // With an older valid shape the collider stays in use in that form; otherwise it has none and
    // Attach leaves it out of the world.
    return cs->shape != nullptr;
  }
  shape->setUserPointer(cs);
  // The old shape stays alive until the caller has replaced every reference to it.
  cs->shape.swap(shape);
  cs->mesh.swap(mesh);
  cs->key = key;
  cs->volume = volume;
  cs->unitInertia = unit;
  cs->centroid = centroid;
  Vector3 sc = Vector3(key.p[0], key.p[1], key.p[2]);
  // For the primitive kinds the scaled centre becomes an offset from the object; a mesh carries
  // everything in its vertices and has none.
  cs->shapeLocal =
      btTransform(btQuaternion::getIdentity(), c->kind() == Collider::Kind::Mesh ? btVector3(0, 0, 0) : Bt(sc));
  return true;
}

void Physics3DModule::UpdateLocalPose(ColliderState* cs) {
  Transform* t = cs->collider->transform();
  btTransform objectPose = ObjectWorldPose(t);
  if (cs->owner) {
    // Relative to the owner's object and not its body frame, so it stays valid when the centre of
    // mass moves. Both poses come from transforms. Without an owner the result is a world pose.
    btTransform ownerPose = ObjectWorldPose(cs->owner->rb->transform());
    cs->local = ownerPose.inverse() * objectPose * cs->shapeLocal;
  } else {
    cs->local = objectPose * cs->shapeLocal;
  }
}

void Physics3DModule::PlaceOwnObject(ColliderState* cs) {
  if (!cs->object) return;
  // Serves triggers on a body, which follow the body's Bullet pose, and colliders without a body,
  // whose `local` is already in world space.
  btTransform w = cs->owner ? cs->owner->body->getWorldTransform() * cs->bodyLocal : cs->local;
  cs->object->setWorldTransform(w);
  cs->object->setInterpolationWorldTransform(w);
  if (cs->object->getBroadphaseHandle()) world_->updateSingleAabb(cs->object.get());
}

void Physics3DModule::AddCollider(Collider* c) {
  // Wheels have no shape in the world; they are held in their own list and work by ray casts.
  if (c->state_ || c->kind() == Collider::Kind::Wheel) return;
  auto owned = std::make_unique<ColliderState>();
  ColliderState* cs = owned.get();
  cs->collider = c;
  cs->id = c->GetInstanceID();
  c->state_ = cs;
  colliders_.push_back(std::move(owned));
  Attach(cs);
}

void Physics3DModule::Attach(ColliderState* cs) {
  Collider* c = cs->collider;
  Transform* t = c->transform();
  // Expects a detached collider and reads its state afresh: owner, layer, trigger flag, stamp and
  // scale. The owner comes before RebuildShape because it decides between a mesh's hull and its
  // triangles.
  cs->owner = FindOwner(t);
  cs->layer = c->gameObject()->layer();
  cs->trigger = c->isTrigger();
  cs->stamp = t->changeStamp();
  cs->scale = t->lossyScale();
  cs->tag = ObjectTag{cs->owner, cs};
  RebuildShape(cs);
  cs->where = ColliderState::Where::Nowhere;
  if (!cs->shape) return;  // degenerate from the start: waits for a valid form
  UpdateLocalPose(cs);
  BodyState* o = cs->owner;
  if (o && !cs->trigger) {
    // Only queued here: the compound is filled when the body is next flushed, so several colliders
    // added together cost one rebuild.
    o->shapes.push_back(cs);
    o->shapesDirty = true;
    cs->where = ColliderState::Where::Compound;
    return;
  }
  cs->object = std::make_unique<btCollisionObject>();
  btCollisionObject* obj = cs->object.get();
  obj->setCollisionShape(cs->shape.get());
  obj->setUserPointer(&cs->tag);
  int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // Contacts with a trigger are still found and reported, but the solver applies no force for
  // them.
  if (cs->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  // A trigger riding on a body moves with it; anything else without a body is static.
  flags |= o ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  obj->setCollisionFlags(flags);
  if (o) {
    // Needed before the world pose just below, which is the body's pose times this one.
    cs->bodyLocal = o->offset.inverse() * cs->local;
    o->triggers.push_back(cs);
  }
  btTransform w = o ? o->body->getWorldTransform() * cs->bodyLocal : cs->local;
  obj->setWorldTransform(w);
  obj->setInterpolationWorldTransform(w);
  world_->addCollisionObject(obj);
  // A trigger on a body stays active so that its overlaps keep being updated, while a static
  // collider rests and leaves waking to its partners.
  obj->forceActivationState(o ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  cs->where = ColliderState::Where::OwnObject;
}

void Physics3DModule::Detach(ColliderState* cs) {
  BodyState* o = cs->owner;
  if (cs->where == ColliderState::Where::Compound && o) {
    o->shapes.erase(std::remove(o->shapes.begin(), o->shapes.end(), cs), o->shapes.end());
    // The compound must not keep a pointer to a shape that may go next.
    RebuildCompound(o);
  } else if (cs->where == ColliderState::Where::OwnObject) {
    // The object leaves the world before it is freed, as the world holds a raw pointer to it.
    world_->removeCollisionObject(cs->object.get());
    cs->object.reset();
    if (o) o->triggers.erase(std::remove(o->triggers.begin(), o->triggers.end(), cs), o->triggers.end());
  }
  // Leaves the collider registered but in no compound and no object, which is the state Attach
  // expects.
  cs->where = ColliderState::Where::Nowhere;
  cs->owner = nullptr;
  cs->tag = ObjectTag{nullptr, cs};
}

void Physics3DModule::Reattach(ColliderState* cs) {
  // Detach comes first because Attach may replace the shape; by then neither a compound nor a
  // collision object points at the old one.
  Detach(cs);
  Attach(cs);
}

void Physics3DModule::RemoveCollider(Collider* c) {
  ColliderState* cs = c->state_;
  if (!cs) return;
  // Runs before Detach because the exit events name the owner bodies, which Detach clears.
  PurgePairs(cs);
  Detach(cs);
  c->state_ = nullptr;
  // Ends this registration: events queued with the old number no longer match if the same collider
  // is enabled again.
  ++c->generation_;
  DestroyColliderState(cs);
}

void Physics3DModule::DestroyColliderState(ColliderState* cs) {
  for (size_t i = 0; i < colliders_.size(); ++i)
    if (colliders_[i].get() == cs) {
      colliders_.erase(colliders_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

Bounds Physics3DModule::ColliderBounds(const Collider* c) {
  ColliderState* cs = c->state_;
  // With no shape the result is an empty box at the object's position.
  if (!cs || !cs->shape) return Bounds(c->transform()->position(), Vector3());
  btVector3 mn, mx;
  // Uses the transform and not the Bullet pose, so a move made by code shows up before the next
  // push.
  cs->shape->getAabb(ObjectWorldPose(c->transform()) * cs->shapeLocal, mn, mx);
  Bounds b;
  b.SetMinMax(Eng(mn), Eng(mx));
  return b;
}

// ---- joints -------------------------------------------------------------------------------

void Physics3DModule::AddJoint(Joint* j) {
  if (j->state_) return;
  auto owned = std::make_unique<JointState>();
  JointState* js = owned.get();
  js->joint = j;
  j->state_ = js;
  joints_.push_back(std::move(owned));
  // If a body is missing the joint simply stays in the list; AddBody and each push before a step
  // try again.
  TryBuild(js);
}

void Physics3DModule::RemoveJoint(Joint* j) {
  JointState* js = j->state_;
  if (!js) return;
  Unbuild(js);
  j->state_ = nullptr;
  for (size_t i = 0; i < joints_.size(); ++i)
    if (joints_[i].get() == js) {
      joints_.erase(joints_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void Physics3DModule::TryBuild(JointState* js) {
  Joint* j = js->joint;
  // Does nothing for a joint already built, so it can be called for any joint at any time. Most of
  // the exits below are silent because they are waiting states that end when the bodies arrive.
  if (js->constraint || j->IsPendingDestroy() || !j->gameObject()->activeInHierarchy()) return;
  Rigidbody* own = j->GetComponent<Rigidbody>();
  if (!own) {
    if (!js->warned) Log::Warning("a joint needs a Rigidbody on its own object; it does nothing until one is added", j);
    js->warned = true;
    return;
  }
  Rigidbody* conn = j->connectedBody_.Get();
  // A connected body that was set but is gone leaves the joint unbuilt; null means the world.
  if (!conn && j->connectedBody_.id() != 0) return;
  if (!own->state_ || own->IsPendingDestroy()) return;
  if (conn && (!conn->state_ || conn->IsPendingDestroy())) return;
  if (conn == own) {
    if (!js->warned) Log::Warning("a joint cannot connect a body to itself", j);
    js->warned = true;
    return;
  }
  BodyState* so = own->state_;
  BodyState* sc = conn ? conn->state_ : nullptr;
  // The offsets used for Bullet's frames must be up to date, so pending shape and mass changes are
  // settled first.
  FlushBody(so);
  if (sc) FlushBody(sc);

  Transform* ot = own->transform();
  Vector3 secondary(0, 1, 0);
  if (j->kind() == Joint::Kind::Configurable) secondary = static_cast<ConfigurableJoint*>(j)->secondaryAxis();
  // The joint's frame in the space of its own object. The anchor is multiplied by the object's
  // scale because Bullet poses hold no scale.
  js->frameOwn = btTransform(BasisFromAxes(j->axis_, secondary), Bt(Vector3::Scale(j->anchor_, ot->lossyScale())));
  btTransform worldFrame = ObjectWorldPose(ot) * js->frameOwn;
  if (sc) {
    Transform* ct = conn->transform();
    btTransform connPose = ObjectWorldPose(ct);
    Vector3 cs = ct->lossyScale();
    if (j->autoConfigureConnectedAnchor_) {
      // Takes the joint frame as it lies in the world now and expresses it in the connected
      // object, which makes the present pose the rest pose.
      js->frameConnected = connPose.inverse() * worldFrame;
      Vector3 o = Eng(js->frameConnected.getOrigin());
      // The stored anchor is in unscaled local units, so the scale is divided out: 3 m along an
      // axis of scale 2 reads back as 1.5. An axis of zero scale gives 0 instead of a division by
      // zero.
      auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
      j->connectedAnchor_ = Vector3(div(o.x, cs.x), div(o.y, cs.y), div(o.z, cs.z));
    } else {
      // Only the anchor is taken from the user. The orientation still comes from the present pose,
      // so the angles start at zero.
      js->frameConnected = btTransform(connPose.getBasis().transpose() * worldFrame.getBasis(),
                                       Bt(Vector3::Scale(j->connectedAnchor_, cs)));
    }
  } else {
    if (j->autoConfigureConnectedAnchor_) {
      js->frameConnected = worldFrame;
      j->connectedAnchor_ = Eng(worldFrame.getOrigin());
    } else {
      js->frameConnected = btTransform(worldFrame.getBasis(), Bt(j->connectedAnchor_));
    }
  }
  // Records what the joint was built from, after the automatic anchor has been written back;
  // JointChanged compares against these.
  js->anchor = j->anchor_;
  js->axis = j->axis_;
  js->secondaryAxis = secondary;
  js->connectedAnchor = j->connectedAnchor_;
  js->autoConfigure = j->autoConfigureConnectedAnchor_;
  js->enableCollision = j->enableCollision_;
  js->connectedHandle = j->connectedBody_;
  js->own = so;
  js->connected = sc;

  // Bullet's first body is the connected one (or the world), so its angles read as the own
  // body's motion relative to the connected body.
  btTransform frameB = so->offset.inverse() * js->frameOwn;
  if (sc) {
    btTransform frameA = sc->offset.inverse() * js->frameConnected;
    js->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*sc->body, *so->body, frameA, frameB, RO_XYZ);
  } else {
    js->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*so->body, frameB, RO_XYZ);
    // The one-body constructor derives the world side from the body's present pose, so an anchor
    // set by hand has to be put in afterwards.
    js->constraint->setFrames(js->frameConnected, frameB);
  }
  // Locked and limited axes correct most of their drift each step, so a carried body keeps to
  // its carrier.
  for (int axis = 0; axis < 6; ++axis) js->constraint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
  world_->addConstraint(js->constraint.get(), !j->enableCollision_);
  // The bodies may already be touching. Dropping what Bullet cached for the pair keeps the old
  // contacts from pushing them on.
  if (sc && !j->enableCollision_) CleanPair(so->body.get(), sc->body.get());
  // Comes after the bodies and the constraint are set, which it uses. Nothing has been applied
  // since the last unbuild, so the full set is sent.
  ApplyJointSettings(js);
  so->body->activate(true);
  if (sc) sc->body->activate(true);
  j->built_ = true;
}

void Physics3DModule::Unbuild(JointState* js) {
  if (!js->constraint) return;
  // Taken before the constraint is freed, since they are needed afterwards to restore the ignore
  // flags and wake the bodies.
  btRigidBody* a = &js->constraint->getRigidBodyA();
  btRigidBody* b = &js->constraint->getRigidBodyB();
  world_->removeConstraint(js->constraint.get());
  js->constraint.reset();
  js->own = js->connected = nullptr;
  js->soft.clear();
  js->applied.reset();
  js->joint->built_ = false;
  // Runs after this joint's constraint is gone, so that the joint does not count itself among the
  // ones still forbidding collisions.
  ReassertIgnores(a, b);
  a->activate(true);
  b->activate(true);
}

void Physics3DModule::ReassertIgnores(btRigidBody* a, btRigidBody* b) {
  // Removing one of two joints between the same bodies re-enables their collisions in Bullet.
  for (auto& other : joints_) {
    btGeneric6DofSpring2Constraint* c = other->constraint.get();
    if (!c || other->enableCollision) continue;
    btRigidBody* ca = &c->getRigidBodyA();
    btRigidBody* cb = &c->getRigidBodyB();
    if ((ca == a && cb == b) || (ca == b && cb == a)) {
      a->setIgnoreCollisionCheck(b, true);
      b->setIgnoreCollisionCheck(a, true);
    }
  }
}

void Physics3DModule::CleanPair(btRigidBody* a, btRigidBody* b) {
  // A body outside the broadphase has no cached pairs.
  if (!a->getBroadphaseHandle() || !b->getBroadphaseHandle()) return;
  btOverlappingPairCache* cache = world_->getPairCache();
  if (btBroadphasePair* pair = cache->findPair(a->getBroadphaseHandle(), b->getBroadphaseHandle()))
    cache->cleanOverlappingPair(*pair, dispatcher_.get());
}

void Physics3DModule::UnbuildJointsOf(BodyState* s) {
  for (auto& js : joints_)
    if (js->constraint && (js->own == s || js->connected == s)) Unbuild(js.get());
}

void Physics3DModule::BuildWaitingJoints() {
  // Called when a body arrives, so joints that waited for it are built at once and not at the next
  // step.
  for (auto& js : joints_)
    if (!js->constraint) TryBuild(js.get());
}

void Physics3DModule::UpdateJointFrames(JointState* js) {
  btTransform frameB = js->own->offset.inverse() * js->frameOwn;
  // The stored frames are relative to the objects and stay as they are; only their place in the
  // body frames changes. The world side has no offset.
  btTransform frameA = js->connected ? js->connected->offset.inverse() * js->frameConnected : js->frameConnected;
  js->constraint->setFrames(frameA, frameB);
}

bool Physics3DModule::JointChanged(const JointState* js) const {
  const Joint* j = js->joint;
  // A difference here makes the push unbuild the joint and build it again at the present poses,
  // which sets a new rest pose. Limits, springs and motors are not looked at, as they can change
  // on a built joint.
  if (!(j->connectedBody_ == js->connectedHandle)) return true;
  if (j->anchor_ != js->anchor || j->axis_ != js->axis || j->autoConfigureConnectedAnchor_ != js->autoConfigure ||
      j->enableCollision_ != js->enableCollision)
    return true;
  // With automatic configuration TryBuild writes this field itself, so it is no sign of a change
  // by the user.
  if (!js->autoConfigure && j->connectedAnchor_ != js->connectedAnchor) return true;
  if (j->kind() == Joint::Kind::Configurable &&
      static_cast<const ConfigurableJoint*>(j)->secondaryAxis() != js->secondaryAxis)
    return true;
  return false;
}

void Physics3DModule::ApplyJointSettings(JointState* js) {
  btGeneric6DofSpring2Constraint* c = js->constraint.get();
  const float d2r = Mathf::Deg2Rad;
  // Settings go to Bullet only when they differ from the last ones handed over.
  JointState::Settings now;
  // The values are listed in a fixed order for each kind of joint, and this counts them.
  int n = 0;
  auto put = [&](float v) { now.values[n++] = v; };
  const bool hinge = js->joint->kind() == Joint::Kind::Hinge;
  if (hinge) {
    auto* h = static_cast<const HingeJoint*>(js->joint);
    JointLimits l = h->limits();
    JointSpring sp = h->spring();
    JointMotor m = h->motor();
    bool motorOn = h->useMotor();
    if (motorOn && m.freeSpin) {
      // A free-spinning motor only drives; once the joint turns faster it lets go.
      float v = JointVelocity(js->joint, 0);
      if ((m.targetVelocity >= 0 && v >= m.targetVelocity) || (m.targetVelocity < 0 && v <= m.targetVelocity))
        motorOn = false;
    }
    for (float v : {h->useLimits() ? 1.0f : 0.0f, l.min, l.max, l.bounciness, h->useSpring() ? 1.0f : 0.0f, sp.spring,
                    sp.damper, sp.targetPosition, motorOn ? 1.0f : 0.0f, m.targetVelocity, m.force})
      put(v);
  } else {
    auto* cj = static_cast<const ConfigurableJoint*>(js->joint);
    for (ConfigurableJointMotion mo : {cj->xMotion(), cj->yMotion(), cj->zMotion(), cj->angularXMotion(),
                                       cj->angularYMotion(), cj->angularZMotion()})
      put(static_cast<float>(mo));
    for (const SoftJointLimit& l : {cj->linearLimit(), cj->lowAngularXLimit(), cj->highAngularXLimit(),
                                    cj->angularYLimit(), cj->angularZLimit()}) {
      put(l.limit);
      put(l.bounciness);
    }
    for (const SoftJointLimitSpring& sp :
         {cj->linearLimitSpring(), cj->angularXLimitSpring(), cj->angularYZLimitSpring()}) {
      put(sp.spring);
      put(sp.damper);
    }
  }
  now.count = n;
  // Compares the bytes of the whole list. When nothing changed it returns before waking the
  // bodies, so a jointed pair can fall asleep.
  if (js->applied && std::memcmp(&now, &*js->applied, sizeof(now)) == 0) return;
  js->applied = now;
  js->own->body->activate(true);
  if (js->connected) js->connected->body->activate(true);
  // Filled again below for the axes that have a soft limit now.
  js->soft.clear();

  // Bullet takes a lower limit above the upper one as free, and equal limits as locked. Axes 0 to
  // 2 are linear and 3 to 5 angular.
  auto freeAxis = [&](int i) { c->setLimit(i, 1, -1); };
  auto lockAxis = [&](int i) { c->setLimit(i, 0, 0); };
  if (hinge) {
    auto* h = static_cast<const HingeJoint*>(js->joint);
    // Leaves axis 3, the turn about the joint's x, as the hinge's one freedom.
    for (int i : {0, 1, 2, 4, 5}) lockAxis(i);
    if (h->useLimits()) {
      JointLimits l = h->limits();
      // The two ends may be given in either order. Bullet measures the angle with the opposite
      // sign, and setLimitReversed swaps and negates them to match.
      float lo = std::min(l.min, l.max), hi = std::max(l.min, l.max);
      c->setLimitReversed(3, lo * d2r, hi * d2r);
      c->setBounce(3, Mathf::Clamp01(l.bounciness));
    } else {
      freeAxis(3);
    }
    c->enableSpring(3, h->useSpring());
    if (h->useSpring()) {
      c->setStiffness(3, std::max(0.0f, h->spring().spring));
      c->setDamping(3, std::max(0.0f, h->spring().damper));
      // Negated for the same reason as the motor's velocity: Bullet's angle has the opposite sign.
      c->setEquilibriumPoint(3, -h->spring().targetPosition * d2r);
    }
    // Slot 8 is the motor flag after the free-spin rule, which can differ from useMotor. Adding or
    // moving a value in the hinge's list above shifts it.
    bool motorOn = now.values[8] != 0;
    c->enableMotor(3, motorOn);
    if (motorOn) {
      // Bullet measures this axis the other way round.
      c->setTargetVelocity(3, -h->motor().targetVelocity * d2r);
      c->setMaxMotorForce(3, std::max(0.0f, h->motor().force));
    }
    return;
  }
  auto* cj = static_cast<const ConfigurableJoint*>(js->joint);
  const ConfigurableJointMotion motions[6] = {cj->xMotion(),        cj->yMotion(),        cj->zMotion(),
                                              cj->angularXMotion(), cj->angularYMotion(), cj->angularZMotion()};
  for (int i = 0; i < 6; ++i) {
    // Clears a spring that an earlier soft limit may have left on; UpdateSoftLimits turns it on
    // again where it is needed.
    c->enableSpring(i, false);
    if (motions[i] == ConfigurableJointMotion::Locked) {
      lockAxis(i);
      continue;
    }
    if (motions[i] == ConfigurableJointMotion::Free) {
      freeAxis(i);
      continue;
    }
    float lo, hi, bounce;
    SoftJointLimitSpring spring;
    if (i < 3) {
      // The sign of the limit is ignored, so -0.5 and 0.5 both allow half a metre either way.
      float l = std::fabs(cj->linearLimit().limit);
      lo = -l;
      hi = l;
      bounce = cj->linearLimit().bounciness;
      spring = cj->linearLimitSpring();
    } else if (i == 3) {
      lo = std::min(cj->lowAngularXLimit().limit, cj->highAngularXLimit().limit) * d2r;
      hi = std::max(cj->lowAngularXLimit().limit, cj->highAngularXLimit().limit) * d2r;
      // The low limit's bounciness serves both ends of this axis.
      bounce = cj->lowAngularXLimit().bounciness;
      spring = cj->angularXLimitSpring();
    } else {
      const SoftJointLimit l = i == 4 ? cj->angularYLimit() : cj->angularZLimit();
      lo = -std::fabs(l.limit) * d2r;
      hi = std::fabs(l.limit) * d2r;
      bounce = l.bounciness;
      spring = cj->angularYZLimitSpring();
    }
    if (spring.spring > 0) {
      // Soft limits: the axis moves freely inside and a spring pulls it back from outside.
      freeAxis(i);
      js->soft.push_back({i, lo, hi, spring.spring, std::max(0.0f, spring.damper)});
    } else {
      // Linear axes keep their sign; angular ones are turned round to Bullet's sense.
      if (i < 3)
        c->setLimit(i, lo, hi);
      else
        c->setLimitReversed(i, lo, hi);
      c->setBounce(i, Mathf::Clamp01(bounce));
    }
  }
}

void Physics3DModule::UpdateSoftLimits() {
  for (auto& js : joints_) {
    if (!js->constraint || js->soft.empty()) continue;
    btGeneric6DofSpring2Constraint* c = js->constraint.get();
    // Refreshes the positions and angles from the bodies' present poses; they are otherwise those
    // of the last calculation.
    c->calculateTransforms();
    for (const JointState::Soft& s : js->soft) {
      // Angles are negated into the joint's own sense so that they compare with lo and hi, and the
      // bound is negated back when it is handed to Bullet. With bounds of ±0.5 m, a position of
      // 0.7 turns the spring on toward 0.5; at 0.4 it is off.
      float pos = s.axis < 3 ? c->getRelativePivotPosition(s.axis) : -c->getAngle(s.axis - 3);
      bool outside = pos < s.lo || pos > s.hi;
      c->enableSpring(s.axis, outside);
      if (outside) {
        float bound = pos < s.lo ? s.lo : s.hi;
        c->setStiffness(s.axis, s.spring);
        c->setDamping(s.axis, s.damper);
        c->setEquilibriumPoint(s.axis, s.axis < 3 ? bound : -bound);
      }
    }
  }
}

float Physics3DModule::JointAngle(const Joint* j, int axis) {
  JointState* js = j->state_;
  // An unbuilt joint reads 0. The axis is an angular one from 0 to 2, unlike the 0 to 5 used for
  // settings.
  if (!js || !js->constraint) return 0;
  js->constraint->calculateTransforms();
  // Bullet measures this angle the other way round.
  return -js->constraint->getAngle(axis) * Mathf::Rad2Deg;
}

float Physics3DModule::JointVelocity(const Joint* j, int axis) {
  JointState* js = j->state_;
  if (!js || !js->constraint) return 0;
  btGeneric6DofSpring2Constraint* c = js->constraint.get();
  c->calculateTransforms();
  // The joint axis in world space, taken from the connected side. Body B is the joint's own body,
  // so B minus A gives a positive speed when the own body turns positively about it.
  btVector3 dir = c->getCalculatedTransformA().getBasis().getColumn(axis);
  btVector3 rel = c->getRigidBodyB().getAngularVelocity() - c->getRigidBodyA().getAngularVelocity();
  return rel.dot(dir) * Mathf::Rad2Deg;
}

// ---- wheels -------------------------------------------------------------------------------

void Physics3DModule::AddWheel(WheelCollider* w) {
  // Adding a wheel twice has no effect.
  if (std::find(wheels_.begin(), wheels_.end(), w) == wheels_.end()) wheels_.push_back(w);
}

void Physics3DModule::RemoveWheel(WheelCollider* w) {
  wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), w), wheels_.end());
  w->grounded_ = false;
}

btVector3 Physics3DModule::PointVelocity(const BodyState* s, const btVector3& point) const {
  // No body means the static world, which stands still. Otherwise it is v + w x r, with r measured
  // from the centre of mass, where Bullet keeps the body's origin.
  if (!s) return btVector3(0, 0, 0);
  const btRigidBody* b = s->body.get();
  return b->getLinearVelocity() + b->getAngularVelocity().cross(point - b->getWorldTransform().getOrigin());
}

float Physics3DModule::InverseEffectiveMass(const BodyState* s, const btVector3& point, const btVector3& dir) const {
  // Zero stands for infinite mass: something that cannot be pushed. The value is the velocity
  // gained along dir per unit of impulse at the point; through the centre of a 10 kg body it is
  // 0.1.
  if (!s || s->kinematic) return 0;
  // Freezes take their axes out of the response.
  const btRigidBody* b = s->body.get();
  btVector3 r = point - b->getWorldTransform().getOrigin();
  btVector3 rxd = r.cross(dir);
  const btMatrix3x3& rot = b->getWorldTransform().getBasis();
  btVector3 local = rot.transpose() * rxd;
  btVector3 inv = (rot * (local * b->getInvInertiaDiagLocal())) * b->getAngularFactor();
  return b->getInvMass() * dir.dot(dir * b->getLinearFactor()) + rxd.dot(inv);
}

void Physics3DModule::AddImpulseAt(BodyState* s, const btVector3& impulse, const btVector3& point) {
  if (!s || s->kinematic) return;
  const btRigidBody* b = s->body.get();
  // Stored as velocity changes on the component and not applied at once, so one wheel's force does
  // not alter the speeds the next wheel reads. Step adds them in the same step, leaves out frozen
  // axes and wakes the body.
  Rigidbody::PendingForces& p = s->rb->pending_;
  p.linear += Eng(impulse * b->getInvMass());
  btVector3 r = point - b->getWorldTransform().getOrigin();
  const btMatrix3x3& rot = b->getWorldTransform().getBasis();
  btVector3 local = rot.transpose() * r.cross(impulse);
  p.angular += Eng(rot * (local * b->getInvInertiaDiagLocal()));
  p.any = true;
}

void Physics3DModule::StepWheels(float dt) {
  if (wheels_.empty()) return;
  wheelScratch_.clear();
  for (auto& b : bodies_) b->groundedWheels = 0;
  // First every ray, so each wheel knows how many share its body's load.
  for (WheelCollider* w : wheels_) {
    if (!w->enabled() || w->IsPendingDestroy() || !w->gameObject()->activeInHierarchy()) continue;
    Transform* t = w->transform();
    WheelContact wc{};
    wc.wheel = w;
    wc.body = FindOwner(t);
    Quaternion rot = t->rotation();
    // Steering turns the wheel about the object's own up axis, and the suspension direction stays
    // unsteered.
    Quaternion steered = rot * Quaternion::AngleAxis(w->steerAngle_, Vector3::up());
    wc.up = Bt(rot * Vector3::up());
    wc.forward = Bt(steered * Vector3::forward());
    wc.side = Bt(steered * Vector3::right());
    wc.origin = Bt(t->TransformPoint(w->center_));
    float radius = std::max(0.0f, w->radius_);
    float travel = std::max(0.0f, w->suspensionDistance_);
    float length = travel + radius;
    QueryRay ray;
    ray.module = this;
    // The wheel's row of the collision matrix serves as the ray's mask, so it rolls on the layers
    // it would collide with.
    ray.mask = static_cast<int32_t>(matrix_[w->gameObject()->layer()]);
    ray.origin = wc.origin;
    ray.ignoreBody = wc.body;
    ray.skipTriggers = true;
    btVector3 to = wc.origin - wc.up * length;
    // A ray of no length has no direction and is skipped; the wheel then counts as off the ground.
    if (length > 0) world_->rayTest(wc.origin, to, ray);
    wc.hit = ray.best.collider != nullptr;
    if (wc.hit) {
      wc.ground = ray.best.collider;
      wc.distance = ray.best.fraction * length;
      wc.point = wc.origin.lerp(to, ray.best.fraction);
      wc.normal = ray.best.normal;
      if (wc.body) ++wc.body->groundedWheels;
    }
    wheelScratch_.push_back(wc);
  }
  for (WheelContact& wc : wheelScratch_) {
    WheelCollider* w = wc.wheel;
    float radius = std::max(1e-3f, w->radius_);
    float travel = std::max(0.0f, w->suspensionDistance_);
    // That of a solid disc. The floors on mass and radius keep the divisions by it finite.
    float inertia = 0.5f * std::max(1e-3f, w->mass_) * radius * radius;
    float wheelTorque = w->motorTorque_;
    w->grounded_ = wc.hit;
    if (wc.hit) {
      // Only a dynamic ground body takes the reaction force, while a kinematic one still lends its
      // velocity through groundAny, so a wheel is carried along by a moving platform.
      BodyState* ground = wc.ground->owner && !wc.ground->owner->kinematic ? wc.ground->owner : nullptr;
      BodyState* groundAny = wc.ground->owner;
      // With travel 0.2 and radius 0.3 the ray is 0.5 long; ground at 0.4 means a compression of
      // 0.1.
      float compression = Mathf::Clamp(travel + radius - wc.distance, 0.0f, travel);
      btVector3 vRel = PointVelocity(wc.body, wc.point) - PointVelocity(groundAny, wc.point);
      float compressionSpeed = -vRel.dot(wc.up);
      // The compression at which the spring is relaxed: a target of 1 gives 0, a target of 0 the
      // full travel and 0.5 half of it.
      float rest = travel * (1.0f - Mathf::Clamp01(w->suspensionSpring_.targetPosition));
      float spring = std::max(0.0f, w->suspensionSpring_.spring), damper = std::max(0.0f, w->suspensionSpring_.damper);
      // With spring 20000, compression 0.15 and rest 0.1 the load is 1000 N before damping. It is
      // kept at zero or above because the suspension can push the ground but not pull it.
      float load = std::max(0.0f, spring * (compression - rest) + damper * compressionSpeed);

      btVector3 n = wc.normal.length2() > 0 ? wc.normal : wc.up;
      // Laid into the ground plane so that the tyre forces have no part along the normal. If the
      // wheel's direction is parallel to the normal, the unprojected one is used.
      btVector3 fwd = wc.forward - n * n.dot(wc.forward);
      btVector3 side = wc.side - n * n.dot(wc.side);
      fwd = fwd.length2() > 1e-12f ? fwd.normalized() : wc.forward;
      side = side.length2() > 1e-12f ? side.normalized() : wc.side;
      float vf = vRel.dot(fwd), vs = vRel.dot(side);
      // Slip is relative to the road speed, with a floor of 1 m/s so that it stays bounded near
      // standstill. A rim speed of 12 over a road speed of 10 gives a slip of 0.2.
      float denom = std::max(std::fabs(vf), 1.0f);
      float forwardSlip = (w->spin_ * radius - vf) / denom;
      float sidewaysSlip = std::atan2(vs, denom);
      // Drives the body forward when the rim is faster than the road and brakes it when slower;
      // the sideways force acts against the sideways speed.
      float ff = (forwardSlip < 0 ? -1.0f : 1.0f) * w->forwardFriction_.Evaluate(forwardSlip) *
                 w->forwardFriction_.stiffness * load;
      float fs = (sidewaysSlip < 0 ? 1.0f : -1.0f) * w->sidewaysFriction_.Evaluate(sidewaysSlip) *
                 w->sidewaysFriction_.stiffness * load;
      // Explicit tyre forces must not reverse a slip within one step; wheels sharing a body
      // share that budget.
      int share = wc.body ? std::max(1, wc.body->groundedWheels) : 1;
      float invF = InverseEffectiveMass(wc.body, wc.point, fwd) + InverseEffectiveMass(ground, wc.point, fwd);
      // The force that would just cancel the slip in this step, counting the bodies and the
      // wheel's own spin. A slip of 2 m/s, dt 0.02 and inverse masses summing to 0.2 allow 500 N,
      // or 250 N each for two wheels.
      float maxF = std::fabs(w->spin_ * radius - vf) / (dt * (invF + radius * radius / inertia)) / share;
      ff = Mathf::Clamp(ff, -maxF, maxF);
      float invS = InverseEffectiveMass(wc.body, wc.point, side) + InverseEffectiveMass(ground, wc.point, side);
      // If neither side can move sideways there is no response to limit, and the division would be
      // by zero.
      if (invS > 0) {
        float maxS = std::fabs(vs) / (dt * invS) / share;
        fs = Mathf::Clamp(fs, -maxS, maxS);
      }
      btVector3 force = wc.up * load + fwd * ff + side * fs;
      AddImpulseAt(wc.body, force * dt, wc.point);
      AddImpulseAt(ground, -force * dt, wc.point);
      // The ground's reaction turns the wheel the other way: a driving force slows the spin and a
      // braking one speeds it up.
      wheelTorque -= ff * radius;
      w->compression_ = compression;
      w->hit_.collider = wc.ground->collider;
      w->hit_.point = Eng(wc.point);
      w->hit_.normal = Eng(n);
      w->hit_.forwardDir = Eng(fwd);
      w->hit_.sidewaysDir = Eng(side);
      w->hit_.force = load;
      w->hit_.forwardSlip = forwardSlip;
      w->hit_.sidewaysSlip = sidewaysSlip;
    } else {
      w->compression_ = 0;
    }
    w->spin_ += wheelTorque / inertia * dt;
    // The speed the brake can take away in this step. It stops the wheel at zero and does not turn
    // it backwards: with 5 to take, a spin of 3 becomes 0 and a spin of 8 becomes 3.
    float brake = std::max(0.0f, w->brakeTorque_) / inertia * dt;
    if (std::fabs(w->spin_) <= brake)
      w->spin_ = 0;
    else
      w->spin_ -= (w->spin_ > 0 ? brake : -brake);
    w->spinAngle_ = std::fmod(w->spinAngle_ + w->spin_ * dt * Mathf::Rad2Deg, 360.0f);
  }
}

// ---- the push ------------------------------------------------------------------------------

void Physics3DModule::SweepPending() {
  // Objects marked for destroy leave the simulation at once, though their OnDisable comes later.
  pendingScratch_.clear();
  // Gathered first and removed afterwards, because the remove calls change the lists walked here.
  // Colliders come before bodies, so their exit events can still name the body they belonged to.
  for (auto& cs : colliders_)
    if (cs->collider->IsPendingDestroy()) pendingScratch_.push_back(cs->collider);
  for (auto& b : bodies_)
    if (b->rb->IsPendingDestroy()) pendingScratch_.push_back(b->rb);
  for (auto& js : joints_)
    if (js->joint->IsPendingDestroy()) pendingScratch_.push_back(js->joint);
  for (WheelCollider* w : wheels_)
    if (w->IsPendingDestroy()) pendingScratch_.push_back(w);
  for (Component* c : pendingScratch_) {
    // Wheels are colliders as well, so the more specific type is tested first.
    if (auto* w = dynamic_cast<WheelCollider*>(c))
      RemoveWheel(w);
    else if (auto* col = dynamic_cast<Collider*>(c))
      RemoveCollider(col);
    else if (auto* rb = dynamic_cast<Rigidbody*>(c))
      RemoveBody(rb);
    else if (auto* j = dynamic_cast<Joint*>(c))
      RemoveJoint(j);
  }
}

void Physics3DModule::PushTransforms(bool forStep) {
  SweepPending();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderState* cs = colliders_[i].get();
    Collider* c = cs->collider;
    Transform* t = c->transform();
    uint64_t stamp = t->changeStamp();
    // A stamp that differs from the recorded one means that something other than this module's own
    // writes moved the object. The scale and the owner, which depend on the hierarchy, are looked
    // up again only then.
    bool moved = stamp != cs->stamp;
    if (moved) {
      cs->stamp = stamp;
      cs->scale = t->lossyScale();
    }
    // A new owner (re-parenting), layer or trigger flag, or shape means rebuilding the
    // collider's place in the world; its contact pairs carry on.
    bool reattach =
        (moved && FindOwner(t) != cs->owner) || c->gameObject()->layer() != cs->layer || c->isTrigger() != cs->trigger;
    ShapeKey want = DesiredKey(cs);
    // A key that is neither built nor already tried is a real change of shape; a degenerate key
    // that failed before does not detach the collider again.
    if (!(want == cs->key) && !(want == cs->triedKey)) reattach = true;
    if (reattach) {
      Reattach(cs);
      continue;
    }
    if (!moved || cs->where == ColliderState::Where::Nowhere) continue;
    btTransform before = cs->local;
    UpdateLocalPose(cs);
    // A collider that moved along with its body has the same pose relative to it, so the compound
    // and the mass stay as they are. The old value is put back so that small differences do not
    // add up unnoticed.
    if (SamePose(before, cs->local)) {
      cs->local = before;
      continue;
    }
    if (cs->where == ColliderState::Where::Compound) {
      // The compound is updated in the body loop below, once for all of its moved colliders.
      cs->owner->posesDirty = true;
    } else {
      if (cs->owner)
        cs->bodyLocal = cs->owner->offset.inverse() * cs->local;
      else
        WakePartners(cs);  // a static collider moved by code: what lay on it wakes up
      PlaceOwnObject(cs);
    }
  }
  for (auto& sp : bodies_) {
    BodyState* s = sp.get();
    Transform* t = s->rb->transform();
    // The layer decides which pairs the broadphase keeps, and pairs are filtered when they form,
    // so the body has to enter anew.
    if (t->gameObject()->layer() != s->layer) {
      s->layer = t->gameObject()->layer();
      ReaddObject(s->body.get(), s);
    }
    // Comes before the body is placed, because the placing uses the offset that a flush can
    // change.
    FlushBody(s);
    uint64_t stamp = t->changeStamp();
    if (s->kinematic) {
      // Kinematic bodies follow their transform every step. Bullet derives their velocity from
      // the interpolation pose to the world pose; the interpolation pose is set so that this
      // gives the motion from where the body is to its target.
      SetBodyFromObject(s, false);
      // Queries leave the body at its transform and do not touch kinematicFrom, so the next step
      // still covers the whole way from where the last one ended.
      if (forStep) {
        btRigidBody* b = s->body.get();
        const btTransform& from = s->kinematicFrom;
        s->kinematicTarget = b->getWorldTransform();
        // With `from` at x = 2 and the target at x = 5, `before` lies at x = -1, so Bullet derives
        // a motion of 3 m per step. The body waits at `from` during the solve, and Step puts it on
        // the target afterwards.
        btTransform step = s->kinematicTarget * from.inverse();
        btTransform before(step.getBasis().transpose() * from.getBasis(),
                           from.getOrigin() - (s->kinematicTarget.getOrigin() - from.getOrigin()));
        b->setWorldTransform(from);
        b->setInterpolationWorldTransform(before);
        world_->updateSingleAabb(b);
        for (ColliderState* cs : s->triggers) PlaceOwnObject(cs);
      }
    } else if (stamp != s->stamp) {
      // A dynamic body belongs to the solver, so its transform is followed only when code has
      // moved it, and then as a teleport.
      SetBodyFromObject(s, true);
    }
    if (stamp != s->stamp) {
      int depth = Depth(t);
      // Re-parenting can change the depth, on which the parents-first order of WriteBack rests.
      if (depth != s->depth) writeOrderDirty_ = true;
      s->depth = depth;
      s->stamp = stamp;
    }
  }
  // Joints matter to steps only; queries skip them.
  if (!forStep) return;
  for (auto& jp : joints_) {
    JointState* js = jp.get();
    // A changed joint is unbuilt here and built again by the next lines in the same pass. Building
    // applies the settings as well, so only an unchanged joint needs the separate call.
    if (js->constraint && JointChanged(js)) Unbuild(js);
    if (!js->constraint)
      TryBuild(js);
    else
      ApplyJointSettings(js);
  }
}

void Physics3DModule::ReaddObject(btCollisionObject* o, BodyState* asBody) {
  if (!o->getBroadphaseHandle()) return;
  if (asBody) {
    // Entering the world wakes a body, so its velocities and sleep are saved and put back; a
    // change of layer then does not disturb a resting body.
    btVector3 v = asBody->body->getLinearVelocity(), w = asBody->body->getAngularVelocity();
    bool sleeping = asBody->body->getActivationState() == ISLAND_SLEEPING;
    RemoveBodyFromWorld(asBody);
    AddBodyToWorld(asBody);
    asBody->body->setLinearVelocity(v);
    asBody->body->setAngularVelocity(w);
    if (sleeping && !asBody->kinematic) asBody->body->forceActivationState(ISLAND_SLEEPING);
    return;
  }
  // Adding a plain object has to leave its activation as it was: trigger objects on bodies stay
  // awake and static ones stay at rest.
  int state = o->getActivationState();
  world_->removeCollisionObject(o);
  world_->addCollisionObject(o);
  o->forceActivationState(state);
}

void Physics3DModule::FixedPush() { PushTransforms(true); }

// ---- the step -----------------------------------------------------------------------------

void Physics3DModule::Step(float dt) {
  // With no time to pass nothing is consumed: pending forces wait for the next real step.
  if (dt <= 0) return;
  // Runs before the body loop, which picks up the impulses that the wheels leave in pending_.
  StepWheels(dt);
  for (auto& sp : bodies_) {
    BodyState* s = sp.get();
    Rigidbody* rb = s->rb;
    btRigidBody* b = s->body.get();
    Rigidbody::PendingForces& p = rb->pending_;
    if (s->kinematic) {
      // Forces on a kinematic body are dropped, so they do not break out later if it becomes
      // dynamic.
      p = Rigidbody::PendingForces{};
      continue;
    }
    btVector3 v = b->getLinearVelocity(), w = b->getAngularVelocity();
    if (p.any) {
      v += Bt(p.linear) * b->getLinearFactor();
      w += Bt(p.angular) * b->getAngularFactor();
      p = Rigidbody::PendingForces{};
      b->activate(true);
    }
    if (b->isActive()) {
      // Drag takes a share of the velocity per step: drag 2 at dt 0.02 keeps 0.96 of it. The outer
      // limit stops a very large drag from reversing the motion. Sleeping bodies are left alone.
      v *= std::max(0.0f, 1.0f - std::max(0.0f, rb->drag_) * dt);
      w *= std::max(0.0f, 1.0f - std::max(0.0f, rb->angularDrag_) * dt);
      float maxW = std::max(0.0f, rb->maxAngularVelocity_);
      // The length is above maxW here and so not zero. The limit is applied again after the
      // solver, which can add spin.
      if (w.length2() > maxW * maxW) w *= maxW / w.length();
      b->setLinearVelocity(v);
      b->setAngularVelocity(w);
    }
    // Enter events report the speed at which bodies met, and the solver is about to change it.
    s->preStepVelocity = v;
  }
  // Puts the triggers riding on bodies where those bodies are at the start of the step, so their
  // overlaps are tested there.
  for (auto& cs : colliders_)
    if (cs->owner && cs->object) PlaceOwnObject(cs.get());
  UpdateSoftLimits();
  // With 0 substeps Bullet takes one step of exactly dt, without splitting it or keeping a
  // remainder; the fixed rate is kept by the caller.
  world_->stepSimulation(dt, 0);
  for (auto& sp : bodies_) {
    BodyState* s = sp.get();
    if (s->kinematic) {
      btRigidBody* b = s->body.get();
      // The body stood at its starting pose during the solve. It now arrives, and the next step
      // starts from here.
      b->setWorldTransform(s->kinematicTarget);
      b->setInterpolationWorldTransform(s->kinematicTarget);
      s->kinematicFrom = s->kinematicTarget;
      world_->updateSingleAabb(b);
      for (ColliderState* cs : s->triggers) PlaceOwnObject(cs);
      continue;
    }
    btRigidBody* b = s->body.get();
    btVector3 w = b->getAngularVelocity();
    float maxW = std::max(0.0f, s->rb->maxAngularVelocity_);
    if (w.length2() > maxW * maxW) b->setAngularVelocity(w * (maxW / w.length()));
  }
  CollectContacts();
}

// ---- write-back and interpolation ---------------------------------------------------------

void Physics3DModule::RefreshWriteOrder() {
  if (!writeOrderDirty_) return;
  writeOrder_.clear();
  // Kinematic bodies are left out: they follow their transform and do not write to it.
  for (auto& s : bodies_)
    if (!s->kinematic) writeOrder_.push_back(s.get());
  std::sort(writeOrder_.begin(), writeOrder_.end(), [](const BodyState* a, const BodyState* b) {
    // Equal depths fall back to the id, which makes the order the same from run to run.
    return a->depth != b->depth ? a->depth < b->depth : a->id < b->id;
  });
  writeOrderDirty_ = false;
}

void Physics3DModule::WriteBack() {
  RefreshWriteOrder();
  // Parents first: writing a parent moves its children, which are then put back where their
  // own bodies are.
  for (BodyState* s : writeOrder_) {
    Transform* t = s->rb->transform();
    bool interpolated = s->rb->interpolation_ != RigidbodyInterpolation::None;
    // Shifted before the sleep test, so a body that has come to rest blends between two equal
    // poses and stands still.
    if (interpolated) s->prevPose = s->currPose;
    // A sleeping body needs no write unless its transform was moved since, for example by its
    // parent earlier in this loop; then it is put back.
    if (!s->body->isActive() && t->changeStamp() == s->stamp) continue;
    btTransform pose = ObjectPose(s);
    t->SetWorldPoseSilently(Eng(pose.getOrigin()), Eng(pose.getRotation()));
    s->currPose = pose;
    if (!interpolated) s->prevPose = pose;
    // Follows the write, whose new stamps would otherwise look like a move by code at the next
    // push.
    RecordStamps(s);
    for (ColliderState* cs : s->triggers) PlaceOwnObject(cs);
  }
}

void Physics3DModule::Interpolate() {
  bool any = false;
  for (auto& s : bodies_) any = any || s->rb->interpolation_ != RigidbodyInterpolation::None;
  if (!any) return;
  RefreshWriteOrder();
  const Runtime& rt = Runtime::Get();
  float fdt = static_cast<float>(rt.t.fixedDeltaTime);
  // How far the frame lies between two fixed steps: 0.005 s left over at a step of 0.02 s gives
  // 0.25.
  float alpha = fdt > 0 ? Mathf::Clamp01(static_cast<float>(rt.t.accumulator) / fdt) : 0.0f;
  // Taken for all before the first write, because writing a parent's pose changes its children's
  // stamps. What code has moved since is marked false, so its pose and its stamp are left for the
  // next push.
  for (auto& s : bodies_) s->clean = s->rb->transform()->changeStamp() == s->stamp;
  for (auto& cs : colliders_) cs->clean = cs->collider->transform()->changeStamp() == cs->stamp;
  for (BodyState* s : writeOrder_) {
    RigidbodyInterpolation mode = s->rb->interpolation_;
    if (mode == RigidbodyInterpolation::None || !s->clean) continue;
    btTransform pose;
    if (mode == RigidbodyInterpolation::Interpolate) {
      // Shows a pose between the last two steps, so the picture runs up to one step behind the
      // simulation.
      btVector3 p = s->prevPose.getOrigin().lerp(s->currPose.getOrigin(), alpha);
      btQuaternion q = s->prevPose.getRotation().slerp(s->currPose.getRotation(), alpha);
      pose = btTransform(q, p);
    } else {
      // Carries the last pose forward by the present velocity for the time since the step. The
      // length test avoids normalising a zero spin.
      float ahead = alpha * fdt;
      btVector3 w = s->body->getAngularVelocity();
      btQuaternion turn =
          w.length2() > 1e-12f ? btQuaternion(w.normalized(), w.length() * ahead) : btQuaternion::getIdentity();
      pose =
          btTransform(turn * s->currPose.getRotation(), s->currPose.getOrigin() + s->body->getLinearVelocity() * ahead);
    }
    s->rb->transform()->SetWorldPoseSilently(Eng(pose.getOrigin()), Eng(pose.getRotation()));
  }
  // What was untouched by code stays untouched: the blended poses are not teleports.
  for (auto& s : bodies_)
    if (s->clean) s->stamp = s->rb->transform()->changeStamp();
  for (auto& cs : colliders_)
    if (cs->clean) cs->stamp = cs->collider->transform()->changeStamp();
}

// ---- contacts -----------------------------------------------------------------------------

void Physics3DModule::CollectContacts() {
  // The events of the last step refer to these pools by index, so they must have been dispatched
  // before this runs again.
  touches_.clear();
  pointsA_.clear();
  pointsB_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int n = m->getNumContacts();
    // Keeps a touch from continuing across manifolds, because its points must lie together in the
    // pools.
    size_t firstTouch = touches_.size();
    for (int k = 0; k < n; ++k) {
      const btManifoldPoint& pt = m->getContactPoint(k);
      // Bullet keeps points that are near but still apart; those further away than the contact
      // offset do not count as touching.
      if (pt.getDistance() > kContactOffset) continue;
      ColliderState* c0 = StateOf(m->getBody0(), pt.m_index0);
      ColliderState* c1 = StateOf(m->getBody1(), pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      // The collider with the lower id becomes side a, so a pair has the same key whichever way
      // round Bullet lists it.
      bool swap = c1->id < c0->id;
      ColliderState* a = swap ? c1 : c0;
      ColliderState* b = swap ? c0 : c1;
      // Bullet's normal points from body 1 toward body 0; each side sees it pointing at itself.
      btVector3 nA = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      // Points of the same two colliders in a row share one touch; a change of child in a compound
      // starts another.
      if (touches_.size() == firstTouch || touches_.back().a != a || touches_.back().b != b)
        touches_.push_back(
            Touch{a, b, a->id, b->id, static_cast<int>(pointsA_.size()), 0, Vector3(), Vector3(), false});
      Touch& t = touches_.back();
      ++t.count;
      Vector3 p = Eng((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      float d = pt.getDistance();
      pointsA_.push_back(ContactPoint{p, Eng(nA), a->collider, b->collider, d});
      pointsB_.push_back(ContactPoint{p, Eng(-nA), b->collider, a->collider, d});
      Vector3 j = Eng(nA * pt.getAppliedImpulse());
      // Both sides add up over the points, equal and opposite.
      t.impulseA += j;
      t.impulseB -= j;
    }
  }

  // Classify against last step's pairs (both sorted by key).
  touchOrder_.clear();
  for (uint32_t i = 0; i < touches_.size(); ++i) touchOrder_.push_back(i);
  std::sort(touchOrder_.begin(), touchOrder_.end(), [this](uint32_t x, uint32_t y) {
    const Touch& a = touches_[x];
    const Touch& b = touches_[y];
    if (a.keyA != b.keyA) return a.keyA < b.keyA;
    if (a.keyB != b.keyB) return a.keyB < b.keyB;
    // Equal pairs keep the order in which they were reported, so the first one is not the
    // duplicate.
    return x < y;
  });
  for (size_t i = 1; i < touchOrder_.size(); ++i) {
    const Touch& prev = touches_[touchOrder_[i - 1]];
    Touch& cur = touches_[touchOrder_[i]];
    // The same two colliders can turn up in more than one touch. Only the first raises events, so
    // that each side hears of the pair once.
    if (prev.keyA == cur.keyA && prev.keyB == cur.keyB) cur.duplicate = true;
  }

  auto velocityOf = [](const ColliderState* cs, bool beforeStep) {
    const BodyState* o = cs->owner;
    if (!o) return Vector3();
    // For entering pairs the velocity before the solver counts, as the bounce has already changed
    // the present one. Kinematic bodies have no such record and use the velocity Bullet derived
    // from their motion.
    if (beforeStep && !o->kinematic) return Eng(o->preStepVelocity);
    return Eng(o->body->getLinearVelocity());
  };
  auto makeEvent = [&](EventType type, const PairRecord& p) {
    ContactEvent e;
    e.type = type;
    e.trigger = p.trigger;
    e.keyA = p.keyA;
    e.keyB = p.keyB;
    e.a = Handle<Collider>(p.a->collider);
    e.b = Handle<Collider>(p.b->collider);
    e.genA = p.a->collider->generation_;
    e.genB = p.b->collider->generation_;
    e.bodyA = Handle<Rigidbody>(p.a->owner ? p.a->owner->rb : nullptr);
    e.bodyB = Handle<Rigidbody>(p.b->owner ? p.b->owner->rb : nullptr);
    return e;
  };

  newPairs_.clear();
  // Walks the old pairs and the sorted touches side by side. Each turn handles the smaller key, so
  // newPairs_ comes out sorted, which FindPair and the next merge depend on.
  size_t pi = 0, ti = 0;
  auto pairKeyLess = [](uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) { return a1 != a2 ? a1 < a2 : b1 < b2; };
  // Which touches start a pair and which carry one on (1 enter, 2 stay, 0 duplicate).
  std::vector<uint8_t>& status = statusScratch_;
  status.assign(touches_.size(), 0);
  while (pi < pairs_.size() || ti < touchOrder_.size()) {
    // The collider states of a purged pair may be freed already, so it is dropped without being
    // looked at.
    if (pi < pairs_.size() && pairs_[pi].removed) {
      ++pi;
      continue;
    }
    if (ti < touchOrder_.size() && touches_[touchOrder_[ti]].duplicate) {
      ++ti;
      continue;
    }
    bool havePair = pi < pairs_.size(), haveTouch = ti < touchOrder_.size();
    const Touch* t = haveTouch ? &touches_[touchOrder_[ti]] : nullptr;
    if (havePair && (!haveTouch || pairKeyLess(pairs_[pi].keyA, pairs_[pi].keyB, t->keyA, t->keyB))) {
      PairRecord p = pairs_[pi++];
      // With a grace of 0 the first missing step ends the pair; with 2 it survives two missing
      // steps and ends at the third. A touch in between starts the count again.
      if (++p.missing > contactExitGraceSteps) {
        // The exit goes to the sides whose enter was delivered; if neither heard it, the pair ends
        // silently.
        if (p.enteredA || p.enteredB) {
          ContactEvent e = makeEvent(EventType::Exit, p);
          e.sides = static_cast<uint8_t>((p.enteredA ? 1 : 0) | (p.enteredB ? 2 : 0));
          e.relativeVelocityA = velocityOf(p.b, false) - velocityOf(p.a, false);
          events_.push_back(e);
        }
      } else {
        newPairs_.push_back(p);
      }
      continue;
    }
    if (havePair && !pairKeyLess(t->keyA, t->keyB, pairs_[pi].keyA, pairs_[pi].keyB)) {
      PairRecord p = pairs_[pi++];
      // The id is the same but the collider's state may be a new one, so the pointers and the
      // trigger flag are refreshed while the entered flags carry over.
      p.a = t->a;
      p.b = t->b;
      p.trigger = t->a->trigger || t->b->trigger;
      p.missing = 0;
      newPairs_.push_back(p);
      status[touchOrder_[ti++]] = 2;
      continue;
    }
    PairRecord p;
    p.keyA = t->keyA;
    p.keyB = t->keyB;
    p.a = t->a;
    p.b = t->b;
    p.trigger = t->a->trigger || t->b->trigger;
    newPairs_.push_back(p);
    status[touchOrder_[ti++]] = 1;
  }
  // The new list must be in place before the events are made, since FindPair searches it.
  pairs_.swap(newPairs_);

  // Enters and stays in the order the world reported the contacts.
  for (uint32_t i = 0; i < touches_.size(); ++i) {
    if (status[i] == 0) continue;
    const Touch& t = touches_[i];
    bool enter = status[i] == 1;
    if (!enter) {
      // Resting pairs with nothing awake say nothing.
      auto awake = [](const ColliderState* cs) { return cs->owner && cs->owner->body->isActive(); };
      // Enter events skip this test and are reported whether or not a body is awake.
      if (!awake(t.a) && !awake(t.b)) continue;
    }
    PairRecord* p = FindPair(t.keyA, t.keyB);
    if (!p) continue;
    ContactEvent e = makeEvent(enter ? EventType::Enter : EventType::Stay, *p);
    // An index range in the contact pools and not a pointer, since the pools can move while they
    // grow.
    e.first = t.first;
    e.count = t.count;
    e.relativeVelocityA = velocityOf(t.b, enter) - velocityOf(t.a, enter);
    e.impulseA = t.impulseA;
    e.impulseB = t.impulseB;
    events_.push_back(e);
  }
}

PairRecord* Physics3DModule::FindPair(uint64_t a, uint64_t b) {
  // Binary search, which needs pairs_ sorted by keyA and then keyB as the merge leaves it. Pairs
  // marked as removed are found too.
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::make_pair(a, b),
                             [](const PairRecord& p, const std::pair<uint64_t, uint64_t>& k) {
                               return p.keyA != k.first ? p.keyA < k.first : p.keyB < k.second;
                             });
  if (it == pairs_.end() || it->keyA != a || it->keyB != b) return nullptr;
  return &*it;
}

void Physics3DModule::WakePartners(const ColliderState* cs) {
  for (const PairRecord& p : pairs_) {
    if (p.removed || (p.a != cs && p.b != cs)) continue;
    const ColliderState* other = p.a == cs ? p.b : p.a;
    // Only dynamic bodies can be asleep on something; kinematic ones are kept awake anyway.
    if (other->owner && !other->owner->kinematic) other->owner->body->activate(true);
  }
}

void Physics3DModule::PurgePairs(ColliderState* cs) {
  // Bodies resting on a collider that goes must not hang asleep in the air.
  WakePartners(cs);
  for (PairRecord& p : pairs_) {
    if (p.removed || (p.a != cs && p.b != cs)) continue;
    // Marked and not erased, which leaves the list in place; the next collection of contacts drops
    // it.
    p.removed = true;
    bool departedA = p.a == cs;
    // Only the side that heard the enter hears the exit.
    if (departedA ? !p.enteredB : !p.enteredA) continue;
    ContactEvent e;
    e.type = EventType::Exit;
    e.trigger = p.trigger;
    // Bit 1 is side a and bit 2 side b. The collider that leaves gets no call, so the exit goes to
    // the other one.
    e.sides = departedA ? 2 : 1;
    e.departed = true;
    e.keyA = p.keyA;
    e.keyB = p.keyB;
    e.a = Handle<Collider>(p.a->collider);
    e.b = Handle<Collider>(p.b->collider);
    // The number from before RemoveCollider raises it, so the event belongs to the registration
    // that is ending.
    e.genA = p.a->collider->generation_;
    e.genB = p.b->collider->generation_;
    e.bodyA = Handle<Rigidbody>(p.a->owner ? p.a->owner->rb : nullptr);
    e.bodyB = Handle<Rigidbody>(p.b->owner ? p.b->owner->rb : nullptr);
    events_.push_back(e);
  }
}

bool Physics3DModule::Live(const Collider* c, uint32_t generation) const {
  // The generation tells a collider that stayed from one that was disabled and enabled again since
  // the event was made; the second does not get the old event.
  return c && c->state_ && c->generation_ == generation && !c->IsPendingDestroy() && c->enabled() &&
         c->gameObject()->activeInHierarchy() && !c->gameObject()->IsPendingDestroy();
}

void Physics3DModule::Dispatch() {
  // A callback that leads back here must not start a second pass; the pass already running picks
  // up whatever is added to the list.
  if (dispatching_) return;
  dispatching_ = true;
  // Callbacks may queue more exits (a collider they disable), and what they destroy leaves the
  // simulation before the pass ends; those exits go out in this pass too, naming the departed
  // collider while it still exists.
  for (size_t i = 0;; ++i) {
    if (i == events_.size()) {
      SweepPending();
      if (i == events_.size()) break;
    }
    // A copy, because callbacks can add events and move the list's memory.
    ContactEvent e = events_[i];
    if (e.sides & 1) DeliverSide(e, true);
    if (e.sides & 2) DeliverSide(e, false);
  }
  events_.clear();
  dispatching_ = false;
}

void Physics3DModule::DeliverSide(const ContactEvent& e, bool sideA) {
  const Handle<Collider>& selfHandle = sideA ? e.a : e.b;
  const Handle<Collider>& otherHandle = sideA ? e.b : e.a;
  const uint32_t selfGen = sideA ? e.genA : e.genB, otherGen = sideA ? e.genB : e.genA;
  // A collider that was disabled, deactivated or destroyed earlier in this dispatch ends the
  // event, except for the exit its own departure sent.
  auto stillOn = [&] { return Live(selfHandle.Get(), selfGen) && (e.departed || Live(otherHandle.Get(), otherGen)); };
  if (!stillOn()) return;
  Collider* self = selfHandle.Get();
  if (e.type == EventType::Enter)
    if (PairRecord* p = FindPair(e.keyA, e.keyB)) (sideA ? p->enteredA : p->enteredB) = true;
  Rigidbody* selfBody = (sideA ? e.bodyA : e.bodyB).Get();
  GameObject* targets[2] = {self->gameObject(), selfBody ? selfBody->gameObject() : nullptr};
  // A body on the collider's own object would otherwise get each call twice.
  if (targets[1] == targets[0]) targets[1] = nullptr;

  Collision record;
  if (!e.trigger && e.count > 0) {
    const std::vector<ContactPoint>& pool = sideA ? pointsA_ : pointsB_;
    // A view into the pool and not a copy: it ends when the contacts are next collected, so a
    // receiver that wants the points for longer has to copy them.
    record.contacts = std::span<const ContactPoint>(pool.data() + e.first, static_cast<size_t>(e.count));
  }
  // Each side sees the other's velocity relative to itself, so side b gets the opposite sign.
  record.relativeVelocity = sideA ? e.relativeVelocityA : -e.relativeVelocityA;
  record.impulse = sideA ? e.impulseA : e.impulseB;
  const int kind = static_cast<int>(e.type);
  const char* name = kEnterNames[e.trigger ? 1 : 0][kind];
  Runtime& rt = Runtime::Get();
  for (GameObject* g : targets) {
    if (!g || !g->activeInHierarchy() || g->IsPendingDestroy()) continue;
    receiverScratch_.clear();
    for (auto& c : g->components())
      if (!c->IsPendingDestroy()) receiverScratch_.push_back(c.get());
    // Lower execution order first, and among equals the component created earlier.
    std::sort(receiverScratch_.begin(), receiverScratch_.end(), [](const Component* a, const Component* b) {
      return a->executionOrder() != b->executionOrder() ? a->executionOrder() < b->executionOrder()
                                                        : a->creationSequence() < b->creationSequence();
    });
    receivers_.clear();
    // Handles and not pointers, because a callback may destroy a component that is still waiting
    // for its turn.
    for (Component* c : receiverScratch_) receivers_.emplace_back(c);
    for (size_t i = 0; i < receivers_.size(); ++i) {
      Component* c = receivers_[i].Get();
      // Checked again before each call: if an earlier receiver disabled or destroyed either
      // collider, the remaining ones are not told.
      if (!c || c->IsPendingDestroy() || !stillOn()) continue;
      // Earlier receivers may have destroyed the other side; read it afresh.
      Collider* other = otherHandle.Get();
      if (e.trigger) {
        switch (e.type) {
          case EventType::Enter:
            rt.SafeCall(c, name, [c, other] { c->OnTriggerEnter(other); });
            break;
          case EventType::Stay:
            rt.SafeCall(c, name, [c, other] { c->OnTriggerStay(other); });
            break;
          case EventType::Exit:
            rt.SafeCall(c, name, [c, other] { c->OnTriggerExit(other); });
            break;
        }
        continue;
      }
      // Fetched for each receiver too, as an earlier one may have destroyed the body. Without a
      // body the record names the collider's own object.
      Rigidbody* otherBody = (sideA ? e.bodyB : e.bodyA).Get();
      record.collider = other;
      record.rigidbody = otherBody;
      record.gameObject = otherBody ? otherBody->gameObject() : (other ? other->gameObject() : nullptr);
      record.transform = record.gameObject ? record.gameObject->transform() : nullptr;
      const Collision* r = &record;
      switch (e.type) {
        case EventType::Enter:
          rt.SafeCall(c, name, [c, r] { c->OnCollisionEnter(*r); });
          break;
        case EventType::Stay:
          rt.SafeCall(c, name, [c, r] { c->OnCollisionStay(*r); });
          break;
        case EventType::Exit:
          rt.SafeCall(c, name, [c, r] { c->OnCollisionExit(*r); });
          break;
      }
    }
  }
}

// ---- queries ------------------------------------------------------------------------------

bool Physics3DModule::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t mask,
                              RaycastHit* hit) {
  Vector3 d = direction.normalized();
  // Written as !(x > 0) so that a NaN distance is refused along with zero and negative ones.
  // Checked before the push, so a useless ray costs nothing.
  if (d == Vector3() || !Finite(origin) || !(maxDistance > 0)) return false;
  float length = std::isinf(maxDistance) ? kInfiniteRay : maxDistance;
  PushTransforms();
  QueryRay ray;
  ray.module = this;
  ray.mask = mask;
  ray.origin = Bt(origin);
  btVector3 to = Bt(origin + d * length);
  world_->rayTest(ray.origin, to, ray);
  if (!ray.best.collider) return false;
  if (hit) {
    ColliderState* cs = ray.best.collider;
    hit->collider = cs->collider;
    hit->rigidbody = cs->owner ? cs->owner->rb : nullptr;
    // The transform is that of the body when there is one, so it can belong to a parent of the
    // collider hit.
    hit->transform = hit->rigidbody ? hit->rigidbody->transform() : cs->collider->transform();
    // The fraction runs from 0 to 1 over the ray: 0.25 of a 40 m ray is 10 m.
    hit->distance = ray.best.fraction * length;
    hit->point = origin + d * hit->distance;
    hit->normal = Eng(ray.best.normal);
  }
  return true;
}

void Physics3DModule::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance, int32_t mask,
                                 std::vector<RaycastHit>& out) {
  out.clear();
  Vector3 d = direction.normalized();
  if (d == Vector3() || !Finite(origin) || !(maxDistance > 0)) return;
  float length = std::isinf(maxDistance) ? kInfiniteRay : maxDistance;
  PushTransforms();
  std::vector<QueryRay::Found> found;
  QueryRay ray;
  ray.module = this;
  ray.mask = mask;
  ray.origin = Bt(origin);
  // Switches the callback from keeping the nearest hit to collecting one per collider into
  // `found`.
  ray.all = true;
  ray.found = &found;
  world_->rayTest(ray.origin, Bt(origin + d * length), ray);
  std::sort(found.begin(), found.end(), [](const QueryRay::Found& a, const QueryRay::Found& b) {
    // Equal distances are ordered by id, so the result does not depend on the order in which
    // Bullet visits the objects.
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

bool Physics3DModule::RaycastCollider(const Collider* c, const Ray& r, float maxDistance, RaycastHit& hit) {
  Vector3 d = r.direction.normalized();
  if (d == Vector3() || !Finite(r.origin) || !(maxDistance > 0)) return false;
  PushTransforms();
  // Read after the push, which can remove a collider waiting to be destroyed or move it to another
  // place in the world.
  ColliderState* cs = c->state_;
  if (!cs || !cs->shape || cs->where == ColliderState::Where::Nowhere) return false;
  float length = std::isinf(maxDistance) ? kInfiniteRay : maxDistance;
  QueryRay ray;
  ray.module = this;
  // Each layer is accepted, since the caller has already named the collider.
  ray.mask = -1;
  ray.origin = Bt(r.origin);
  ray.single = cs;
  btTransform from(btQuaternion::getIdentity(), ray.origin);
  btTransform to(btQuaternion::getIdentity(), Bt(r.origin + d * length));
  btCollisionObject* o = cs->where == ColliderState::Where::Compound ? cs->owner->body.get() : cs->object.get();
  // Tests the collider's own shape at its world pose, even when it is part of a compound. No child
  // index is reported that way, so `single` tells the callback whose hit it is.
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
  // The two radius tests refuse negative, NaN and infinite values. A radius of 0 is allowed and
  // becomes the tiny sphere below, which works as a point test.
  if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return;
  PushTransforms();
  btSphereShape sphere(std::max(radius, 1e-4f));
  // Lives on the stack and is not added to the world, so it meets no pair filter and leaves no
  // contacts behind.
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
      // A compound is let through as a whole, and its children are checked one by one when they
      // report contacts.
      return !tag->collider || module->AcceptForQuery(tag->collider, mask);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
      // Bullet may report points that are close but still apart; only touching or overlapping ones
      // count.
      if (cp.getDistance() > 0) return 0;
      // The probe can come as either of the two objects, and the index of the other side is needed
      // to find the child.
      bool first = w0->getCollisionObject() == probe;
      ColliderState* cs =
          Physics3DModule::StateOf(first ? w1->getCollisionObject() : w0->getCollisionObject(), first ? i1 : i0);
      if (!cs || !module->AcceptForQuery(cs, mask)) return 0;
      // One collider can give several contact points but is listed once.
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
  // Already as asked for: returning here avoids taking objects out of the world and putting them
  // back for nothing.
  if (LayersCollide(a, b) == !ignore) return;
  if (ignore) {
    // Both rows change together so that the matrix stays symmetric: ignoring 3 and 5 clears bit 5
    // in row 3 and bit 3 in row 5.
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
