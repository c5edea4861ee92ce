/*
 * Turns the settings of the 2D joint components into Box2D joints and carries later changes over
 * to them. Enabling or disabling a component only registers it with the current Physics2DModule or
 * takes it out; the CreateJoint overrides fill a Box2D definition from the stored fields. Setters
 * check and store a value first, then either change the live joint in place, ask for a rebuild, or
 * leave the value for the next build. joint_ is null while no joint exists, so code that touches
 * it tests it first. Angles are in degrees on the component side and in radians on the Box2D side.
 */
#include "engine/physics2d/joint2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_weld_joint.h>
#include <box2d/b2_wheel_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/physics2d/internal/physics2d_module.h"
#include "engine/physics2d/rigidbody2d.h"

namespace eng {

ENG_RECORD_DEF(JointMotor2D)
ENG_FIELD(motorSpeed)
ENG_FIELD(maxMotorTorque)
ENG_END()

ENG_RECORD_DEF(JointSuspension2D)
ENG_FIELD(dampingRatio)
ENG_FIELD(frequency)
ENG_FIELD(angle)
ENG_END()

ENG_RECORD_DEF(JointAngleLimits2D)
ENG_FIELD(min)
ENG_FIELD(max)
ENG_END()

// Joints come after the bodies and colliders of their activation batch.
ENG_CLASS(Joint2D, Behaviour)
ENG_ORDER(-29998)
ENG_FIELD_NAMED("connectedBody", connectedBody_)
ENG_FIELD_NAMED("enableCollision", enableCollision_)
ENG_FIELD_NAMED("anchor", anchor_)
ENG_FIELD_NAMED("connectedAnchor", connectedAnchor_)
ENG_FIELD_NAMED("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_)
ENG_END()

ENG_CLASS(WheelJoint2D, Joint2D)
ENG_FIELD_NAMED("suspension", suspension_)
ENG_FIELD_NAMED("useMotor", useMotor_)
ENG_FIELD_NAMED("motor", motor_)
ENG_END()

ENG_CLASS(HingeJoint2D, Joint2D)
ENG_FIELD_NAMED("useMotor", useMotor_)
ENG_FIELD_NAMED("motor", motor_)
ENG_FIELD_NAMED("useLimits", useLimits_)
ENG_FIELD_NAMED("limits", limits_)
ENG_END()

ENG_CLASS(FixedJoint2D, Joint2D)
ENG_FIELD_NAMED("dampingRatio", dampingRatio_)
ENG_FIELD_NAMED("frequency", frequency_)
ENG_END()

ENG_CLASS(DistanceJoint2D, Joint2D)
ENG_FIELD_NAMED("distance", distance_)
ENG_FIELD_NAMED("autoConfigureDistance", autoConfigureDistance_)
ENG_FIELD_NAMED("maxDistanceOnly", maxDistanceOnly_)
ENG_END()

namespace {

// Returns its condition unchanged, so a setter can test, warn and leave in one line with the old
// value still in place.
bool Refuse(bool bad, const char* what, const Object* context) {
  if (bad) Log::Warning(std::string(what) + ": ignored a non-finite or negative value", context);
  return bad;
}

// Maps NaN, infinities and negatives to 0. CreateJoint needs this because not every stored value
// has passed a check: SetSuspension, for one, stores its argument as given.
float Positive(float v) { return std::isfinite(v) && v > 0 ? v : 0; }

}  // namespace

// ---- base ---------------------------------------------------------------------------------

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }

// A missing body only brings a warning; the joint is still handed to the module.
void Joint2D::OnEnable() {
  if (!GetComponent<Rigidbody2D>()) Log::Warning(GetClass().name + " needs a Rigidbody2D on its object", this);
  if (Physics2DModule* m = Physics2DModule::Current()) m->AddJoint(this);
}

void Joint2D::OnDisable() {
  if (Physics2DModule* m = Physics2DModule::Current()) m->RemoveJoint(this);
}

// The test is on wanted_, not on joint_, so a change also reaches the module while an enabled
// joint is still waiting to be built.
void Joint2D::Rebuild() {
  if (wanted_)
    if (Physics2DModule* m = Physics2DModule::Current()) m->RebuildJoint(this);
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
  connectedBody_ = Handle<Rigidbody2D>(body);
  Rebuild();
}

// collideConnected is read from the definition when Box2D creates the joint, so a real change
// costs a rebuild and an equal value returns early to avoid one.
void Joint2D::SetEnableCollision(bool on) {
  if (on == enableCollision_) return;
  enableCollision_ = on;
  Rebuild();
}

void Joint2D::SetAnchor(const Vector2& local) {
  if (Refuse(!local.IsFinite(), "Joint2D.anchor", this)) return;
  anchor_ = local;
  Rebuild();
}

void Joint2D::SetConnectedAnchor(const Vector2& local) {
  if (Refuse(!local.IsFinite(), "Joint2D.connectedAnchor", this)) return;
  connectedAnchor_ = local;
  // Must be cleared before Rebuild; otherwise the build would work the anchor out from anchor_
  // again instead of using the one just given.
  autoConfigureConnectedAnchor_ = false;
  Rebuild();
}

// Stores the flag only; a joint that is already built keeps its anchors until its next build.
void Joint2D::SetAutoConfigureConnectedAnchor(bool on) { autoConfigureConnectedAnchor_ = on; }

Vector2 Joint2D::GetReactionForce(float timeStep) const {
  // Written as !(timeStep > 0) so that NaN is turned away along with zero and negatives.
  if (!joint_ || !(timeStep > 0)) return Vector2();
  // Box2D takes the inverse step to turn its impulse into a force: a step of 0.02 s is passed as
  // 50.
  b2Vec2 f = joint_->GetReactionForce(1.0f / timeStep);
  return Vector2(f.x, f.y);
}

float Joint2D::GetReactionTorque(float timeStep) const {
  if (!joint_ || !(timeStep > 0)) return 0;
  return joint_->GetReactionTorque(1.0f / timeStep);
}

// ---- wheel --------------------------------------------------------------------------------

b2Joint* WheelJoint2D::CreateJoint(b2World& world, b2Body* own, b2Body* connected, const b2Vec2& ownAnchor,
                                   const b2Vec2& connectedAnchor) {
  b2WheelJointDef def;
  def.bodyA = own;
  def.bodyB = connected;
  def.localAnchorA = ownAnchor;
  def.localAnchorB = connectedAnchor;
  // A non-finite angle falls back to 90 degrees, which gives the axis (0, 1), straight up.
  float a = (std::isfinite(suspension_.angle) ? suspension_.angle : 90.0f) * Mathf::Deg2Rad;
  // The angle is a world direction at build time, stored in the own body's frame, so the axis
  // turns with that body afterwards. With the body turned by 90 degrees at the build, an angle of
  // 90 becomes the local axis (1, 0).
  def.localAxisA = own->GetLocalVector(b2Vec2(std::cos(a), std::sin(a)));
  def.enableMotor = useMotor_;
  def.motorSpeed = (std::isfinite(motor_.motorSpeed) ? motor_.motorSpeed : 0) * Mathf::Deg2Rad;
  def.maxMotorTorque = Positive(motor_.maxMotorTorque);
  // Works out stiffness and damping from hertz, damping ratio and the masses the two bodies have
  // now. A frequency of 0 makes both 0, which leaves no spring force.
  b2LinearStiffness(def.stiffness, def.damping, Positive(suspension_.frequency), Positive(suspension_.dampingRatio),
                    own, connected);
  def.collideConnected = enableCollision();
  return world.CreateJoint(&def);
}

void WheelJoint2D::SetSuspension(const JointSuspension2D& s) {
  // Compared before suspension_ is overwritten. Box2D fixes the axis when the joint is created, so
  // a new angle needs a rebuild, while frequency and damping can change in place.
  bool axisChanged = s.angle != suspension_.angle;
  suspension_ = s;
  if (!joint_) return;
  if (axisChanged) {
    Rebuild();
    return;
  }
  auto* w = static_cast<b2WheelJoint*>(joint_);
  float k, d;
  b2LinearStiffness(k, d, Positive(s.frequency), Positive(s.dampingRatio), w->GetBodyA(), w->GetBodyB());
  w->SetStiffness(k);
  w->SetDamping(d);
  // Setting stiffness or damping does not wake anything in Box2D, and a sleeping pair would not
  // respond to the new spring.
  w->GetBodyA()->SetAwake(true);
  w->GetBodyB()->SetAwake(true);
}

void WheelJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (joint_) {
    static_cast<b2WheelJoint*>(joint_)->EnableMotor(on);
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
  }
}

void WheelJoint2D::SetMotor(const JointMotor2D& m) {
  // A negative speed is accepted, as it turns the motor the other way; a negative torque limit has
  // no meaning and Box2D expects none.
  if (Refuse(!std::isfinite(m.motorSpeed) || !std::isfinite(m.maxMotorTorque) || m.maxMotorTorque < 0,
             "WheelJoint2D.motor", this))
    return;
  motor_ = m;
  // The cast keeps a null pointer null, so this one test also covers a joint that is not built;
  // the stored motor then goes in through CreateJoint.
  if (auto* w = static_cast<b2WheelJoint*>(joint_)) {
    w->SetMotorSpeed(m.motorSpeed * Mathf::Deg2Rad);
    w->SetMaxMotorTorque(m.maxMotorTorque);
  }
}

// Reads 0 while no joint exists, as the other readings below do, so 0 alone does not show that the
// joint is built.
float WheelJoint2D::jointTranslation() const {
  return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointTranslation() : 0;
}

float WheelJoint2D::jointLinearSpeed() const {
  return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointLinearSpeed() : 0;
}

float WheelJoint2D::jointSpeed() const {
  return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointAngularSpeed() * Mathf::Rad2Deg : 0;
}

float WheelJoint2D::GetMotorTorque(float timeStep) const {
  if (!joint_ || !(timeStep > 0)) return 0;
  return static_cast<b2WheelJoint*>(joint_)->GetMotorTorque(1.0f / timeStep);
}

// ---- hinge --------------------------------------------------------------------------------

b2Joint* HingeJoint2D::CreateJoint(b2World& world, b2Body* own, b2Body* connected, const b2Vec2& ownAnchor,
                                   const b2Vec2& connectedAnchor) {
  b2RevoluteJointDef def;
  def.bodyA = own;
  def.bodyB = connected;
  def.localAnchorA = ownAnchor;
  def.localAnchorB = connectedAnchor;
  // Takes the present relative angle as zero, so limits and jointAngle count from the pose at the
  // build. With own at 10 degrees and connected at 40, the reference is 30 and jointAngle starts
  // at 0.
  def.referenceAngle = connected->GetAngle() - own->GetAngle();
  def.enableLimit = useLimits_;
  float lo = std::isfinite(limits_.min) ? limits_.min : 0, hi = std::isfinite(limits_.max) ? limits_.max : 0;
  // Box2D requires lower <= upper, so the pair is sorted here: a min of 45 and a max of -45 become
  // -45 to 45.
  def.lowerAngle = std::min(lo, hi) * Mathf::Deg2Rad;
  def.upperAngle = std::max(lo, hi) * Mathf::Deg2Rad;
  def.enableMotor = useMotor_;
  def.motorSpeed = (std::isfinite(motor_.motorSpeed) ? motor_.motorSpeed : 0) * Mathf::Deg2Rad;
  def.maxMotorTorque = Positive(motor_.maxMotorTorque);
  def.collideConnected = enableCollision();
  return world.CreateJoint(&def);
}

void HingeJoint2D::SetUseMotor(bool on) {
  useMotor_ = on;
  if (joint_) {
    static_cast<b2RevoluteJoint*>(joint_)->EnableMotor(on);
    joint_->GetBodyA()->SetAwake(true);
    joint_->GetBodyB()->SetAwake(true);
  }
}

void HingeJoint2D::SetMotor(const JointMotor2D& m) {
  if (Refuse(!std::isfinite(m.motorSpeed) || !std::isfinite(m.maxMotorTorque) || m.maxMotorTorque < 0,
             "HingeJoint2D.motor", this))
    return;
  motor_ = m;
  if (auto* r = static_cast<b2RevoluteJoint*>(joint_)) {
    r->SetMotorSpeed(m.motorSpeed * Mathf::Deg2Rad);
    r->SetMaxMotorTorque(m.maxMotorTorque);
  }
}

// No limits need to be sent along, because CreateJoint sets both angles even while limits are off.
void HingeJoint2D::SetUseLimits(bool on) {
  useLimits_ = on;
  if (joint_) static_cast<b2RevoluteJoint*>(joint_)->EnableLimit(on);
}

void HingeJoint2D::SetLimits(const JointAngleLimits2D& l) {
  if (Refuse(!std::isfinite(l.min) || !std::isfinite(l.max), "HingeJoint2D.limits", this)) return;
  // Keeps the pair in the order given, so limits() returns what was set; only the values passed to
  // Box2D are sorted.
  limits_ = l;
  if (joint_)
    static_cast<b2RevoluteJoint*>(joint_)->SetLimits(std::min(l.min, l.max) * Mathf::Deg2Rad,
                                                     std::max(l.min, l.max) * Mathf::Deg2Rad);
}

// Each build takes a new reference angle, so this starts again from 0 after a rebuild.
float HingeJoint2D::jointAngle() const {
  return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * Mathf::Rad2Deg : 0;
}

float HingeJoint2D::jointSpeed() const {
  return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * Mathf::Rad2Deg : 0;
}

float HingeJoint2D::GetMotorTorque(float timeStep) const {
  if (!joint_ || !(timeStep > 0)) return 0;
  return static_cast<b2RevoluteJoint*>(joint_)->GetMotorTorque(1.0f / timeStep);
}

// ---- fixed --------------------------------------------------------------------------------

b2Joint* FixedJoint2D::CreateJoint(b2World& world, b2Body* own, b2Body* connected, const b2Vec2& ownAnchor,
                                   const b2Vec2& connectedAnchor) {
  b2WeldJointDef def;
  def.bodyA = own;
  def.bodyB = connected;
  def.localAnchorA = ownAnchor;
  def.localAnchorB = connectedAnchor;
  // The weld holds the relative angle of this moment. A rebuild, as from SetFrequency, therefore
  // captures whatever pose the bodies have by then.
  def.referenceAngle = connected->GetAngle() - own->GetAngle();
  // At frequency 0 stiffness and damping keep their default of 0, which Box2D treats as a rigid
  // weld. Above 0 only the angle becomes springy; the anchors stay pinned together.
  if (Positive(frequency_) > 0)
    b2AngularStiffness(def.stiffness, def.damping, frequency_, Positive(dampingRatio_), own, connected);
  def.collideConnected = enableCollision();
  return world.CreateJoint(&def);
}

void FixedJoint2D::SetDampingRatio(float ratio) {
  if (Refuse(!std::isfinite(ratio) || ratio < 0, "FixedJoint2D.dampingRatio", this)) return;
  dampingRatio_ = ratio;
  Rebuild();
}

void FixedJoint2D::SetFrequency(float hertz) {
  if (Refuse(!std::isfinite(hertz) || hertz < 0, "FixedJoint2D.frequency", this)) return;
  frequency_ = hertz;
  Rebuild();
}

// ---- distance -----------------------------------------------------------------------------

b2Joint* DistanceJoint2D::CreateJoint(b2World& world, b2Body* own, b2Body* connected, const b2Vec2& ownAnchor,
                                      const b2Vec2& connectedAnchor) {
  b2DistanceJointDef def;
  def.bodyA = own;
  def.bodyB = connected;
  def.localAnchorA = ownAnchor;
  def.localAnchorB = connectedAnchor;
  // Measured between the anchors in world space and written back, so distance() reports it after
  // the build: anchors at (0, 0) and (3, 4) give 5.
  if (autoConfigureDistance_)
    distance_ = b2Distance(own->GetWorldPoint(ownAnchor), connected->GetWorldPoint(connectedAnchor));
  // Coincident anchors or a distance of 0 are raised to b2_linearSlop, the shortest length Box2D
  // uses for this joint.
  float length = std::max(Positive(distance_), b2_linearSlop);
  def.length = length;
  // Stiffness stays at 0, so only the bounds act. Equal bounds make a rigid rod; a lower bound of
  // 0 leaves just the upper one, like a rope.
  def.minLength = maxDistanceOnly_ ? 0.0f : length;
  def.maxLength = length;
  def.collideConnected = enableCollision();
  return world.CreateJoint(&def);
}

void DistanceJoint2D::SetDistance(float metres) {
  if (Refuse(!std::isfinite(metres) || metres < 0, "DistanceJoint2D.distance", this)) return;
  distance_ = metres;
  // Without this the next build would measure the anchors and overwrite the distance just set.
  autoConfigureDistance_ = false;
  if (auto* d = static_cast<b2DistanceJoint*>(joint_)) {
    float length = std::max(metres, b2_linearSlop);
    // Box2D clamps each bound against the other: open the range first.
    d->SetLength(length);
    // Going from 5 to 2 with the lower bound still at 5, SetMaxLength(2) would leave 5. Going from
    // 2 to 5, the lower bound could not rise past 2, so the upper one is set before the final
    // SetMinLength.
    d->SetMinLength(0.0f);
    d->SetMaxLength(length);
    d->SetMinLength(maxDistanceOnly_ ? 0.0f : length);
    d->GetBodyA()->SetAwake(true);
    d->GetBodyB()->SetAwake(true);
  }
}

// Takes effect at the next build; the length of a live joint is not measured again here.
void DistanceJoint2D::SetAutoConfigureDistance(bool on) { autoConfigureDistance_ = on; }

// The rebuild runs through CreateJoint, so with autoConfigureDistance_ still on the distance is
// measured afresh from the current pose.
void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
  if (on == maxDistanceOnly_) return;
  maxDistanceOnly_ = on;
  Rebuild();
}

}  // namespace eng
