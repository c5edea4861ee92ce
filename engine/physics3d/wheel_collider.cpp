/*
 * Keeps the wheel's settings and enrols the wheel with the physics module while it is enabled.
 * Setters refuse non-finite values with a warning and clamp radius, suspension distance, mass and
 * brake torque from below. The ground hit, compression and spin angle are only read here, to
 * answer GetGroundHit and GetWorldPose.
 */
#include "engine/physics3d/wheel_collider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics3d/internal/physics3d_module.h"

namespace eng {

ENG_CLASS(WheelCollider, Collider)
ENG_FIELD_NAMED("center", center_)
ENG_FIELD_NAMED("radius", radius_)
ENG_FIELD_NAMED("suspensionDistance", suspensionDistance_)
ENG_FIELD_NAMED("suspensionSpring", suspensionSpring_)
ENG_FIELD_NAMED("mass", mass_)
ENG_FIELD_NAMED("forwardFriction", forwardFriction_)
ENG_FIELD_NAMED("sidewaysFriction", sidewaysFriction_)
ENG_FIELD_NAMED("motorTorque", motorTorque_)
ENG_FIELD_NAMED("brakeTorque", brakeTorque_)
ENG_FIELD_NAMED("steerAngle", steerAngle_)
ENG_END()

namespace {
bool Usable(float v, const Object* where, const char* what) {
  if (std::isfinite(v)) return true;
  Log::Warning(std::string(what) + ": ignored a non-finite value", where);
  return false;
}
}  // namespace

void WheelCollider::SetCenter(const Vector3& c) {
  // All three parts must pass before center_ changes; && stops at the first bad one, so at most
  // one warning is logged.
  if (Usable(c.x, this, "WheelCollider.center") && Usable(c.y, this, "WheelCollider.center") &&
      Usable(c.z, this, "WheelCollider.center"))
    center_ = c;
}
void WheelCollider::SetRadius(float r) {
  if (Usable(r, this, "WheelCollider.radius")) radius_ = std::max(0.0f, r);
}
void WheelCollider::SetSuspensionDistance(float d) {
  if (Usable(d, this, "WheelCollider.suspensionDistance")) suspensionDistance_ = std::max(0.0f, d);
}
void WheelCollider::SetMass(float kg) {
  // Mass never reaches zero: 0 or a negative value becomes 0.001 kg.
  if (Usable(kg, this, "WheelCollider.mass")) mass_ = std::max(1e-3f, kg);
}
void WheelCollider::SetMotorTorque(float t) {
  if (Usable(t, this, "WheelCollider.motorTorque")) motorTorque_ = t;
}
void WheelCollider::SetBrakeTorque(float t) {
  if (Usable(t, this, "WheelCollider.brakeTorque")) brakeTorque_ = std::max(0.0f, t);
}
void WheelCollider::SetSteerAngle(float degrees) {
  if (Usable(degrees, this, "WheelCollider.steerAngle")) steerAngle_ = degrees;
}

void WheelCollider::OnEnable() {
  if (Physics3DModule* m = Physics3DModule::Current()) m->AddWheel(this);
}

void WheelCollider::OnDisable() {
  if (Physics3DModule* m = Physics3DModule::Current()) m->RemoveWheel(this);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  // hit is left untouched here, so callers must test the result before using it.
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  Transform* t = transform();
  Quaternion rot = t->rotation();
  float travel = std::max(0.0f, suspensionDistance_);
  // The wheel hangs below center_ by the unused travel: 0.3 m of travel with 0.1 m of compression
  // puts it 0.2 m down.
  position = t->TransformPoint(center_) - (rot * Vector3::up()) * (travel - compression_);
  // Spin about the axle applies first and steering after it, so the axle turns with the steering.
  rotation =
      rot * Quaternion::AngleAxis(steerAngle_, Vector3::up()) * Quaternion::AngleAxis(spinAngle_, Vector3::right());
}

}  // namespace eng
