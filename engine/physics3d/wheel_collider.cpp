#include "engine/physics3d/wheel_collider.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/physics3d/physics3d_module.h"

namespace eng {

ENG_CLASS(WheelCollider, Collider)
ENG_FIELD(center)
ENG_FIELD(radius)
ENG_FIELD(suspensionDistance)
ENG_FIELD(suspensionSpring)
ENG_FIELD(mass)
ENG_FIELD(forwardFriction)
ENG_FIELD(sidewaysFriction)
ENG_FIELD(motorTorque)
ENG_FIELD(brakeTorque)
ENG_FIELD(steerAngle)
ENG_END()

void WheelCollider::OnEnable() {
  if (Physics3DModule* m = Physics3DModule::Get()) m->AddWheel(this);
}

void WheelCollider::OnDisable() {
  if (Physics3DModule* m = Physics3DModule::Get()) m->RemoveWheel(this);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  Transform* t = transform();
  Quaternion rot = t->rotation();
  float travel = std::max(0.0f, suspensionDistance);
  position = t->TransformPoint(center) - (rot * Vector3::up()) * (travel - compression_);
  rotation = rot * Quaternion::AngleAxis(steerAngle, Vector3::up()) * Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

}  // namespace eng
