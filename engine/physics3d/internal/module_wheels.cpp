// Wheel colliders: the suspension ray, spring and damper, and tyre friction, applied as
// impulses before each step.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/physics3d/internal/physics3d_module.h"
#include "engine/physics3d/internal/query_ray.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/physics3d/wheel_collider.h"

namespace eng {

using namespace phys3d;

// Registers a wheel once. A second entry would give it two contacts in StepWheels and apply its
// suspension and tyre impulses twice.
void Physics3DModule::AddWheel(WheelCollider* w) {
  if (std::find(wheels_.begin(), wheels_.end(), w) == wheels_.end()) wheels_.push_back(w);
}

// Does no harm for a wheel that is not listed. The grounded flag is cleared here because
// StepWheels no longer visits the wheel to update it.
void Physics3DModule::RemoveWheel(WheelCollider* w) {
  wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), w), wheels_.end());
  w->grounded_ = false;
}

// Linear velocity plus spin times lever arm: a spin of (0, 2, 0) at offset (3, 0, 0) adds (0, 0,
// -6). A null body means static ground, which stands still.
btVector3 Physics3DModule::PointVelocity(const BodyState* s, const btVector3& point) const {
  if (!s) return btVector3(0, 0, 0);
  const btRigidBody* b = s->body.get();
  return b->getLinearVelocity() + b->getAngularVelocity().cross(point - b->getWorldTransform().getOrigin());
}

// Gives the speed gained along dir at the point per unit of impulse, so dir must have unit length.
// A mass of 2 pushed through its centre gives 0.5. Zero means that an impulse cannot move it: no
// body, or a kinematic one.
float Physics3DModule::InverseEffectiveMass(const BodyState* s, const btVector3& point, const btVector3& dir) const {
  if (!s || s->kinematic) return 0;
  // Freezes take their axes out of the response.
  const btRigidBody* b = s->body.get();
  btVector3 r = point - b->getWorldTransform().getOrigin();
  btVector3 rxd = r.cross(dir);
  const btMatrix3x3& rot = b->getWorldTransform().getBasis();
  // The inverse inertia is a plain diagonal only in the body's frame, so the vector is turned into
  // that frame, scaled, and turned back.
  btVector3 local = rot.transpose() * rxd;
  btVector3 inv = (rot * (local * b->getInvInertiaDiagLocal())) * b->getAngularFactor();
  return b->getInvMass() * dir.dot(dir * b->getLinearFactor()) + rxd.dot(inv);
}

// Stores velocity changes, not impulses: 10 on a mass of 5 adds 2 to p.linear. Step applies the
// linear and angular factors when it takes these up, so they are left out here.
void Physics3DModule::AddImpulseAt(BodyState* s, const btVector3& impulse, const btVector3& point) {
  if (!s || s->kinematic) return;
  const btRigidBody* b = s->body.get();
  Rigidbody::PendingForces& p = s->rb->pending_;
  p.linear += Eng(impulse * b->getInvMass());
  btVector3 r = point - b->getWorldTransform().getOrigin();
  const btMatrix3x3& rot = b->getWorldTransform().getBasis();
  btVector3 local = rot.transpose() * r.cross(impulse);
  p.angular += Eng(rot * (local * b->getInvInertiaDiagLocal()));
  p.any = true;
}

// Runs in two passes, rays and then forces. Step calls it before its loop over the bodies, so the
// impulses queued here take effect in the same step.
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
    // The steering turn is applied in the wheel's own frame, about its up axis, so the suspension
    // direction is not affected by it.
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
    // The row of the wheel's layer serves as the mask, so the ray sees just the layers that the
    // wheel's layer collides with.
    ray.mask = static_cast<int32_t>(matrix_[w->gameObject()->layer()]);
    ray.origin = wc.origin;
    ray.ignoreBody = wc.body;
    ray.skipTriggers = true;
    btVector3 to = wc.origin - wc.up * length;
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
    // The lower limits on radius and mass keep the inertia above zero, as it is a divisor below.
    // The inertia is that of a solid disc: mass 20 and radius 0.4 give 1.6.
    float radius = std::max(1e-3f, w->radius_);
    float travel = std::max(0.0f, w->suspensionDistance_);
    float inertia = 0.5f * std::max(1e-3f, w->mass_) * radius * radius;
    float wheelTorque = w->motorTorque_;
    w->grounded_ = wc.hit;
    if (wc.hit) {
      // Kinematic ground takes no impulse, but its motion still counts in the relative velocity
      // through groundAny.
      BodyState* ground = wc.ground->owner && !wc.ground->owner->kinematic ? wc.ground->owner : nullptr;
      BodyState* groundAny = wc.ground->owner;
      // With travel 0.3 and radius 0.4, a hit at distance 0.5 means a compression of 0.2.
      float compression = Mathf::Clamp(travel + radius - wc.distance, 0.0f, travel);
      btVector3 vRel = PointVelocity(wc.body, wc.point) - PointVelocity(groundAny, wc.point);
      float compressionSpeed = -vRel.dot(wc.up);
      float rest = travel * (1.0f - Mathf::Clamp01(w->suspensionSpring_.targetPosition));
      float spring = std::max(0.0f, w->suspensionSpring_.spring), damper = std::max(0.0f, w->suspensionSpring_.damper);
      // Never negative, so the suspension cannot pull the body down. With travel 0.3 and
      // targetPosition 0.5, rest is 0.15; a compression of 0.2 and a spring of 20000 then give a
      // load of 1000.
      float load = std::max(0.0f, spring * (compression - rest) + damper * compressionSpeed);

      btVector3 n = wc.normal.length2() > 0 ? wc.normal : wc.up;
      // Both axes are flattened into the contact plane; if one is almost along the normal, nothing
      // is left to normalize and the wheel's own axis is used.
      btVector3 fwd = wc.forward - n * n.dot(wc.forward);
      btVector3 side = wc.side - n * n.dot(wc.side);
      fwd = fwd.length2() > 1e-12f ? fwd.normalized() : wc.forward;
      side = side.length2() > 1e-12f ? side.normalized() : wc.side;
      float vf = vRel.dot(fwd), vs = vRel.dot(side);
      // The floor of 1 keeps slip finite near standstill: a rim speed of 4 over still ground gives
      // a forward slip of 4, not a division by zero.
      float denom = std::max(std::fabs(vf), 1.0f);
      float forwardSlip = (w->spin_ * radius - vf) / denom;
      float sidewaysSlip = std::atan2(vs, denom);
      float ff = (forwardSlip < 0 ? -1.0f : 1.0f) * w->forwardFriction_.Evaluate(forwardSlip) *
                 w->forwardFriction_.stiffness * load;
      float fs = (sidewaysSlip < 0 ? 1.0f : -1.0f) * w->sidewaysFriction_.Evaluate(sidewaysSlip) *
                 w->sidewaysFriction_.stiffness * load;
      // Explicit tyre forces must not reverse a slip within one step; wheels sharing a body
      // share that budget.
      int share = wc.body ? std::max(1, wc.body->groundedWheels) : 1;
      float invF = InverseEffectiveMass(wc.body, wc.point, fwd) + InverseEffectiveMass(ground, wc.point, fwd);
      // The force that would just cancel the slip in one step, counting both the bodies and the
      // wheel's own spin. Slip speed 1, dt 0.02, invF 0.001 and a wheel term of 0.1 give about
      // 495, or 124 for each of four wheels.
      float maxF = std::fabs(w->spin_ * radius - vf) / (dt * (invF + radius * radius / inertia)) / share;
      ff = Mathf::Clamp(ff, -maxF, maxF);
      float invS = InverseEffectiveMass(wc.body, wc.point, side) + InverseEffectiveMass(ground, wc.point, side);
      // With nothing movable on either side there is no budget to divide by. The forward limit
      // needs no such test, since its wheel term is above zero.
      if (invS > 0) {
        float maxS = std::fabs(vs) / (dt * invS) / share;
        fs = Mathf::Clamp(fs, -maxS, maxS);
      }
      btVector3 force = wc.up * load + fwd * ff + side * fs;
      AddImpulseAt(wc.body, force * dt, wc.point);
      AddImpulseAt(ground, -force * dt, wc.point);
      // The tyre force acts back on the wheel: pushing the body forward slows the spin.
      wheelTorque -= ff * radius;
      w->compression_ = compression;
      // Written only on contact, so after a miss hit_ still holds the last contact and has meaning
      // only together with grounded_.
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
    float brake = std::max(0.0f, w->brakeTorque_) / inertia * dt;
    // A brake can stop the wheel but not reverse it: with a brake step of 6.25, a spin of 5
    // becomes 0 and a spin of 10 becomes 3.75.
    if (std::fabs(w->spin_) <= brake)
      w->spin_ = 0;
    else
      w->spin_ -= (w->spin_ > 0 ? brake : -brake);
    // Kept in degrees within one turn, with the sign of the rotation, so the angle does not lose
    // precision as the wheel rolls on.
    w->spinAngle_ = std::fmod(w->spinAngle_ + w->spin_ * dt * Mathf::Rad2Deg, 360.0f);
  }
}

}  // namespace eng
