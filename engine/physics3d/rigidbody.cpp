/*
 * Holds a body's settings and links them to Bullet while the body is in the world. When state_ is
 * null, setters only store fields and getters use those fields or the transform. When it is set,
 * velocities live in the btRigidBody, while mass, gravity, kinematic and constraint changes are
 * stored and then handed to the module. Forces become velocity changes summed in pending_ for the
 * next step. Mass changes are only marked dirty, so centerOfMass and inertiaTensor flush the body
 * before reading.
 */
#include "engine/physics3d/rigidbody.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics3d/internal/physics3d_module.h"

namespace eng {

// A centerOfMass read through its FieldTraits comes out marked as explicitly set, so a loaded
// centre takes the place of the one computed from the colliders.
ENG_CLASS(Rigidbody, Component)
ENG_SINGLE()
ENG_FIELD_NAMED("mass", mass_)
ENG_FIELD_NAMED("drag", drag_)
ENG_FIELD_NAMED("angularDrag", angularDrag_)
ENG_FIELD_NAMED("useGravity", useGravity_)
ENG_FIELD_NAMED("isKinematic", isKinematic_)
ENG_FIELD_NAMED("constraints", constraints_)
ENG_FIELD_NAMED("centerOfMass", centerOfMass_)
ENG_FIELD_NAMED("maxAngularVelocity", maxAngularVelocity_)
ENG_FIELD_NAMED("interpolation", interpolation_)
ENG_METHOD(WakeUp)
ENG_METHOD(Sleep)
ENG_END()

namespace {
using phys3d::Bt;
using phys3d::Eng;
}  // namespace

void Rigidbody::OnEnable() {
  // Bullet must never see an infinite pose; such an object stays out of the world.
  if (!transform()->HasFinitePose()) {
    Log::Error("the object's position, rotation or scale is not finite; no body is made", this);
    return;
  }
  if (Physics3DModule* m = Physics3DModule::Current()) m->AddBody(this);
}

void Rigidbody::OnDisable() {
  // Goes to the module that holds the body rather than the current one, and does nothing when no
  // body was made.
  if (state_) state_->module->RemoveBody(this);
}

void Rigidbody::SetMass(float kg) {
  if (!(kg > 0) || !std::isfinite(kg)) {
    Log::Warning("Rigidbody.mass must be a positive number of kilograms; kept " + std::to_string(mass_), this);
    return;
  }
  mass_ = kg;
  if (state_) state_->module->MarkMassDirty(state_);
}

void Rigidbody::SetDrag(float perSecond) {
  if (!std::isfinite(perSecond) || perSecond < 0) {
    Log::Warning("Rigidbody.drag must be 0 or more per second; kept " + std::to_string(drag_), this);
    return;
  }
  drag_ = perSecond;
}

void Rigidbody::SetAngularDrag(float perSecond) {
  if (!std::isfinite(perSecond) || perSecond < 0) {
    Log::Warning("Rigidbody.angularDrag must be 0 or more per second; kept " + std::to_string(angularDrag_), this);
    return;
  }
  angularDrag_ = perSecond;
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
  if (std::isnan(radiansPerSecond) || radiansPerSecond < 0) {
    Log::Warning("Rigidbody.maxAngularVelocity must be 0 or more rad/s; kept " + std::to_string(maxAngularVelocity_),
                 this);
    return;
  }
  maxAngularVelocity_ = radiansPerSecond;
}

void Rigidbody::SetUseGravity(bool on) {
  useGravity_ = on;
  if (state_) state_->module->UpdateGravity(state_);
}

void Rigidbody::SetIsKinematic(bool on) {
  if (on == isKinematic_) return;
  isKinematic_ = on;
  if (state_) state_->module->SetKinematic(state_, on);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  // The mask drops bits that name no freeze: 3 becomes 2, which is FreezePositionX alone.
  constraints_ = c & RigidbodyConstraints::FreezeAll;
  if (state_) state_->module->UpdateFactors(state_);
}

void Rigidbody::SetFreezeRotation(bool on) {
  // Position freezes survive either way. ~FreezeRotation is 14, so clearing a set of
  // FreezePositionX and FreezeRotationX (2 + 16 = 18) leaves 2.
  SetConstraints(on ? constraints_ | RigidbodyConstraints::FreezeRotation
                    : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

Vector3 Rigidbody::centerOfMass() const {
  // Out of the world there is no computed centre to read, so the stored value is returned, even
  // after ResetCenterOfMass, which clears the flag but not the value.
  if (centerOfMass_.explicitlySet || !state_) return centerOfMass_.value;
  state_->module->FlushBody(state_);
  return Eng(state_->offset.getOrigin());
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
  if (!local.IsFinite()) {
    Log::Warning("Rigidbody.centerOfMass: ignored a non-finite value", this);
    return;
  }
  centerOfMass_ = CenterOfMassSetting{local, true};
  if (state_) {
    state_->module->MarkMassDirty(state_);
    state_->module->FlushBody(state_);
  }
}

void Rigidbody::ResetCenterOfMass() {
  centerOfMass_.explicitlySet = false;
  if (state_) state_->module->MarkMassDirty(state_);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  if (state_) return state_->module->WorldCenterOfMass(state_);
  return transform()->position() + transform()->rotation() * centerOfMass_.value;
}

Vector3 Rigidbody::inertiaTensor() const {
  // Moments of a solid cube with 1 m sides: mass/12 · (1² + 1²) = mass/6, so 6 kg gives 1 kg·m² on
  // each axis.
  if (!state_) return Vector3(1, 1, 1) * (mass_ / 6.0f);
  state_->module->FlushBody(state_);
  return Eng(state_->inertia);
}

Vector3 Rigidbody::velocity() const { return state_ ? Eng(state_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const Vector3& v) {
  if (isKinematic_) return;
  if (!v.IsFinite()) {
    Log::Warning("Rigidbody.velocity: ignored a non-finite value", this);
    return;
  }
  if (!state_) {
    velocity_ = v;
    return;
  }
  btRigidBody* b = state_->body.get();
  // The factor scales each axis, so an axis with factor 0 gets no velocity. The body is then
  // woken, since Bullet does not move a sleeping one.
  b->setLinearVelocity(Bt(v) * b->getLinearFactor());
  b->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
  return state_ ? Eng(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (isKinematic_) return;
  if (!w.IsFinite()) {
    Log::Warning("Rigidbody.angularVelocity: ignored a non-finite value", this);
    return;
  }
  if (!state_) {
    angularVelocity_ = w;
    return;
  }
  btRigidBody* b = state_->body.get();
  b->setAngularVelocity(Bt(w) * b->getAngularFactor());
  b->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
  if (!state_) return velocity_ + Vector3::Cross(angularVelocity_, worldPoint - worldCenterOfMass());
  // Rigid motion is v + ω × r, with r measured from the centre of mass, which is the origin of
  // Bullet's body transform. With ω = (0, 0, 2) and r = (1, 0, 0) the spin adds (0, 2, 0).
  const btRigidBody* b = state_->body.get();
  return Eng(b->getLinearVelocity() +
             b->getAngularVelocity().cross(Bt(worldPoint) - b->getWorldTransform().getOrigin()));
}

Vector3 Rigidbody::position() const {
  if (!state_) return transform()->position();
  return Eng(state_->module->CurrentObjectPose(state_).getOrigin());
}

Quaternion Rigidbody::rotation() const {
  if (!state_) return transform()->rotation();
  return Eng(state_->module->CurrentObjectPose(state_).getRotation());
}

void Rigidbody::MovePosition(const Vector3& worldPosition) { transform()->SetPosition(worldPosition); }
void Rigidbody::MoveRotation(const Quaternion& worldRotation) { transform()->SetRotation(worldRotation); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!state_ || isKinematic_) return;
  if (!force.IsFinite()) {
    Log::Warning("Rigidbody.AddForce: ignored a non-finite force", this);
    return;
  }
  // The step length is read when the force is added, so a later change of fixedDeltaTime does not
  // rescale it. With dt = 0.02 and 2 kg, a value of 10 adds 0.1 m/s as Force, 0.2 as Acceleration,
  // 5 as Impulse and 10 as VelocityChange.
  float dt = Time::fixedDeltaTime();
  Vector3 dv;
  switch (mode) {
    case ForceMode::Force:
      dv = force * (dt / mass_);
      break;
    case ForceMode::Acceleration:
      dv = force * dt;
      break;
    case ForceMode::Impulse:
      dv = force / mass_;
      break;
    case ForceMode::VelocityChange:
      dv = force;
      break;
  }
  pending_.linear += dv;
  pending_.any = true;
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) { AddForce(rotation() * localForce, mode); }

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!state_ || isKinematic_) return;
  if (!torque.IsFinite()) {
    Log::Warning("Rigidbody.AddTorque: ignored a non-finite torque", this);
    return;
  }
  float dt = Time::fixedDeltaTime();
  Vector3 dw;
  switch (mode) {
    case ForceMode::Force:
      dw = state_->module->ApplyInverseInertia(state_, torque) * dt;
      break;
    case ForceMode::Acceleration:
      dw = torque * dt;
      break;
    case ForceMode::Impulse:
      dw = state_->module->ApplyInverseInertia(state_, torque);
      break;
    case ForceMode::VelocityChange:
      dw = torque;
      break;
  }
  pending_.angular += dw;
  pending_.any = true;
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
  AddTorque(rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
  if (!state_ || isKinematic_) return;
  // Both inputs are checked before either call, so a bad position cannot leave the linear part
  // queued without its torque.
  if (!force.IsFinite() || !worldPosition.IsFinite()) {
    Log::Warning("Rigidbody.AddForceAtPosition: ignored a non-finite value", this);
    return;
  }
  AddForce(force, mode);
  // A force of (0, 10, 0) applied 2 m along +x from the centre of mass gives a torque of (0, 0,
  // 20).
  AddTorque(Vector3::Cross(worldPosition - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!state_ || isKinematic_) return;
  if (!std::isfinite(force) || !centre.IsFinite() || !std::isfinite(radius) || !std::isfinite(upwardsModifier)) {
    Log::Warning("Rigidbody.AddExplosionForce: ignored a non-finite value", this);
    return;
  }
  Vector3 com = worldCenterOfMass();
  float d = Vector3::Distance(com, centre);
  if (radius > 0 && d > radius) return;
  // Lowering the centre by a positive upwardsModifier tilts the push upward; d is still measured
  // from the real centre, so the strength stays the same.
  Vector3 from = centre - Vector3::up() * upwardsModifier;
  Vector3 dir = (com - from).normalized();
  // With force 100, radius 10 and d = 4 the push is 60, and it fades to 0 at the radius. A
  // negative radius behaves like 0.
  float magnitude = radius > 0 ? force * (1.0f - d / radius) : force;
  AddForce(dir * magnitude, mode);
}

void Rigidbody::Sleep() {
  if (!state_ || isKinematic_) return;
  btRigidBody* b = state_->body.get();
  // Velocities are cleared so that the body does not resume its old motion on waking. The state is
  // forced because Bullet's setActivationState does nothing on a body whose deactivation is
  // disabled.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (state_) state_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  // Kinematic bodies and those out of the world report false, matching Sleep, which ignores them.
  return state_ && !isKinematic_ && state_->body->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace eng
