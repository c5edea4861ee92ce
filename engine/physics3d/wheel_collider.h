#pragma once
// WheelCollider: a ray-cast wheel acting on the nearest Rigidbody of its object or an ancestor.
// Each step a ray of length suspensionDistance + radius runs from the wheel's centre along the
// object's down axis (ignoring the wheel's own body and triggers). A hit gives a suspension
// spring-damper force that never pulls, and tyre forces curve(slip) × stiffness × load along
// the wheel's forward and sideways directions. The wheel rolls about the object's x axis and
// steers about its y axis; it has no shape of its own. Metres, kilograms, seconds, N·m.
#include "engine/core/class_registry.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d_types.h"

namespace eng {

class WheelCollider : public Collider {
  ENG_COMPONENT(WheelCollider)
 public:
  // Local space: the suspension's top end.
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& local);
  float radius() const { return radius_; }
  void SetRadius(float metres);
  float suspensionDistance() const { return suspensionDistance_; }
  void SetSuspensionDistance(float metres);
  // spring N/m, damper N·s/m; targetPosition 0..1 of the travel (1 fully extended).
  JointSpring suspensionSpring() const { return suspensionSpring_; }
  void SetSuspensionSpring(const JointSpring& s) { suspensionSpring_ = s; }
  // Of the wheel alone (kg); its spin inertia is ½·mass·radius².
  float mass() const { return mass_; }
  void SetMass(float kg);
  WheelFrictionCurve forwardFriction() const { return forwardFriction_; }
  void SetForwardFriction(const WheelFrictionCurve& c) { forwardFriction_ = c; }
  WheelFrictionCurve sidewaysFriction() const { return sidewaysFriction_; }
  void SetSidewaysFriction(const WheelFrictionCurve& c) { sidewaysFriction_ = c; }
  // N·m; a positive motor torque drives forward (+z of the wheel). The brake slows the spin
  // toward 0 and never reverses it.
  float motorTorque() const { return motorTorque_; }
  void SetMotorTorque(float newtonMetres);
  float brakeTorque() const { return brakeTorque_; }
  void SetBrakeTorque(float newtonMetres);
  // Degrees about the object's up axis.
  float steerAngle() const { return steerAngle_; }
  void SetSteerAngle(float degrees);

  // Revolutions per minute, positive when rolling forward.
  float rpm() const { return spin_ * 60.0f / 6.2831853f; }
  bool isGrounded() const { return grounded_; }
  // The last step's contact; false (and `hit` untouched) when the wheel is in the air.
  bool GetGroundHit(WheelHit& hit) const;
  // Where the wheel's centre sits and how it is turned (steer, then spin about x), in world space.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;

  Kind kind() const override { return Kind::Wheel; }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics3DModule;
  Vector3 center_;
  float radius_ = 0.5f;
  float suspensionDistance_ = 0.3f;
  JointSpring suspensionSpring_{35000, 4500, 0.5f};
  float mass_ = 20;
  WheelFrictionCurve forwardFriction_{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction_{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque_ = 0;
  float brakeTorque_ = 0;
  float steerAngle_ = 0;
  float spin_ = 0;         // rad/s
  float spinAngle_ = 0;    // degrees
  float compression_ = 0;  // metres of travel used, 0 fully extended
  bool grounded_ = false;
  WheelHit hit_;
};

}  // namespace eng
