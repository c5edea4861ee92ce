#pragma once
// Rigidbody: a Bullet rigid body driven by its object's transform and colliders. The colliders
// of its object and of descendants without a body of their own form one compound shape.
// Units: metres, kilograms, seconds; linear velocity m/s, angular velocity rad/s (a positive z
// component turns +x toward +y).
#include <cstdint>

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector.h"
#include "engine/physics3d/physics3d_types.h"

namespace eng {

namespace phys3d {
struct BodyState;
}

// A centre of mass that is computed from the colliders until something sets it.
struct CenterOfMassSetting {
  Vector3 value;
  bool explicitlySet = false;
};
template <>
struct FieldTraits<CenterOfMassSetting> {
  static bool Read(const nlohmann::json& j, CenterOfMassSetting& out, FieldContext& ctx) {
    if (!FieldTraits<Vector3>::Read(j, out.value, ctx)) return false;
    out.explicitlySet = true;
    return true;
  }
  static void Copy(CenterOfMassSetting& dst, const CenterOfMassSetting& src, const HandleRemap&) { dst = src; }
};

class Rigidbody : public Component {
  ENG_COMPONENT(Rigidbody)
 public:
  // Linear and angular drag (per second), applied each step as v ← v·max(0, 1 − drag·dt).
  float drag() const { return drag_; }
  void SetDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);
  // |ω| is clamped to this after each step (rad/s).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation mode) { interpolation_ = mode; }

  float mass() const { return mass_; }
  // Kilograms; values at or below zero are refused with a warning.
  void SetMass(float kg);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  bool isKinematic() const { return isKinematic_; }
  // An unchanged value does nothing; a real switch takes the body out of the world and puts it
  // back with its new type, keeping its joints and velocities.
  void SetIsKinematic(bool on);

  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  bool freezeRotation() const {
    return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
  }
  // true freezes rotation about all three axes; false clears all three rotation freezes.
  void SetFreezeRotation(bool on);

  // Centre of mass in the object's local space (metres). Computed from the colliders until set;
  // setting it moves neither the object nor the point velocities.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(const Vector3& local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;
  // Principal moments of inertia (kg·m²).
  Vector3 inertiaTensor() const;

  // Velocity of the centre of mass (m/s) and angular velocity (rad/s). Sets are ignored while
  // the body is kinematic (its velocity comes from the motion of its transform).
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);
  // Velocity (m/s) of the body's material point now at `worldPoint`.
  Vector3 GetPointVelocity(const Vector3& worldPoint) const;

  // World pose of the body's object: as the simulation last left it, or as code set it since.
  Vector3 position() const;
  Quaternion rotation() const;
  // Moves the object (and so the body) to a world pose; a kinematic body gets the velocity
  // that motion implies in the next step.
  void MovePosition(const Vector3& worldPosition);
  void MoveRotation(const Quaternion& worldRotation);

  // Forces in newtons, accelerations in m/s², impulses in N·s, velocity changes in m/s; torques
  // in N·m (impulses N·m·s, accelerations rad/s², velocity changes rad/s). All apply in the next
  // step and are ignored while kinematic.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
  // A push away from (centre − up·upwardsModifier) of magnitude force·(1 − d/radius), d being
  // the distance from centre to the centre of mass, applied at the centre of mass. Nothing
  // happens beyond the radius; a radius of 0 pushes with the full force at any distance.
  void AddExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine use.
  phys3d::BodyState* state() const { return state_; }
  // Velocity changes gathered since the last step (m/s and rad/s).
  struct PendingForces {
    Vector3 linear;
    Vector3 angular;
    bool any = false;
  };
  PendingForces& pendingForces() { return pending_; }

 private:
  friend class Physics3DModule;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  CenterOfMassSetting centerOfMass_;
  // Velocities kept while the body is out of the world.
  Vector3 velocity_;
  Vector3 angularVelocity_;
  PendingForces pending_;
  phys3d::BodyState* state_ = nullptr;
};

}  // namespace eng
