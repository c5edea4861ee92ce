#pragma once
// Rigidbody2D: a Box2D body driven by its object's transform. Position is the transform's world
// x and y (z is kept); rotation is the transform's z Euler angle. Colliders on the object and on
// descendants without a nearer body become its shapes.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vector.h"
#include "engine/physics2d/physics2d_types.h"

class b2Body;

namespace eng {

class Collider2D;
class Joint2D;
class Physics2DModule;
class Transform;

class Rigidbody2D : public Component {
  ENG_COMPONENT(Rigidbody2D)

 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  // Between Dynamic and Kinematic velocities are kept; Static zeroes them.
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
  // true makes the body Kinematic, false Dynamic.
  void SetIsKinematic(bool kinematic);
  // A body that is not simulated keeps its shapes but takes no part in steps, contacts or queries.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);

  // Kilograms. With useAutoMass the mass comes from collider densities (kg/m²) instead.
  float mass() const;
  void SetMass(float kilograms);
  bool useAutoMass() const { return useAutoMass_; }
  void SetUseAutoMass(bool on);
  // Centre of mass in the body's local frame (metres). Setting it keeps the inertia about the
  // centre; ResetCenterOfMass returns to the one the shapes give.
  Vector2 centerOfMass() const;
  void SetCenterOfMass(const Vector2& local);
  void ResetCenterOfMass();
  Vector2 worldCenterOfMass() const;
  // Rotational inertia about the centre of mass, kg·m² (0 when rotation is frozen).
  float inertia() const;

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  // Linear and angular damping, per second (Box2D's damping law).
  float drag() const { return drag_; }
  void SetDrag(float perSecond);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float perSecond);
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);
  RigidbodyInterpolation2D interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation2D mode) { interpolation_ = mode; }
  CollisionDetectionMode2D collisionDetectionMode() const { return collisionDetection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

  // m/s and degrees per second. Static bodies ignore sets.
  Vector2 velocity() const;
  void SetVelocity(const Vector2& metresPerSecond);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  // World position (metres) and rotation (degrees, not wrapped) of the body. Setting them moves
  // the body at once; the transform follows after the next step.
  Vector2 position() const;
  void SetPosition(const Vector2& worldMetres);
  float rotation() const;
  void SetRotation(float degrees);
  // Moves through the next step to the given pose, as if by velocity (contacts act on the way).
  void MovePosition(const Vector2& worldMetres);
  void MoveRotation(float degrees);

  // Forces act over the next step and then clear; impulses change the velocity at once.
  void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
  // A force given in the body's local axes.
  void AddRelativeForce(const Vector2& localForce, ForceMode2D mode = ForceMode2D::Force);
  // Force at a world point (metres): also turns the body.
  void AddForceAtPosition(const Vector2& force, const Vector2& worldPoint, ForceMode2D mode = ForceMode2D::Force);
  // Torque in N·m (Force) or N·m·s (Impulse), passed to Box2D unchanged; positive turns
  // counter-clockwise.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Velocity (m/s) of the body at a world point.
  Vector2 GetPointVelocity(const Vector2& worldPoint) const;

  void Sleep();
  void WakeUp();
  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }

  // Colliders currently giving this body its shapes.
  const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Physics2DModule;
  friend class Collider2D;
  friend class Joint2D;

  // Scene fields (also copied by Instantiate).
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  bool simulated_ = true;
  bool useAutoMass_ = false;
  float mass_ = 1;
  Vector2 centerOfMassOverride_{kAutoCenter, kAutoCenter};  // NaN: from the shapes
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool freezeRotation_ = false;
  RigidbodyInterpolation2D interpolation_ = RigidbodyInterpolation2D::None;
  CollisionDetectionMode2D collisionDetection_ = CollisionDetectionMode2D::Discrete;
  Vector2 velocity_;           // kept in step with the body after each step
  float angularVelocity_ = 0;  // degrees per second, likewise

  static constexpr float kAutoCenter = std::numeric_limits<float>::quiet_NaN();

  // Runtime state, owned by the module.
  b2Body* body_ = nullptr;
  Transform* ownTransform_ = nullptr;  // its object's transform, kept from the first time in the world
  std::vector<Collider2D*> colliders_;
  uint64_t lastStamp_ = 0;
  bool stampMovedByCode_ = false;  // snapshot taken before the module writes poses
  // Last pose written to the transform (exact body pose), to skip bodies that did not move.
  float writtenX_ = 0, writtenY_ = 0, writtenAngle_ = 0;
  bool writtenValid_ = false;
  bool transformBlended_ = false;  // the transform shows an interpolated pose
  // Pose before the last step, for interpolation.
  float prevX_ = 0, prevY_ = 0, prevAngle_ = 0;
  bool movedByTarget_ = false;                      // MovePosition/MoveRotation drove the last step
  bool writable_ = false;                           // the last write-back wrote (or would write) this body
  bool following_ = false;                          // a kinematic body placed at its transform before every step
  bool poseSetByCode_ = false;                      // position or rotation set: the next write-back writes it
  float shownX_ = 0, shownY_ = 0, shownAngle_ = 0;  // the pose last written to the transform
  // What write-back keeps of the transform, cached when code last moved it: depth, and the
  // Euler x and y angles unless the rotation is about z alone.
  float depth_ = 0, eulerX_ = 0, eulerY_ = 0;
  bool turnsAboutZOnly_ = true;
  bool hasMoveTarget_ = false, hasMoveRotation_ = false;
  Vector2 moveTarget_;
  float moveRotation_ = 0;
  float savedVx_ = 0, savedVy_ = 0, savedW_ = 0;
  bool leaving_ = false;  // being taken out; colliders must not pick it as their owner
};

}  // namespace eng
