#pragma once
// Value types of the 2D physics layer: body and force enums, joint records, contact records and
// ray hits. Units: metres, kilograms, seconds; angles in degrees, angular speeds in degrees per
// second. Rotation sense: positive turns +x toward +y.
#include <span>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/enum_names.h"
#include "engine/core/vector.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class RigidbodyInterpolation2D { None = 0, Interpolate = 1 };
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
// Force: newtons, applied over the next step. Impulse: newton-seconds, applied at once.
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

ENG_ENUM_NAMES(RigidbodyType2D, Dynamic, Kinematic, Static)
ENG_ENUM_NAMES(RigidbodyInterpolation2D, None, Interpolate)
ENG_ENUM_NAMES(CollisionDetectionMode2D, Discrete, Continuous)
ENG_ENUM_NAMES(ForceMode2D, Force, Impulse)
ENG_ENUM_NAMES(CapsuleDirection2D, Vertical, Horizontal)

// Joint motor: target speed in degrees per second (positive turns the connected body
// counter-clockwise relative to the joint's own body) and the most torque it may use, in N·m.
struct JointMotor2D {
  ENG_RECORD(JointMotor2D)
  float motorSpeed = 0;
  float maxMotorTorque = 10000;
};

// Wheel suspension: a spring along `angle` (degrees, world direction when the joint is built;
// 90 is straight up) with `frequency` in hertz (0 leaves the wheel free along the axis) and
// `dampingRatio` (1 is critical).
struct JointSuspension2D {
  ENG_RECORD(JointSuspension2D)
  float dampingRatio = 0.7f;
  float frequency = 2;
  float angle = 90;
};

// Hinge limits in degrees, relative to the angle between the bodies when the joint was built.
struct JointAngleLimits2D {
  ENG_RECORD(JointAngleLimits2D)
  float min = 0;
  float max = 359;
};

// One point of a contact, as seen by the receiving collider: `normal` points from the other
// collider toward the receiver; `separation` is negative when overlapping (metres); impulses are
// in newton-seconds, from the step that produced the record.
struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;
  float separation = 0;
  float normalImpulse = 0;
  float tangentImpulse = 0;
};

// What a collision callback receives. As in component engines, `collider` and `rigidbody` are the
// other side's; `otherCollider` and `otherRigidbody` are the receiver's own. `gameObject` is the
// other side's body object when it has a body, else the other collider's object. The record and
// its contacts live only for the duration of the callback.
class Collision2D {
 public:
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Rigidbody2D* otherRigidbody = nullptr;
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // Velocity of the other body relative to the receiver's, in m/s. For an enter it is taken when
  // the contact began, before the step resolved it.
  Vector2 relativeVelocity;
  int contactCount = 0;
  std::span<const ContactPoint2D> contacts;
  // Index 0..contactCount-1; out of range logs and returns a zero point.
  const ContactPoint2D& GetContact(int index) const;
};

// A ray hit. `distance` in metres from the origin, `fraction` of the cast length (the clamped
// length when the cast was infinite). Pointers are valid within the current callback only.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace eng
