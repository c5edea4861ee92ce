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
  Vector3 center;                 // local space: the suspension's top end
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring{35000, 4500, 0.5f};  // N/m, N·s/m; targetPosition 0..1 (1 fully extended)
  float mass = 20;                // of the wheel; its spin inertia is ½·mass·radius²
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  float motorTorque = 0;          // N·m, positive drives forward (+z of the wheel)
  float brakeTorque = 0;          // N·m, slows the spin toward 0 and never reverses it
  float steerAngle = 0;           // degrees about the object's up axis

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
  float spin_ = 0;         // rad/s
  float spinAngle_ = 0;    // degrees
  float compression_ = 0;  // metres of travel used, 0 fully extended
  bool grounded_ = false;
  WheelHit hit_;
};

}  // namespace eng
