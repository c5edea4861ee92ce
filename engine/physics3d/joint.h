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

namespace eng {

namespace phys3d {
struct JointState;
}
class Rigidbody;

class Joint : public Component {
  ENG_COMPONENT(Joint)
 public:
  Handle<Rigidbody> connectedBody;
  Vector3 anchor;
  Vector3 axis{1, 0, 0};
  // With auto-configuration the connected anchor is where `anchor` lies when the joint is
  // built (and the field is updated to it); otherwise it is read from the field, in the
  // connected body's local space (world space without a connected body).
  bool autoConfigureConnectedAnchor = true;
  Vector3 connectedAnchor;
  bool enableCollision = false;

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
  phys3d::JointState* state_ = nullptr;
  bool built_ = false;
};

// One rotational degree of freedom about `axis` through `anchor`.
class HingeJoint : public Joint {
  ENG_COMPONENT(HingeJoint)
 public:
  bool useLimits = false;
  JointLimits limits;
  bool useSpring = false;
  JointSpring spring;  // targetPosition in degrees
  bool useMotor = false;
  JointMotor motor;

  // Degrees from the rest pose, positive for a positive rotation of the own body about the axis
  // relative to the connected body; 0 while the joint is not built.
  float angle() const;
  // Degrees per second about the axis, same sign.
  float velocity() const;
  Kind kind() const override { return Kind::Hinge; }
};

// The general six-degree joint. Its frame has x along `axis`, y along `secondaryAxis` (made
// perpendicular) and z = Cross(x, y). Linear limits are ±linearLimit.limit on every Limited
// axis; angular x runs from lowAngularXLimit to highAngularXLimit, y and z within ±their limit.
class ConfigurableJoint : public Joint {
  ENG_COMPONENT(ConfigurableJoint)
 public:
  Vector3 secondaryAxis{0, 1, 0};
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  SoftJointLimit linearLimit;
  SoftJointLimitSpring linearLimitSpring;
  SoftJointLimit lowAngularXLimit;
  SoftJointLimit highAngularXLimit;
  SoftJointLimitSpring angularXLimitSpring;
  SoftJointLimit angularYLimit;
  SoftJointLimit angularZLimit;
  SoftJointLimitSpring angularYZLimitSpring;
  Kind kind() const override { return Kind::Configurable; }
};

}  // namespace eng
