// The fixed step of the 3D world: pushing transforms moved by code, the step with drag and
// the angular clamp, writing poses back, and interpolation between steps.
#include <algorithm>
#include <cmath>

#include "engine/core/component_cast.h"
#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/internal/module_math.h"
#include "engine/physics3d/internal/physics3d_module.h"
#include "engine/physics3d/internal/shape_inputs.h"
#include "engine/physics3d/joint.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/wheel_collider.h"

namespace eng {

using namespace phys3d;

// ---- the push ------------------------------------------------------------------------------

void Physics3DModule::SweepPending() {
  // Objects marked for destroy leave the simulation at once, though their OnDisable comes later.
  pendingScratch_.clear();
  for (auto& cs : colliders_)
    if (cs->collider->IsPendingDestroy()) pendingScratch_.push_back(cs->collider);
  for (auto& b : bodies_)
    if (b->rb->IsPendingDestroy()) pendingScratch_.push_back(b->rb);
  for (auto& js : joints_)
    if (js->joint->IsPendingDestroy()) pendingScratch_.push_back(js->joint);
  for (WheelCollider* w : wheels_)
    if (w->IsPendingDestroy()) pendingScratch_.push_back(w);
  for (Component* c : pendingScratch_) {
    if (auto* w = ComponentCast<WheelCollider>(c))
      RemoveWheel(w);
    else if (auto* col = ComponentCast<Collider>(c))
      RemoveCollider(col);
    else if (auto* rb = ComponentCast<Rigidbody>(c))
      RemoveBody(rb);
    else if (auto* j = ComponentCast<Joint>(c))
      RemoveJoint(j);
  }
}

namespace {
// Whether any of a body's colliders lies on a layer of the mask.
bool AnyOnLayers(const BodyState* s, int32_t mask) {
  const uint32_t m = static_cast<uint32_t>(mask);
  for (const ColliderState* cs : s->shapes)
    if ((m >> cs->layer) & 1u) return true;
  for (const ColliderState* cs : s->triggers)
    if ((m >> cs->layer) & 1u) return true;
  return false;
}
}  // namespace

void Physics3DModule::PushTransforms(bool forStep, int32_t queryMask) {
  SweepPending();
  const uint32_t seen = static_cast<uint32_t>(queryMask);
  for (size_t i = 0; i < colliders_.size(); ++i) {
    ColliderState* cs = colliders_[i].get();
    Collider* c = cs->collider;
    GameObject* g = c->gameObject();
    const int layer = g->layer();
    // A query leaves a collider it cannot see, on its old layer or its new one, to the next push:
    // its stamp stays, so that push still finds it moved.
    if (!forStep && !((seen >> cs->layer) & 1u) && !((seen >> layer) & 1u)) continue;
    Transform* t = g->transform();
    bool moved = t->changedSince(cs->stamp);
    bool scaleSame = true;
    if (moved) {
      cs->stamp = t->changeStamp();
      Vector3 scale = t->lossyScale();
      scaleSame = SameBits(scale, cs->scale);
      if (!scaleSame) cs->inputsValid = false;
      cs->scale = scale;
    }
    // Only the owner or its ancestors moved: the pose in the owner's frame stands, and so does
    // the owner (a body joining or leaving between takes or gives back its colliders itself).
    const bool standing = moved && scaleSame && LocalPoseCurrent(cs);
    // A new owner (re-parenting), layer or trigger flag, or shape means rebuilding the
    // collider's place in the world; its contact pairs carry on.
    bool reattach = (moved && !standing && FindOwner(t) != cs->owner) || layer != cs->layer ||
                    c->isTrigger() != cs->trigger || !ShapeCurrent(*this, cs);
    if (reattach) {
      Reattach(cs);
      continue;
    }
    if (!moved || standing || cs->where == ColliderState::Where::Nowhere) continue;
    btTransform before = cs->local;
    UpdateLocalPose(cs);
    if (SamePose(before, cs->local)) {
      cs->local = before;  // the links just taken describe it as well
      continue;
    }
    if (cs->where == ColliderState::Where::Compound) {
      cs->owner->posesDirty = true;
    } else {
      if (cs->owner)
        cs->bodyLocal = cs->owner->offsetInverse * cs->local;
      else
        WakePartners(cs);  // a static collider moved by code: what lay on it wakes up
      PlaceOwnObject(cs);
    }
  }
  for (auto& sp : bodies_) {
    BodyState* s = sp.get();
    GameObject* g = s->rb->gameObject();
    Transform* t = g->transform();
    if (g->layer() != s->layer) {
      s->layer = g->layer();
      ReaddObject(s->body.get(), s);
    }
    if (s->shapesDirty || s->posesDirty || s->massDirty) FlushBody(s);
    uint64_t stamp = t->changeStamp();
    if (s->kinematic) {
      // Kinematic bodies follow their transform every step. Bullet derives their velocity from
      // the interpolation pose to the world pose; the interpolation pose is set so that this
      // gives the motion from where the body is to its target. A query's push skips a body
      // that already stands at its transform's pose, or that the query cannot see.
      if (!forStep) {
        // A body left where it was keeps its old stamp, so it still counts as moved by code.
        if (stamp == s->placedStamp || !AnyOnLayers(s, queryMask)) continue;
        SetBodyFromObject(s, false);
      } else {
        btRigidBody* b = s->body.get();
        const btTransform& from = s->kinematicFrom;
        s->kinematicTarget = ObjectWorldPose(t) * s->offset;
        // The step's turn: the basis of kinematicTarget * from.inverse(), whose origin is not needed.
        const btMatrix3x3 turn = s->kinematicTarget.getBasis() * from.getBasis().transpose();
        btTransform before(turn.transpose() * from.getBasis(),
                           from.getOrigin() - (s->kinematicTarget.getOrigin() - from.getOrigin()));
        // Where the last step left it, unless a query moved it on since.
        PlaceKinematic(s, from);
        b->setInterpolationWorldTransform(before);
        s->placedStamp = 0;
        s->targetStamp = stamp;
        for (ColliderState* cs : s->triggers) PlaceOwnObject(cs);
      }
    } else if (t->codeStamp() > s->stamp) {  // moved by code
      SetBodyFromObject(s, true);
    } else {
      // At most carried along by an ancestor's silent pose write: the write-back puts it back.
      continue;
    }
    if (stamp != s->stamp) {
      int depth = Depth(t);
      if (depth != s->depth) writeOrderDirty_ = true;
      s->depth = depth;
      s->stamp = stamp;
    }
  }
  // Joints matter to steps only; queries skip them.
  if (!forStep) return;
  for (auto& jp : joints_) {
    JointState* js = jp.get();
    if (js->constraint && JointChanged(js)) Unbuild(js);
    if (js->constraint) {
      ApplyJointSettings(js);
      continue;
    }
    if (js->waiting && js->waitingFor == js->joint->connectedBody_) continue;
    TryBuild(js);
    js->waiting = !js->constraint;
    js->waitingFor = js->joint->connectedBody_;
  }
}

void Physics3DModule::ReaddObject(btCollisionObject* o, BodyState* asBody) {
  if (!o->getBroadphaseHandle()) return;
  if (asBody) {
    btVector3 v = asBody->body->getLinearVelocity(), w = asBody->body->getAngularVelocity();
    bool sleeping = asBody->body->getActivationState() == ISLAND_SLEEPING;
    RemoveBodyFromWorld(asBody);
    AddBodyToWorld(asBody);
    asBody->body->setLinearVelocity(v);
    asBody->body->setAngularVelocity(w);
    if (sleeping && !asBody->kinematic) asBody->body->forceActivationState(ISLAND_SLEEPING);
    return;
  }
  int state = o->getActivationState();
  world_->removeCollisionObject(o);
  world_->addCollisionObject(o);
  o->forceActivationState(state);
}

void Physics3DModule::FixedPush() { PushTransforms(true); }

// ---- the step -----------------------------------------------------------------------------

void Physics3DModule::Step(float dt) {
  if (dt <= 0) return;
  StepWheels(dt);
  for (auto& sp : bodies_) {
    BodyState* s = sp.get();
    Rigidbody* rb = s->rb;
    btRigidBody* b = s->body.get();
    Rigidbody::PendingForces& p = rb->pending_;
    if (s->kinematic) {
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
      v *= std::max(0.0f, 1.0f - std::max(0.0f, rb->drag_) * dt);
      w *= std::max(0.0f, 1.0f - std::max(0.0f, rb->angularDrag_) * dt);
      float maxW = std::max(0.0f, rb->maxAngularVelocity_);
      if (w.length2() > maxW * maxW) w *= maxW / w.length();
      b->setLinearVelocity(v);
      b->setAngularVelocity(w);
    }
    s->preStepVelocity = v;
  }
  for (auto& cs : colliders_)
    if (cs->owner && cs->object) PlaceOwnObject(cs.get());
  UpdateSoftLimits();
  world_->stepSimulation(dt, 0);
  for (auto& sp : bodies_) {
    BodyState* s = sp.get();
    if (s->kinematic) {
      btRigidBody* b = s->body.get();
      // A body standing still keeps its box.
      PlaceKinematic(s, s->kinematicTarget);
      b->setInterpolationWorldTransform(s->kinematicTarget);
      s->kinematicFrom = s->kinematicTarget;
      s->placedStamp = s->targetStamp;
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
  for (auto& s : bodies_)
    if (!s->kinematic) writeOrder_.push_back(s.get());
  std::sort(writeOrder_.begin(), writeOrder_.end(), [](const BodyState* a, const BodyState* b) {
    return a->depth != b->depth ? a->depth < b->depth : a->id < b->id;
  });
  writeOrderDirty_ = false;
}

void Physics3DModule::WriteBack() {
  RefreshWriteOrder();
  // Parents first: writing a parent moves its children, which are then put back where their
  // own bodies are.
  for (BodyState* s : writeOrder_) {
    Transform* t = TransformOf(s->rb);
    bool interpolated = s->rb->interpolation_ != RigidbodyInterpolation::None;
    if (interpolated) s->prevPose = s->currPose;
    if (!s->body->isActive() && !t->changedSince(s->stamp)) continue;
    btTransform pose = ObjectPose(s);
    t->SetWorldPoseSilently(Eng(pose.getOrigin()), Eng(pose.getRotation()));
    s->currPose = pose;
    if (!interpolated) s->prevPose = pose;
    RecordStamps(s);
    for (ColliderState* cs : s->triggers) PlaceOwnObject(cs);
  }
}

void Physics3DModule::Interpolate() {
  RefreshWriteOrder();
  // Bodies to draw between steps: the blended ones, and those that a 2D body's blended pose
  // carried along as its descendants, which go back to their own pose.
  bool any = false;
  for (BodyState* s : writeOrder_)
    any = any || s->rb->interpolation_ != RigidbodyInterpolation::None || TransformOf(s->rb)->changedSince(s->stamp);
  if (!any) return;
  const Runtime& rt = Runtime::Get();
  float fdt = static_cast<float>(rt.t.fixedDeltaTime);
  float alpha = fdt > 0 ? Mathf::Clamp01(static_cast<float>(rt.t.accumulator) / fdt) : 0.0f;
  for (auto& s : bodies_) s->clean = !MovedByCode(s.get());
  for (auto& cs : colliders_) cs->clean = !TransformOf(cs->collider)->changedSince(cs->stamp);
  for (BodyState* s : writeOrder_) {
    RigidbodyInterpolation mode = s->rb->interpolation_;
    if (!s->clean) continue;
    btTransform pose;
    if (mode == RigidbodyInterpolation::None) {
      if (!TransformOf(s->rb)->changedSince(s->stamp)) continue;
      pose = s->currPose;
    } else if (mode == RigidbodyInterpolation::Interpolate) {
      btVector3 p = s->prevPose.getOrigin().lerp(s->currPose.getOrigin(), alpha);
      btQuaternion q = s->prevPose.getRotation().slerp(s->currPose.getRotation(), alpha);
      pose = btTransform(q, p);
    } else {
      float ahead = alpha * fdt;
      btVector3 w = s->body->getAngularVelocity();
      btQuaternion turn =
          w.length2() > 1e-12f ? btQuaternion(w.normalized(), w.length() * ahead) : btQuaternion::getIdentity();
      pose =
          btTransform(turn * s->currPose.getRotation(), s->currPose.getOrigin() + s->body->getLinearVelocity() * ahead);
    }
    TransformOf(s->rb)->SetWorldPoseSilently(Eng(pose.getOrigin()), Eng(pose.getRotation()));
  }
  // What was untouched by code stays untouched: the blended poses are not teleports.
  for (auto& s : bodies_)
    if (s->clean) s->stamp = TransformOf(s->rb)->changeStamp();
  for (auto& cs : colliders_)
    if (cs->clean) cs->stamp = TransformOf(cs->collider)->changeStamp();
}

}  // namespace eng
