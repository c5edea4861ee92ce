/*
 * Keeps a body's settings in the component's fields and passes changes to the Box2D body while one
 * exists; without a body, getters fall back to the fields or the transform. OnEnable hands the
 * component to the current Physics2DModule and OnDisable takes it out. Type, simulation and mass
 * changes go through the module, while damping, velocities and forces go straight to body_. Angles
 * are degrees here and radians in Box2D.
 */
#include "engine/physics2d/rigidbody2d.h"

#include <box2d/b2_body.h>

#include <cmath>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/transform.h"
#include "engine/physics2d/internal/physics2d_module.h"

namespace eng {

// Bodies come first in an activation batch, so colliders, joints and game components of the same
// batch find them in place.
ENG_CLASS(Rigidbody2D, Component)
ENG_ORDER(-30000)
ENG_SINGLE()
ENG_FIELD_NAMED("bodyType", bodyType_)
ENG_FIELD_NAMED("simulated", simulated_)
ENG_FIELD_NAMED("useAutoMass", useAutoMass_)
ENG_FIELD_NAMED("mass", mass_)
ENG_FIELD_NAMED("centerOfMass", centerOfMassOverride_)
ENG_FIELD_NAMED("gravityScale", gravityScale_)
ENG_FIELD_NAMED("drag", drag_)
ENG_FIELD_NAMED("angularDrag", angularDrag_)
ENG_FIELD_NAMED("freezeRotation", freezeRotation_)
ENG_FIELD_NAMED("interpolation", interpolation_)
ENG_FIELD_NAMED("collisionDetectionMode", collisionDetection_)
ENG_FIELD_NAMED("velocity", velocity_)
ENG_FIELD_NAMED("angularVelocity", angularVelocity_)
ENG_END()

namespace {

// Returns its own argument so that a setter can warn and leave in one line. A NaN let into Box2D
// would spread through the solver to touching bodies.
bool Refuse(bool bad, const char* what, const Object* context) {
  if (bad) Log::Warning(std::string("Rigidbody2D.") + what + ": ignored a non-finite value", context);
  return bad;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  if (body_)
    if (Physics2DModule* m = Physics2DModule::Current()) m->RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
  // Box2D asserts on a body placed at infinity; such an object stays out of the world.
  if (!transform()->HasFinitePose()) {
    Log::Error("the object's position, rotation or scale is not finite; no body is made", this);
    return;
  }
  if (Physics2DModule* m = Physics2DModule::Current()) m->AddBody(this);
}

// Also runs for a component that OnEnable turned away, so RemoveBody can be handed one without a
// body.
void Rigidbody2D::OnDisable() {
  if (Physics2DModule* m = Physics2DModule::Current()) m->RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  // A cast can put an unlisted number into the enum; 7, say, is caught here and the old type
  // stays.
  if (type != RigidbodyType2D::Dynamic && type != RigidbodyType2D::Kinematic && type != RigidbodyType2D::Static) {
    Log::Warning("Rigidbody2D.bodyType: unknown body type", this);
    return;
  }
  if (type == bodyType_) return;
  bodyType_ = type;
  if (type == RigidbodyType2D::Static) {
    velocity_ = Vector2();
    angularVelocity_ = 0;
  }
  // Comes last: the call carries only the pointer, so the new type and the cleared velocities must
  // already be in the fields.
  if (body_) Physics2DModule::Current()->BodyTypeChanged(this);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
  SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

void Rigidbody2D::SetSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  if (body_) Physics2DModule::Current()->BodySimulatedChanged(this);
}

float Rigidbody2D::mass() const {
  // Box2D reports 0 kg for static and kinematic bodies, so only a dynamic one is asked. With
  // useAutoMass its figure can differ from mass_.
  if (body_ && body_->GetType() == b2_dynamicBody) return body_->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float kilograms) {
  if (Refuse(!std::isfinite(kilograms), "mass", this)) return;
  if (kilograms <= 0) {
    Log::Warning("Rigidbody2D.mass must be above 0", this);
    return;
  }
  mass_ = kilograms;
  if (body_) Physics2DModule::Current()->ApplyMass(this);
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  useAutoMass_ = on;
  if (body_) Physics2DModule::Current()->ApplyMass(this);
}

Vector2 Rigidbody2D::centerOfMass() const {
  if (body_ && body_->GetType() == b2_dynamicBody) {
    b2Vec2 c = body_->GetLocalCenter();
    return Vector2(c.x, c.y);
  }
  // NaN marks "no override", so the finite test doubles as the check for one; without it callers
  // would receive the marker.
  if (centerOfMassOverride_.IsFinite()) return centerOfMassOverride_;
  return Vector2();
}

void Rigidbody2D::SetCenterOfMass(const Vector2& local) {
  if (Refuse(!local.IsFinite(), "centerOfMass", this)) return;
  centerOfMassOverride_ = local;
  if (body_) Physics2DModule::Current()->ApplyMass(this);
}

void Rigidbody2D::ResetCenterOfMass() {
  centerOfMassOverride_ = Vector2(kAutoCenter, kAutoCenter);
  if (body_) Physics2DModule::Current()->ApplyMass(this);
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
  if (body_) {
    b2Vec2 c = body_->GetWorldCenter();
    return Vector2(c.x, c.y);
  }
  return Vector2(transform()->TransformPoint(Vector3(centerOfMass())));
}

float Rigidbody2D::inertia() const {
  if (!body_ || body_->GetType() != b2_dynamicBody) return 0;
  b2Vec2 c = body_->GetLocalCenter();
  // Box2D gives the inertia about the body's origin; the parallel axis theorem moves it to the
  // centre of mass. With 20 kg·m², 2 kg and a centre at (3, 0): 20 − 2·9 = 2.
  return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (Refuse(!std::isfinite(scale), "gravityScale", this)) return;
  gravityScale_ = scale;
  if (body_) {
    body_->SetGravityScale(scale);
    // Setting the scale does not wake the body, and a sleeping one would ignore the new gravity
    // until something else woke it.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetDrag(float perSecond) {
  if (Refuse(!std::isfinite(perSecond), "drag", this)) return;
  // Box2D scales speed by 1 / (1 + step·damping), which a negative value would push above 1, so
  // SetDrag(-2) stores 0.
  drag_ = perSecond < 0 ? 0 : perSecond;
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float perSecond) {
  if (Refuse(!std::isfinite(perSecond), "angularDrag", this)) return;
  angularDrag_ = perSecond < 0 ? 0 : perSecond;
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  if (on == freezeRotation_) return;
  freezeRotation_ = on;
  if (body_) {
    body_->SetFixedRotation(on);  // resets the mass data, which is ours to set
    Physics2DModule::Current()->ApplyMass(this);
    // SetFixedRotation has already stopped the body's spin; this keeps the stored copy equal to
    // it.
    if (on) angularVelocity_ = 0;
  }
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
  collisionDetection_ = mode;
  // A Box2D bullet is also swept against moving bodies; against static ones a dynamic body is
  // swept by default.
  if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

Vector2 Rigidbody2D::velocity() const {
  if (body_) {
    const b2Vec2& v = body_->GetLinearVelocity();
    return Vector2(v.x, v.y);
  }
  return velocity_;
}

void Rigidbody2D::SetVelocity(const Vector2& v) {
  if (Refuse(!v.IsFinite(), "velocity", this)) return;
  if (bodyType_ == RigidbodyType2D::Static) return;
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
  if (body_) return body_->GetAngularVelocity() * Mathf::Rad2Deg;
  return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (Refuse(!std::isfinite(degreesPerSecond), "angularVelocity", this)) return;
  if (bodyType_ == RigidbodyType2D::Static || freezeRotation_) return;
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

// Gives the exact body pose, which differs from the transform while that shows an interpolated
// pose or awaits write-back after SetPosition.
Vector2 Rigidbody2D::position() const {
  if (body_) {
    const b2Vec2& p = body_->GetPosition();
    return Vector2(p.x, p.y);
  }
  return Vector2(transform()->position());
}

void Rigidbody2D::SetPosition(const Vector2& p) {
  if (Refuse(!p.IsFinite(), "position", this)) return;
  if (!body_) {
    Vector3 cur = transform()->position();
    transform()->SetPosition(Vector3(p.x, p.y, cur.z));
    return;
  }
  // A teleport: velocity is kept and nothing between the old and new place is hit. SetTransform
  // does not wake the body, hence the next call.
  body_->SetTransform(b2Vec2(p.x, p.y), body_->GetAngle());
  body_->SetAwake(true);
  poseSetByCode_ = true;
}

float Rigidbody2D::rotation() const {
  if (body_) return body_->GetAngle() * Mathf::Rad2Deg;
  return transform()->eulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
  if (Refuse(!std::isfinite(degrees), "rotation", this)) return;
  if (!body_) {
    Vector3 e = transform()->eulerAngles();
    transform()->SetEulerAngles(Vector3(e.x, e.y, degrees));
    return;
  }
  body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
  body_->SetAwake(true);
  poseSetByCode_ = true;
}

// Only records the target, so a second call before the step replaces the first. Rotation has its
// own flag, so either can be requested alone.
void Rigidbody2D::MovePosition(const Vector2& p) {
  if (Refuse(!p.IsFinite(), "MovePosition", this)) return;
  moveTarget_ = p;
  hasMoveTarget_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (Refuse(!std::isfinite(degrees), "MoveRotation", this)) return;
  moveRotation_ = degrees;
  hasMoveRotation_ = true;
}

void Rigidbody2D::AddForce(const Vector2& f, ForceMode2D mode) {
  // The value test runs first, so a bad force is reported even without a body; a valid one is then
  // dropped, not kept for later.
  if (Refuse(!f.IsFinite(), "AddForce", this) || !body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(b2Vec2(f.x, f.y), true);
  else
    body_->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
}

void Rigidbody2D::AddRelativeForce(const Vector2& local, ForceMode2D mode) {
  if (Refuse(!local.IsFinite(), "AddRelativeForce", this) || !body_) return;
  // Turns the vector without shifting it: on a body at 90 degrees, local (1, 0) becomes world (0,
  // 1).
  b2Vec2 w = body_->GetWorldVector(b2Vec2(local.x, local.y));
  AddForce(Vector2(w.x, w.y), mode);
}

void Rigidbody2D::AddForceAtPosition(const Vector2& f, const Vector2& point, ForceMode2D mode) {
  if (Refuse(!f.IsFinite() || !point.IsFinite(), "AddForceAtPosition", this) || !body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(b2Vec2(f.x, f.y), b2Vec2(point.x, point.y), true);
  else
    body_->ApplyForce(b2Vec2(f.x, f.y), b2Vec2(point.x, point.y), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (Refuse(!std::isfinite(torque), "AddTorque", this) || !body_) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

Vector2 Rigidbody2D::GetPointVelocity(const Vector2& point) const {
  if (!body_) return Vector2();
  // Adds the spin's share to the centre's velocity: at 2 rad/s, a point 3 m to the right of a
  // resting centre moves at (0, 6).
  b2Vec2 v = body_->GetLinearVelocityFromWorldPoint(b2Vec2(point.x, point.y));
  return Vector2(v.x, v.y);
}

void Rigidbody2D::Sleep() {
  // Putting a Box2D body to sleep also zeroes its velocities and pending forces, so WakeUp does
  // not resume the old motion.
  if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

// No body counts as not awake, so IsSleeping is true for it.
bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

}  // namespace eng
