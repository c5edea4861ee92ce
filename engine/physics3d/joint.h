#pragma once
// Joints between the Rigidbody on the joint's own object and `connectedBody` (null: the world).
// The joint takes the bodies' poses at the moment it is built as its rest pose. It is removed
// while its object or either body is inactive or destroyed, and built again (re-anchored at the
// poses of that moment) once all are back. Jointed bodies do not collide with each other unless
// enableCollision is set. Anchors are in the local space of their object (metres, scaled by it);
// axes are local directions.
#include <cstdint>

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/physics3d/physics3d_types.h"
#include "engine/physics3d/rigidbody.h"

namespace eng {

namespace phys3d {
struct JointState;
}

class Joint : public Component {
  ENG_COMPONENT(Joint)
 public:
  // Null connects to the world.
  Rigidbody* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody* body) { connectedBody_ = Handle<Rigidbody>(body); }
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(const Vector3& local);
  Vector3 axis() const { return axis_; }
  void SetAxis(const Vector3& local);
  // With auto-configuration the connected anchor is where `anchor` lies when the joint is
  // built (and reads back so); otherwise it is used as set, in the connected body's local
  // space (world space without a connected body).
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on) { autoConfigureConnectedAnchor_ = on; }
  Vector3 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vector3& local);
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on) { enableCollision_ = on; }

  // Whether the joint currently acts (both bodies present and active).
  bool isBuilt() const { return state_ != nullptr && built_; }
  enum class Kind { Hinge, Configurable };
  virtual Kind kind() const = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Engine use.
  phys3d::JointState* state() const { return state_; }

 private:
  friend class Physics3DModule;
  Handle<Rigidbody> connectedBody_;
  Vector3 anchor_;
  Vector3 axis_{1, 0, 0};
  bool autoConfigureConnectedAnchor_ = true;
  Vector3 connectedAnchor_;
  bool enableCollision_ = false;
  phys3d::JointState* state_ = nullptr;
  bool built_ = false;
};

// One rotational degree of freedom about `axis` through `anchor`.
class HingeJoint : public Joint {
  ENG_COMPONENT(HingeJoint)
 public:
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on) { useLimits_ = on; }
  JointLimits limits() const { return limits_; }
  void SetLimits(const JointLimits& l) { limits_ = l; }
  bool useSpring() const { return useSpring_; }
  void SetUseSpring(bool on) { useSpring_ = on; }
  // targetPosition in degrees.
  JointSpring spring() const { return spring_; }
  void SetSpring(const JointSpring& s) { spring_ = s; }
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on) { useMotor_ = on; }
  JointMotor motor() const { return motor_; }
  void SetMotor(const JointMotor& m) { motor_ = m; }

  // Degrees from the rest pose, positive for a positive rotation of the own body about the axis
  // relative to the connected body; 0 while the joint is not built.
  float angle() const;
  // Degrees per second about the axis, same sign.
  float velocity() const;
  Kind kind() const override { return Kind::Hinge; }

 private:
  bool useLimits_ = false;
  JointLimits limits_;
  bool useSpring_ = false;
  JointSpring spring_;
  bool useMotor_ = false;
  JointMotor motor_;
};

// The general six-degree joint. Its frame has x along `axis`, y along `secondaryAxis` (made
// perpendicular) and z = Cross(x, y). Linear limits are ±linearLimit.limit on every Limited
// axis; angular x runs from lowAngularXLimit to highAngularXLimit, y and z within ±their limit.
class ConfigurableJoint : public Joint {
  ENG_COMPONENT(ConfigurableJoint)
 public:
  Vector3 secondaryAxis() const { return secondaryAxis_; }
  void SetSecondaryAxis(const Vector3& local);
  ConfigurableJointMotion xMotion() const { return xMotion_; }
  ConfigurableJointMotion yMotion() const { return yMotion_; }
  ConfigurableJointMotion zMotion() const { return zMotion_; }
  ConfigurableJointMotion angularXMotion() const { return angularXMotion_; }
  ConfigurableJointMotion angularYMotion() const { return angularYMotion_; }
  ConfigurableJointMotion angularZMotion() const { return angularZMotion_; }
  void SetXMotion(ConfigurableJointMotion m) { xMotion_ = m; }
  void SetYMotion(ConfigurableJointMotion m) { yMotion_ = m; }
  void SetZMotion(ConfigurableJointMotion m) { zMotion_ = m; }
  void SetAngularXMotion(ConfigurableJointMotion m) { angularXMotion_ = m; }
  void SetAngularYMotion(ConfigurableJointMotion m) { angularYMotion_ = m; }
  void SetAngularZMotion(ConfigurableJointMotion m) { angularZMotion_ = m; }
  SoftJointLimit linearLimit() const { return linearLimit_; }
  void SetLinearLimit(const SoftJointLimit& l) { linearLimit_ = l; }
  SoftJointLimitSpring linearLimitSpring() const { return linearLimitSpring_; }
  void SetLinearLimitSpring(const SoftJointLimitSpring& s) { linearLimitSpring_ = s; }
  SoftJointLimit lowAngularXLimit() const { return lowAngularXLimit_; }
  void SetLowAngularXLimit(const SoftJointLimit& l) { lowAngularXLimit_ = l; }
  SoftJointLimit highAngularXLimit() const { return highAngularXLimit_; }
  void SetHighAngularXLimit(const SoftJointLimit& l) { highAngularXLimit_ = l; }
  SoftJointLimitSpring angularXLimitSpring() const { return angularXLimitSpring_; }
  void SetAngularXLimitSpring(const SoftJointLimitSpring& s) { angularXLimitSpring_ = s; }
  SoftJointLimit angularYLimit() const { return angularYLimit_; }
  void SetAngularYLimit(const SoftJointLimit& l) { angularYLimit_ = l; }
  SoftJointLimit angularZLimit() const { return angularZLimit_; }
  void SetAngularZLimit(const SoftJointLimit& l) { angularZLimit_ = l; }
  SoftJointLimitSpring angularYZLimitSpring() const { return angularYZLimitSpring_; }
  void SetAngularYZLimitSpring(const SoftJointLimitSpring& s) { angularYZLimitSpring_ = s; }
  Kind kind() const override { return Kind::Configurable; }

 private:
  Vector3 secondaryAxis_{0, 1, 0};
  ConfigurableJointMotion xMotion_ = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion_ = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion_ = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion_ = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion_ = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion_ = ConfigurableJointMotion::Free;
  SoftJointLimit linearLimit_;
  SoftJointLimitSpring linearLimitSpring_;
  SoftJointLimit lowAngularXLimit_;
  SoftJointLimit highAngularXLimit_;
  SoftJointLimitSpring angularXLimitSpring_;
  SoftJointLimit angularYLimit_;
  SoftJointLimit angularZLimit_;
  SoftJointLimitSpring angularYZLimitSpring_;
};

}  // namespace eng
