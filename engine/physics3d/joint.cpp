/*
 * Registers the joint components' fields by name and passes enabling, disabling and angle readings
 * on to the physics module. Enabling hands the component to the module, which builds a Bullet
 * constraint as soon as the bodies allow it; disabling takes it back out. The vector setters only
 * store a checked value in the component. The module notices the change by comparing these fields
 * with the ones it last built from, during the push before a step.
 */
#include "engine/physics3d/joint.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics3d/internal/physics3d_module.h"
#include "engine/physics3d/rigidbody.h"

namespace eng {

ENG_CLASS(Joint, Component)
ENG_FIELD_NAMED("connectedBody", connectedBody_)
ENG_FIELD_NAMED("anchor", anchor_)
ENG_FIELD_NAMED("axis", axis_)
ENG_FIELD_NAMED("autoConfigureConnectedAnchor", autoConfigureConnectedAnchor_)
ENG_FIELD_NAMED("connectedAnchor", connectedAnchor_)
ENG_FIELD_NAMED("enableCollision", enableCollision_)
ENG_END()

ENG_CLASS(HingeJoint, Joint)
ENG_FIELD_NAMED("useLimits", useLimits_)
ENG_FIELD_NAMED("limits", limits_)
ENG_FIELD_NAMED("useSpring", useSpring_)
ENG_FIELD_NAMED("spring", spring_)
ENG_FIELD_NAMED("useMotor", useMotor_)
ENG_FIELD_NAMED("motor", motor_)
ENG_END()

ENG_CLASS(ConfigurableJoint, Joint)
ENG_FIELD_NAMED("secondaryAxis", secondaryAxis_)
ENG_FIELD_NAMED("xMotion", xMotion_)
ENG_FIELD_NAMED("yMotion", yMotion_)
ENG_FIELD_NAMED("zMotion", zMotion_)
ENG_FIELD_NAMED("angularXMotion", angularXMotion_)
ENG_FIELD_NAMED("angularYMotion", angularYMotion_)
ENG_FIELD_NAMED("angularZMotion", angularZMotion_)
ENG_FIELD_NAMED("linearLimit", linearLimit_)
ENG_FIELD_NAMED("linearLimitSpring", linearLimitSpring_)
ENG_FIELD_NAMED("lowAngularXLimit", lowAngularXLimit_)
ENG_FIELD_NAMED("highAngularXLimit", highAngularXLimit_)
ENG_FIELD_NAMED("angularXLimitSpring", angularXLimitSpring_)
ENG_FIELD_NAMED("angularYLimit", angularYLimit_)
ENG_FIELD_NAMED("angularZLimit", angularZLimit_)
ENG_FIELD_NAMED("angularYZLimitSpring", angularYZLimitSpring_)
ENG_END()

namespace {
// Anchors and axes set at run time rebuild the joint before the next step.
bool Usable(const Vector3& v, const Object* where, const char* what) {
  // One NaN or infinite component rejects the whole vector: the field keeps its previous value,
  // and the joint frame built from it stays finite.
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
  Log::Warning(std::string(what) + ": ignored a non-finite value", where);
  return false;
}
}  // namespace

void Joint::SetAnchor(const Vector3& local) {
  if (Usable(local, this, "Joint.anchor")) anchor_ = local;
}
void Joint::SetAxis(const Vector3& local) {
  if (Usable(local, this, "Joint.axis")) axis_ = local;
}
void Joint::SetConnectedAnchor(const Vector3& local) {
  if (Usable(local, this, "Joint.connectedAnchor")) connectedAnchor_ = local;
}
void ConfigurableJoint::SetSecondaryAxis(const Vector3& local) {
  if (Usable(local, this, "ConfigurableJoint.secondaryAxis")) secondaryAxis_ = local;
}

void Joint::OnEnable() {
  if (Physics3DModule* m = Physics3DModule::Current()) m->AddJoint(this);
}

void Joint::OnDisable() {
  // Does nothing if the module has already dropped this joint, as it does for joints waiting to be
  // destroyed.
  if (Physics3DModule* m = Physics3DModule::Current()) m->RemoveJoint(this);
}

float HingeJoint::angle() const {
  Physics3DModule* m = Physics3DModule::Current();
  // Index 0 is the first angular axis, the x of the joint frame, which the module lays along
  // `axis`.
  return m ? m->JointAngle(this, 0) : 0.0f;
}

float HingeJoint::velocity() const {
  Physics3DModule* m = Physics3DModule::Current();
  return m ? m->JointVelocity(this, 0) : 0.0f;
}

}  // namespace eng
