#include "engine/physics3d/joint.h"

#include "engine/physics3d/physics3d_module.h"
#include "engine/physics3d/rigidbody.h"

namespace eng {

ENG_CLASS(Joint, Component)
ENG_FIELD(connectedBody)
ENG_FIELD(anchor)
ENG_FIELD(axis)
ENG_FIELD(autoConfigureConnectedAnchor)
ENG_FIELD(connectedAnchor)
ENG_FIELD(enableCollision)
ENG_END()

ENG_CLASS(HingeJoint, Joint)
ENG_FIELD(useLimits)
ENG_FIELD(limits)
ENG_FIELD(useSpring)
ENG_FIELD(spring)
ENG_FIELD(useMotor)
ENG_FIELD(motor)
ENG_END()

ENG_CLASS(ConfigurableJoint, Joint)
ENG_FIELD(secondaryAxis)
ENG_FIELD(xMotion)
ENG_FIELD(yMotion)
ENG_FIELD(zMotion)
ENG_FIELD(angularXMotion)
ENG_FIELD(angularYMotion)
ENG_FIELD(angularZMotion)
ENG_FIELD(linearLimit)
ENG_FIELD(linearLimitSpring)
ENG_FIELD(lowAngularXLimit)
ENG_FIELD(highAngularXLimit)
ENG_FIELD(angularXLimitSpring)
ENG_FIELD(angularYLimit)
ENG_FIELD(angularZLimit)
ENG_FIELD(angularYZLimitSpring)
ENG_END()

void Joint::OnEnable() {
  if (Physics3DModule* m = Physics3DModule::Get()) m->AddJoint(this);
}

void Joint::OnDisable() {
  if (Physics3DModule* m = Physics3DModule::Get()) m->RemoveJoint(this);
}

float HingeJoint::angle() const {
  Physics3DModule* m = Physics3DModule::Get();
  return m ? m->JointAngle(this, 0) : 0.0f;
}

float HingeJoint::velocity() const {
  Physics3DModule* m = Physics3DModule::Get();
  return m ? m->JointVelocity(this, 0) : 0.0f;
}

}  // namespace eng
