// Joints: building the constraint between two bodies (or a body and the world), its
// frames, limits, springs and motors, and the hinge readings.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/physics3d/internal/module_math.h"
#include "engine/physics3d/internal/physics3d_module.h"
#include "engine/physics3d/joint.h"
#include "engine/physics3d/rigidbody.h"

namespace eng {

using namespace phys3d;

namespace {

// Rotation whose x axis is `primary` and whose y axis leans toward `secondary`.
btMatrix3x3 BasisFromAxes(Vector3 primary, Vector3 secondary) {
  // Gives a usable frame even for poor input. A zero primary becomes the x axis, and a secondary
  // parallel to it is replaced by the first world axis that is not. With both set to (0,1,0), y
  // becomes (0,0,1) and z becomes (1,0,0).
  btVector3 x = Bt(primary);
  if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
  x.normalize();
  const btVector3 fallbacks[] = {Bt(secondary), btVector3(0, 1, 0), btVector3(0, 0, 1), btVector3(1, 0, 0)};
  btVector3 y(0, 1, 0);
  for (const btVector3& f : fallbacks) {
    // Removes the part of the candidate along x, which leaves y perpendicular to it.
    btVector3 c = f - x * x.dot(f);
    if (c.length2() > 1e-6f) {
      y = c.normalized();
      break;
    }
  }
  btVector3 z = x.cross(y);
  // The constructor takes rows, so x, y and z end up as the columns.
  return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

}  // namespace

// The joint is listed even if it cannot be built yet; BuildWaitingJoints tries it again. States
// are held by unique_ptr, so the raw pointer in the joint survives growth of the list.
void Physics3DModule::AddJoint(Joint* j) {
  if (j->state_) return;
  auto owned = std::make_unique<JointState>();
  JointState* js = owned.get();
  js->joint = j;
  j->state_ = js;
  joints_.push_back(std::move(owned));
  TryBuild(js);
}

void Physics3DModule::RemoveJoint(Joint* j) {
  JointState* js = j->state_;
  if (!js) return;
  // Must come first, because it takes the constraint out of the world while the state still
  // exists.
  Unbuild(js);
  j->state_ = nullptr;
  for (size_t i = 0; i < joints_.size(); ++i)
    if (joints_[i].get() == js) {
      joints_.erase(joints_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// Returns without a constraint whenever something is not ready, leaving the state listed for
// another try. The warned flag keeps these retries from repeating a message.
void Physics3DModule::TryBuild(JointState* js) {
  Joint* j = js->joint;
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
  FlushBody(so);
  if (sc) FlushBody(sc);

  Transform* ot = own->transform();
  Vector3 secondary(0, 1, 0);
  if (j->kind() == Joint::Kind::Configurable) secondary = static_cast<ConfigurableJoint*>(j)->secondaryAxis();
  // The body pose carries no scale, so the anchor is scaled here: (0,1,0) on an object scaled
  // (1,2,1) sits at (0,2,0).
  js->frameOwn = btTransform(BasisFromAxes(j->axis_, secondary), Bt(Vector3::Scale(j->anchor_, ot->lossyScale())));
  btTransform worldFrame = ObjectWorldPose(ot) * js->frameOwn;
  if (sc) {
    Transform* ct = conn->transform();
    btTransform connPose = ObjectWorldPose(ct);
    Vector3 cs = ct->lossyScale();
    if (j->autoConfigureConnectedAnchor_) {
      // Places the connected frame exactly where the own frame is now, so the joint starts without
      // error. The anchor is written back in unscaled units: an offset of 3 at scale 2 is stored
      // as 1.5, and a zero scale gives 0.
      js->frameConnected = connPose.inverse() * worldFrame;
      Vector3 o = Eng(js->frameConnected.getOrigin());
      auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? 0.0f : a / b; };
      j->connectedAnchor_ = Vector3(div(o.x, cs.x), div(o.y, cs.y), div(o.z, cs.z));
    } else {
      // Only the position comes from the user's anchor. The rotation still follows the own frame,
      // so the present relative pose counts as angle zero. The transpose serves as the inverse of
      // a pure rotation.
      js->frameConnected = btTransform(connPose.getBasis().transpose() * worldFrame.getBasis(),
                                       Bt(Vector3::Scale(j->connectedAnchor_, cs)));
    }
  } else {
    if (j->autoConfigureConnectedAnchor_) {
      js->frameConnected = worldFrame;
      j->connectedAnchor_ = Eng(worldFrame.getOrigin());
    } else {
      // Without a connected body, the connected anchor is a point in world space.
      js->frameConnected = btTransform(worldFrame.getBasis(), Bt(j->connectedAnchor_));
    }
  }
  // Snapshot of what the constraint was built from, which JointChanged compares with the joint's
  // current values.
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
    // The one-body constructor derives the world frame from the body's current position. This
    // replaces it with the chosen frame, which matters when the connected anchor was set by hand.
    js->constraint->setFrames(js->frameConnected, frameB);
  }
  // Locked and limited axes correct most of their drift each step, so a carried body keeps to
  // its carrier.
  for (int axis = 0; axis < 6; ++axis) js->constraint->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
  world_->addConstraint(js->constraint.get(), !j->enableCollision_);
  // The ignore flag does not discard contacts already cached for these bodies, so they are cleared
  // here.
  if (sc && !j->enableCollision_) CleanPair(so->body.get(), sc->body.get());
  // Needs the constraint and js->own in place. The cached settings are empty after Unbuild, so a
  // rebuilt joint receives all of them.
  ApplyJointSettings(js);
  so->body->activate(true);
  if (sc) sc->body->activate(true);
  j->built_ = true;
  js->waiting = false;
}

// Leaves the state in joints_ so that it can be built again. The body pointers are taken first
// because the constraint that supplies them is about to be destroyed.
void Physics3DModule::Unbuild(JointState* js) {
  if (!js->constraint) return;
  btRigidBody* a = &js->constraint->getRigidBodyA();
  btRigidBody* b = &js->constraint->getRigidBodyB();
  world_->removeConstraint(js->constraint.get());
  js->constraint.reset();
  js->own = js->connected = nullptr;
  js->soft.clear();
  // Forces the next build to hand over every setting, since a new constraint starts with Bullet's
  // defaults.
  js->applied.reset();
  js->joint->built_ = false;
  // Runs after the reset above, so the joint being taken apart is not counted among those that
  // still ignore collisions.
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
    // Two joints may list the same bodies in opposite order, so both orders match.
    if ((ca == a && cb == b) || (ca == b && cb == a)) {
      a->setIgnoreCollisionCheck(b, true);
      b->setIgnoreCollisionCheck(a, true);
    }
  }
}

void Physics3DModule::CleanPair(btRigidBody* a, btRigidBody* b) {
  // A body without a broadphase handle is not in the world's pair cache, so there is nothing to
  // clear.
  if (!a->getBroadphaseHandle() || !b->getBroadphaseHandle()) return;
  btOverlappingPairCache* cache = world_->getPairCache();
  if (btBroadphasePair* pair = cache->findPair(a->getBroadphaseHandle(), b->getBroadphaseHandle()))
    cache->cleanOverlappingPair(*pair, dispatcher_.get());
}

void Physics3DModule::UnbuildJointsOf(BodyState* s) {
  // Unbuild does not change joints_, so it can be called during this loop.
  for (auto& js : joints_)
    if (js->constraint && (js->own == s || js->connected == s)) Unbuild(js.get());
}

void Physics3DModule::BuildWaitingJoints() {
  for (auto& js : joints_)
    if (!js->constraint) TryBuild(js.get());
}

// Recomputes the frames after a body's offset has changed, without a rebuild. The joint must be
// built, since js->own and the constraint are used unchecked.
void Physics3DModule::UpdateJointFrames(JointState* js) {
  btTransform frameB = js->own->offset.inverse() * js->frameOwn;
  btTransform frameA = js->connected ? js->connected->offset.inverse() * js->frameConnected : js->frameConnected;
  js->constraint->setFrames(frameA, frameB);
}

// Covers values that are fixed when the constraint is built. Limits, springs and motors are left
// to ApplyJointSettings, which can change them in place.
bool Physics3DModule::JointChanged(const JointState* js) const {
  const Joint* j = js->joint;
  if (!(j->connectedBody_ == js->connectedHandle)) return true;
  if (j->anchor_ != js->anchor || j->axis_ != js->axis || j->autoConfigureConnectedAnchor_ != js->autoConfigure ||
      j->enableCollision_ != js->enableCollision)
    return true;
  // Skipped when the anchor is automatic, because TryBuild writes that value itself.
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
  int n = 0;
  // The order of put calls fixes each value's slot, and the hinge branch later reads slot 8 by
  // number. The configurable branch fills 22 slots, the hinge 11.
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
      // With a target of 90 degrees per second, a joint at 100 switches the motor off and one at
      // 80 switches it on. The result goes into the settings, so each change gets past the
      // comparison below.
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
  if (js->applied && std::memcmp(&now, &*js->applied, sizeof(now)) == 0) return;
  js->applied = now;
  // A sleeping body would not react to new limits or motor values.
  js->own->body->activate(true);
  if (js->connected) js->connected->body->activate(true);
  js->soft.clear();

  // Bullet treats a lower limit above the upper one as free, and equal limits as locked.
  auto freeAxis = [&](int i) { c->setLimit(i, 1, -1); };
  auto lockAxis = [&](int i) { c->setLimit(i, 0, 0); };
  if (hinge) {
    auto* h = static_cast<const HingeJoint*>(js->joint);
    // Axes 0 to 2 are linear and 3 to 5 angular. Axis 3 turns about the frame's x axis, which is
    // the joint's axis.
    for (int i : {0, 1, 2, 4, 5}) lockAxis(i);
    if (h->useLimits()) {
      JointLimits l = h->limits();
      float lo = std::min(l.min, l.max), hi = std::max(l.min, l.max);
      // Reversed because Bullet's angle has the opposite sign: limits of 0 to 90 degrees are
      // stored as -90 to 0, in radians.
      c->setLimitReversed(3, lo * d2r, hi * d2r);
      c->setBounce(3, Mathf::Clamp01(l.bounciness));
    } else {
      freeAxis(3);
    }
    c->enableSpring(3, h->useSpring());
    if (h->useSpring()) {
      c->setStiffness(3, std::max(0.0f, h->spring().spring));
      c->setDamping(3, std::max(0.0f, h->spring().damper));
      c->setEquilibriumPoint(3, -h->spring().targetPosition * d2r);
    }
    // Read from the collected values, not from useMotor(), because a free-spinning motor may have
    // been switched off above.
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
    // Clears a spring left on by an earlier soft limit. UpdateSoftLimits turns it on again where
    // needed.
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
      float l = std::fabs(cj->linearLimit().limit);
      lo = -l;
      hi = l;
      bounce = cj->linearLimit().bounciness;
      spring = cj->linearLimitSpring();
    } else if (i == 3) {
      // The two limits may be given in either order; the bounce is taken from the low one.
      lo = std::min(cj->lowAngularXLimit().limit, cj->highAngularXLimit().limit) * d2r;
      hi = std::max(cj->lowAngularXLimit().limit, cj->highAngularXLimit().limit) * d2r;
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
      // Angular bounds are already in radians here, in the joint's own sign.
      js->soft.push_back({i, lo, hi, spring.spring, std::max(0.0f, spring.damper)});
    } else {
      if (i < 3)
        c->setLimit(i, lo, hi);
      else
        c->setLimitReversed(i, lo, hi);
      c->setBounce(i, Mathf::Clamp01(bounce));
    }
  }
}

// A spring is switched on only while its axis is out of bounds, so this has to be repeated as the
// bodies move.
void Physics3DModule::UpdateSoftLimits() {
  for (auto& js : joints_) {
    if (!js->constraint || js->soft.empty()) continue;
    btGeneric6DofSpring2Constraint* c = js->constraint.get();
    // Refreshes the positions and angles that the constraint caches.
    c->calculateTransforms();
    for (const JointState::Soft& s : js->soft) {
      // The angle is negated to match the sign of the stored bounds.
      float pos = s.axis < 3 ? c->getRelativePivotPosition(s.axis) : -c->getAngle(s.axis - 3);
      bool outside = pos < s.lo || pos > s.hi;
      c->enableSpring(s.axis, outside);
      if (outside) {
        // The spring pulls to the nearer bound, not to the middle. For an angular range of -0.5 to
        // 0.5 and a position of 0.7, the bound is 0.5, handed to Bullet as -0.5.
        float bound = pos < s.lo ? s.lo : s.hi;
        c->setStiffness(s.axis, s.spring);
        c->setDamping(s.axis, s.damper);
        c->setEquilibriumPoint(s.axis, s.axis < 3 ? bound : -bound);
      }
    }
  }
}

// Result in degrees, or 0 while the joint is not built.
float Physics3DModule::JointAngle(const Joint* j, int axis) {
  JointState* js = j->state_;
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
  // The direction comes from the connected side's frame, or the world's, and the speed is the own
  // body's spin minus the connected body's. It is taken from the bodies directly, so no sign
  // change is needed as in JointAngle.
  btVector3 dir = c->getCalculatedTransformA().getBasis().getColumn(axis);
  btVector3 rel = c->getRigidBodyB().getAngularVelocity() - c->getRigidBodyA().getAngularVelocity();
  return rel.dot(dir) * Mathf::Rad2Deg;
}

}  // namespace eng
