#pragma once
// Value types of the 3D physics layer: force modes, body constraints, contact and ray records,
// joint and wheel settings. Lengths are metres, masses kilograms, times seconds; angles in
// records are degrees unless a name says otherwise.
#include <cstdint>
#include <span>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/enum_names.h"
#include "engine/core/field_traits.h"
#include "engine/core/vector.h"

namespace eng {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

// How AddForce and AddTorque values turn into velocity changes (applied in the next step):
// Force Δv = F/m·dt, Acceleration Δv = a·dt, Impulse Δv = J/m, VelocityChange Δv = v.
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };
ENG_ENUM_NAMES(ForceMode, Force, Acceleration, Impulse, VelocityChange)

// Per-axis freezes along and about the world axes.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) & 126u);
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) != 0;
}
ENG_ENUM_NAMES(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
               FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll)

// Interpolate blends the last two step poses by the time left in the accumulator; Extrapolate
// moves the last pose on by the body's velocity.
enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };
ENG_ENUM_NAMES(RigidbodyInterpolation, None, Interpolate, Extrapolate)

// One contact point, seen from the receiving collider: the normal points from the other
// collider toward this one.
struct ContactPoint {
  Vector3 point;
  Vector3 normal;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  float separation = 0;  // metres; negative while the shapes overlap
};

// A collision record, owned by the dispatcher and valid during the callback only. Every field
// names the other side. On an exit caused by the other collider's destruction its fields may
// read null.
class Collision {
 public:
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  GameObject* gameObject = nullptr;        // the other body's object, else the other collider's
  Transform* transform = nullptr;          // that object's transform
  std::span<const ContactPoint> contacts;  // empty on exits
  // The other body's velocity minus this body's (m/s), taken before the step for an enter.
  Vector3 relativeVelocity;
  // Total contact impulse this side received in the step (N·s).
  Vector3 impulse;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  // Out-of-range indices give an empty point.
  ContactPoint GetContact(int index) const;
};

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, or null
  Transform* transform = nullptr;  // the body's transform, else the collider's
  Vector3 point;
  Vector3 normal;
  float distance = 0;  // metres from the ray's origin
};

// Hinge limits, degrees from the rest angle.
struct JointLimits {
  ENG_RECORD(JointLimits)
  float min = 0;
  float max = 0;
  float bounciness = 0;  // 0..1
};

// A spring toward targetPosition: spring in N·m per radian (N per metre on linear axes), damper
// in N·m·s per radian; targetPosition is degrees for hinges, and for wheels the rest point of
// the suspension as a fraction of its travel (1 fully extended, 0 fully compressed).
struct JointSpring {
  ENG_RECORD(JointSpring)
  float spring = 0;
  float damper = 0;
  float targetPosition = 0;
};

// targetVelocity in degrees per second, force (the largest torque used) in N·m.
struct JointMotor {
  ENG_RECORD(JointMotor)
  float targetVelocity = 0;
  float force = 0;
  bool freeSpin = false;  // the motor only accelerates, never brakes
};

// limit in metres on linear axes, degrees on angular ones.
struct SoftJointLimit {
  ENG_RECORD(SoftJointLimit)
  float limit = 0;
  float bounciness = 0;
};

// With spring > 0 a limit turns soft: past it a spring (N/m or N·m/rad) with damper pulls back.
struct SoftJointLimitSpring {
  ENG_RECORD(SoftJointLimitSpring)
  float spring = 0;
  float damper = 0;
};

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };
ENG_ENUM_NAMES(ConfigurableJointMotion, Locked, Limited, Free)

// Tyre force curve: the value rises from 0 to extremumValue at extremumSlip, falls to
// asymptoteValue at asymptoteSlip and stays there. The force is value × stiffness × load.
struct WheelFrictionCurve {
  ENG_RECORD(WheelFrictionCurve)
  float extremumSlip = 0.4f;
  float extremumValue = 1.0f;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1.0f;

  // The curve's value at |slip|.
  float Evaluate(float slip) const;
};

struct WheelHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  Vector3 forwardDir;
  Vector3 sidewaysDir;
  float force = 0;         // suspension force, N
  float forwardSlip = 0;   // (ωr − v_f) / max(|v_f|, 1)
  float sidewaysSlip = 0;  // atan2(v_s, max(|v_f|, 1)), radians
};

}  // namespace eng
