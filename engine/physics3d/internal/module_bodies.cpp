// Bodies: entering and leaving the world, kinematic switches, gravity and freezes, the
// compound of a body's colliders and its mass properties.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/internal/module_math.h"
#include "engine/physics3d/internal/physics3d_module.h"
#include "engine/physics3d/rigidbody.h"

namespace eng {

using namespace phys3d;

// Keeps each Rigidbody's Bullet body in step with its object. The body frame sits at the centre of
// mass and lies along the principal axes of inertia, so `offset` leads from the object's pose to
// the body's and `offsetInverse` leads back. Changes to shapes, child poses or mass set dirty
// flags, which FlushBody works off in that order because each stage feeds the next. ComputeMass
// may move the body frame inside the object and then carries along what is stored relative to it.
// Switching kinematic takes the body out of the world and puts it back.
btTransform Physics3DModule::ObjectPose(const BodyState* s) const {
  return s->body->getWorldTransform() * s->offsetInverse;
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
  // The null motion state leaves the copying of poses to the module. The inertia given here is
  // provisional, since AddBodyToWorld sets the mass properties again.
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
  rb->state_ = s;
  bodies_.push_back(std::move(owned));
  writeOrderDirty_ = true;
  AddBodyToWorld(s);
  // Velocities saved by RemoveBody come back here, less their frozen axes: (3, 4, 0) with
  // FreezePositionX becomes (0, 4, 0).
  s->body->setLinearVelocity(Bt(rb->velocity_) * s->body->getLinearFactor());
  s->body->setAngularVelocity(Bt(rb->angularVelocity_) * s->body->getAngularFactor());

  // Colliders of the subtree that now belong to this body move over to it.
  for (Collider* c : rb->gameObject()->GetComponentsInChildren<Collider>()) {
    ColliderState* cs = c->state_;
    if (!cs || cs->owner == s) continue;
    if (FindOwner(c->transform()) != s) continue;
    // Detach goes first because it takes the collider out of its old owner's lists, and Attach
    // overwrites `owner`.
    Detach(cs);
    Attach(cs);
  }
  // Joints wait for the flush, since ComputeMass may still move the body frame that joint frames
  // are relative to.
  FlushBody(s);
  BuildWaitingJoints();
}

void Physics3DModule::AddBodyToWorld(BodyState* s) {
  btRigidBody* b = s->body.get();
  int flags = b->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
  // Cleared so that a body coming back from kinematic does not keep them. Bullet's setMassProps
  // also sets the static flag when the mass is 0.
  flags &= ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (s->kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  b->setCollisionFlags(flags);
  if (s->kinematic)
    b->setMassProps(0, btVector3(0, 0, 0));
  else
    b->setMassProps(s->rb->mass_, s->inertia);
  b->updateInertiaTensor();
  // Flags and mass must be set by now: addRigidBody chooses the collision group from them and
  // whether the body joins the list of moving ones.
  world_->addRigidBody(b);
  if (s->kinematic) {
    // Set after addRigidBody, which puts a body with the static flag to sleep.
    // BoxWorld::updateAabbs may pass over a sleeping body, leaving its box behind.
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
  rb->velocity_ = Eng(s->body->getLinearVelocity());
  rb->angularVelocity_ = Eng(s->body->getAngularVelocity());
  UnbuildJointsOf(s);
  // Its colliders go back to the next body up, or become static; inactive and dying ones wait
  // for their own removal.
  std::vector<ColliderState*> mine = s->shapes;
  // A copy, because Detach erases from both lists while the loop below runs.
  mine.insert(mine.end(), s->triggers.begin(), s->triggers.end());
  for (ColliderState* cs : mine) Detach(cs);
  // The state is unlinked and its body out of the world before Attach looks up owners again; the
  // state itself is freed last.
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
  // The write order holds plain pointers, so the entry goes before the erase from `bodies_` frees
  // the state. `s` dangles once this returns.
  writeOrder_.erase(std::remove(writeOrder_.begin(), writeOrder_.end(), s), writeOrder_.end());
  for (size_t i = 0; i < bodies_.size(); ++i)
    if (bodies_[i].get() == s) {
      bodies_.erase(bodies_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

// The body leaves and re-enters the world because Bullet sorts bodies into lists and groups when
// they are added. The velocities read beforehand are given back when the body turns dynamic.
void Physics3DModule::SetKinematic(BodyState* s, bool on) {
  if (s->kinematic == on) return;
  btRigidBody* b = s->body.get();
  btVector3 v = b->getLinearVelocity(), w = b->getAngularVelocity();
  RemoveBodyFromWorld(s);
  s->kinematic = on;
  b->setInterpolationWorldTransform(b->getWorldTransform());
  AddBodyToWorld(s);
  if (!on) {
    b->setLinearVelocity(v * b->getLinearFactor());
    b->setAngularVelocity(w * b->getAngularFactor());
  }
  // The first pair are poses of the object, the second pair poses of the body frame; they differ
  // by `offset`. Making each pair equal leaves no old motion to blend or sweep through.
  s->prevPose = s->currPose = ObjectPose(s);
  s->kinematicFrom = s->kinematicTarget = b->getWorldTransform();
  s->placedStamp = s->targetStamp = 0;
  writeOrderDirty_ = true;
}

// Bullet turns the acceleration into a force with the body's current mass, so this runs after
// setMassProps: 2 kg under (0, -10, 0) gives a force of -20 along y.
void Physics3DModule::UpdateGravity(BodyState* s) {
  bool on = s->rb->useGravity_ && !s->kinematic;
  s->body->setGravity(on ? Bt(gravity_) : btVector3(0, 0, 0));
}

void Physics3DModule::UpdateFactors(BodyState* s) {
  RigidbodyConstraints c = s->rb->constraints_;
  auto f = [&](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
  btVector3 lin(f(RigidbodyConstraints::FreezePositionX), f(RigidbodyConstraints::FreezePositionY),
                f(RigidbodyConstraints::FreezePositionZ));
  btVector3 ang(f(RigidbodyConstraints::FreezeRotationX), f(RigidbodyConstraints::FreezeRotationY),
                f(RigidbodyConstraints::FreezeRotationZ));
  btRigidBody* b = s->body.get();
  b->setLinearFactor(lin);
  b->setAngularFactor(ang);
  // The factors affect what Bullet applies from now on; motion already under way along a frozen
  // axis has to be removed by hand.
  b->setLinearVelocity(b->getLinearVelocity() * lin);
  b->setAngularVelocity(b->getAngularVelocity() * ang);
}

void Physics3DModule::SetGravity(const Vector3& g) {
  if (!g.IsFinite()) {
    Log::Warning("Physics.gravity: ignored a non-finite value");
    return;
  }
  gravity_ = g;
  world_->setGravity(Bt(g));
  // Bodies carry the flag that disables world gravity, so the new value has to be handed to each
  // one.
  for (auto& s : bodies_) UpdateGravity(s.get());
}

void Physics3DModule::RebuildCompound(BodyState* s) {
  btCompoundShape* cp = s->compound.get();
  while (cp->getNumChildShapes() > 0) cp->removeChildShapeByIndex(cp->getNumChildShapes() - 1);
  s->children.clear();
  // `children` lists the colliders in the order of the compound's child shapes. Updates by index
  // in FlushBody and ComputeMass rely on entry i being child i.
  for (ColliderState* cs : s->shapes) {
    if (!cs->shape) continue;
    cs->bodyLocal = s->offsetInverse * cs->local;
    cp->addChildShape(cs->bodyLocal, cs->shape.get());
    s->children.push_back(cs);
  }
  cp->recalculateLocalAabb();
  // A body outside the broadphase has no box yet; it gets one when it is added to the world.
  if (s->body->getBroadphaseHandle()) world_->RefreshBox(s->body.get());
  s->shapesDirty = false;
  s->posesDirty = false;
  s->massDirty = true;
}

// Spreads the mass over the colliders by volume, at one density. Volumes 1 and 3 share 8 kg as 2
// and 6; with centroids at x = 0 and x = 4 the centre of mass lies at x = 3. All of this is in the
// object's frame.
void Physics3DModule::ComputeMass(BodyState* s) {
  Rigidbody* rb = s->rb;
  const float m = rb->mass_;
  float totalV = 0;
  btVector3 weighted(0, 0, 0);
  for (ColliderState* cs : s->children) {
    totalV += cs->volume;
    weighted += (cs->local * cs->centroid) * cs->volume;
  }
  btVector3 com = totalV > 0 ? weighted / totalV : btVector3(0, 0, 0);
  if (rb->centerOfMass_.explicitlySet) com = Bt(rb->centerOfMass_.value);
  btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
  if (totalV > 0) {
    for (ColliderState* cs : s->children) {
      float mi = m * cs->volume / totalV;
      btMatrix3x3 r = cs->local.getBasis();
      btMatrix3x3 local(cs->unitInertia.x() * mi, 0, 0, 0, cs->unitInertia.y() * mi, 0, 0, 0, cs->unitInertia.z() * mi);
      btMatrix3x3 rotated = r * local * r.transpose();
      // Parallel axis theorem: a part of mass m at distance d from the centre of mass adds m(d²·I
      // − d·dᵀ). For 2 kg at (3, 0, 0) that is 0, 18 and 18 on the diagonal.
      btVector3 d = cs->local * cs->centroid - com;
      float d2 = d.length2();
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
  // Bullet keeps a body's inertia as three diagonal values, so the tensor is turned onto its
  // principal axes. `principal` receives that rotation and becomes the basis of the body frame.
  tensor.diagonalize(principal, btScalar(0.00001), 20);
  // setMassProps gives a zero moment a zero inverse, which would stop all turning about that axis.
  // For 10 kg the floor is 0.00001.
  const float floor = std::max(1e-6f, m * 1e-6f);
  btVector3 inertia(std::max(tensor[0][0], floor), std::max(tensor[1][1], floor), std::max(tensor[2][2], floor));

  btTransform oldOffset = s->offset;
  btTransform newOffset(principal, com);
  btRigidBody* b = s->body.get();
  if (!SamePose(oldOffset, newOffset)) {
    // The object stays where it is; the body frame moves inside it.
    btTransform objectPose = b->getWorldTransform() * oldOffset.inverse();
    btTransform oldWorld = b->getWorldTransform();
    btTransform newWorld = objectPose * newOffset;
    btVector3 shift = newWorld.getOrigin() - oldWorld.getOrigin();
    // Velocity is that of the centre of mass, so a moved centre needs the velocity of its new
    // point. Spinning at (0, 0, 2) with a shift of (1, 0, 0) adds (0, 2, 0).
    b->setLinearVelocity(b->getLinearVelocity() + b->getAngularVelocity().cross(shift));
    b->setWorldTransform(newWorld);
    // These are poses of the body frame: each goes back through the old offset to the object's
    // pose, then out through the new one.
    b->setInterpolationWorldTransform(b->getInterpolationWorldTransform() * oldOffset.inverse() * newOffset);
    s->kinematicFrom = s->kinematicFrom * oldOffset.inverse() * newOffset;
    s->kinematicTarget = s->kinematicTarget * oldOffset.inverse() * newOffset;
    s->offset = newOffset;
    s->offsetInverse = newOffset.inverse();
    s->placedStamp = s->targetStamp = 0;
    for (size_t i = 0; i < s->children.size(); ++i) {
      ColliderState* cs = s->children[i];
      cs->bodyLocal = newOffset.inverse() * cs->local;
      s->compound->updateChildTransform(static_cast<int>(i), cs->bodyLocal, false);
    }
    s->compound->recalculateLocalAabb();
    for (ColliderState* cs : s->triggers) cs->bodyLocal = newOffset.inverse() * cs->local;
    // Joint frames are relative to the body frame as well, so constraints on either side of this
    // body follow the move.
    for (auto& js : joints_)
      if (js->constraint && (js->own == s || js->connected == s)) UpdateJointFrames(js.get());
    if (b->getBroadphaseHandle()) world_->RefreshBox(b);
  }
  // Kept for a kinematic body too, whose Bullet mass is 0: AddBodyToWorld needs it when the body
  // turns dynamic.
  s->inertia = inertia;
  if (s->kinematic)
    b->setMassProps(0, btVector3(0, 0, 0));
  else
    b->setMassProps(m, inertia);
  b->updateInertiaTensor();
  UpdateGravity(s);
  s->massDirty = false;
}

// RebuildCompound clears the pose flag and raises the mass flag, so a rebuild skips the middle
// stage. The middle stage moves the existing children without replacing them.
void Physics3DModule::FlushBody(BodyState* s) {
  if (s->shapesDirty) RebuildCompound(s);
  if (s->posesDirty) {
    for (size_t i = 0; i < s->children.size(); ++i) {
      ColliderState* cs = s->children[i];
      cs->bodyLocal = s->offsetInverse * cs->local;
      s->compound->updateChildTransform(static_cast<int>(i), cs->bodyLocal, false);
    }
    s->compound->recalculateLocalAabb();
    if (s->body->getBroadphaseHandle()) world_->RefreshBox(s->body.get());
    s->posesDirty = false;
    s->massDirty = true;
  }
  if (s->massDirty) ComputeMass(s);
}

// A kinematic body counts any transform change since RecordStamps; a dynamic one needs a newer
// code stamp.
bool Physics3DModule::MovedByCode(const BodyState* s) {
  const Transform* t = TransformOf(s->rb);
  return s->kinematic ? t->changedSince(s->stamp) : t->codeStamp() > s->stamp;
}

btTransform Physics3DModule::CurrentObjectPose(const BodyState* s) const {
  // A transform moved by code since the last step is ahead of the body until the next push.
  if (MovedByCode(s)) return ObjectWorldPose(TransformOf(s->rb));
  return ObjectPose(s);
}

Vector3 Physics3DModule::WorldCenterOfMass(BodyState* s) {
  FlushBody(s);
  return Eng((CurrentObjectPose(s) * s->offset).getOrigin());
}

// Turns the vector into the body frame, scales it by the inverse moments and turns it back. The
// flush comes first because the axes and moments may be out of date.
Vector3 Physics3DModule::ApplyInverseInertia(BodyState* s, const Vector3& v) {
  FlushBody(s);
  const btRigidBody* b = s->body.get();
  if (s->kinematic) return Vector3();
  const btMatrix3x3 r = (CurrentObjectPose(s) * s->offset).getBasis();
  btVector3 local = r.transpose() * Bt(v);
  btVector3 inv = b->getInvInertiaDiagLocal();
  return Eng(r * (local * inv));
}

void Physics3DModule::SetBodyFromObject(BodyState* s, bool teleport) {
  btTransform objectPose = ObjectWorldPose(TransformOf(s->rb));
  btTransform w = objectPose * s->offset;
  btRigidBody* b = s->body.get();
  b->setWorldTransform(w);
  // A teleport leaves no path behind it: the interpolation pose and both object poses jump along,
  // and the body wakes. Otherwise those keep their old values.
  if (teleport) {
    b->setInterpolationWorldTransform(w);
    b->activate(true);
    s->prevPose = s->currPose = objectPose;
  }
  world_->RefreshBox(b);
  // Triggers are objects of their own outside the compound, so Bullet does not move them with the
  // body.
  for (ColliderState* cs : s->triggers) PlaceOwnObject(cs);
  s->placedStamp = TransformOf(s->rb)->changeStamp();
}

void Physics3DModule::RecordStamps(BodyState* s) {
  s->stamp = TransformOf(s->rb)->changeStamp();
  for (ColliderState* cs : s->shapes) cs->stamp = TransformOf(cs->collider)->changeStamp();
  for (ColliderState* cs : s->triggers) cs->stamp = TransformOf(cs->collider)->changeStamp();
}

}  // namespace eng
