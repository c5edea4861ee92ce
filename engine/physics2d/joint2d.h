#pragma once
// 2D joints between the body on the joint's own object and a connected body (or the world when
// none is set). A joint exists in Box2D while it is enabled and active and both bodies are in the
// world; it is removed on deactivation or destroy and rebuilt when everything is back.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"
#include "engine/physics2d/physics2d_types.h"

class b2Body;
class b2Joint;
class b2World;
struct b2Vec2;

namespace eng {

class Rigidbody2D;
class Physics2DModule;

class Joint2D : public Behaviour {
  ENG_COMPONENT(Joint2D)

 public:
  // The body on the joint's own object (required).
  Rigidbody2D* attachedRigidbody() const;
  Rigidbody2D* connectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  // Whether the two bodies still collide with each other.
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);
  // Anchor in the joint object's local space (metres, before its scale is applied).
  Vector2 anchor() const { return anchor_; }
  void SetAnchor(const Vector2& local);
  // Anchor in the connected object's local space, or in world space without a connected body.
  // While autoConfigureConnectedAnchor is set it is worked out from `anchor` when the joint is
  // built, so the bodies keep the relation they have then.
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vector2& local);
  bool autoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor_; }
  void SetAutoConfigureConnectedAnchor(bool on);

  // Whether the Box2D joint exists now.
  bool isBuilt() const { return joint_ != nullptr; }
  // Reaction on the connected body over a step of `timeStep` seconds: newtons and N·m.
  Vector2 GetReactionForce(float timeStep) const;
  float GetReactionTorque(float timeStep) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Creates the Box2D joint. Anchors are in each body's local frame (metres).
  virtual b2Joint* CreateJoint(b2World& world, b2Body* own, b2Body* connected, const b2Vec2& ownAnchor,
                               const b2Vec2& connectedAnchor) = 0;
  // Rebuilds the joint when it exists (a parameter Box2D cannot change in place).
  void Rebuild();
  b2Joint* joint_ = nullptr;

 private:
  friend class Physics2DModule;
  Handle<Rigidbody2D> connectedBody_;
  bool enableCollision_ = false;
  Vector2 anchor_;
  Vector2 connectedAnchor_;
  bool autoConfigureConnectedAnchor_ = true;
  bool wanted_ = false;  // enabled and active: the module builds it when the bodies allow
};

// A wheel on a spring along an axis, with an optional motor.
class WheelJoint2D : public Joint2D {
  ENG_COMPONENT(WheelJoint2D)

 public:
  JointSuspension2D suspension() const { return suspension_; }
  void SetSuspension(const JointSuspension2D& s);
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(const JointMotor2D& m);
  // Travel along the axis (metres) and its speed (m/s).
  float jointTranslation() const;
  float jointLinearSpeed() const;
  // Spin of the connected body relative to the own body, degrees per second.
  float jointSpeed() const;
  // Torque the motor applied over a step of `timeStep` seconds, N·m.
  float GetMotorTorque(float timeStep) const;

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* own, b2Body* connected, const b2Vec2& ownAnchor,
                       const b2Vec2& connectedAnchor) override;

 private:
  JointSuspension2D suspension_;
  bool useMotor_ = false;
  JointMotor2D motor_;
};

// A pin the bodies turn about, with optional limits and motor.
class HingeJoint2D : public Joint2D {
  ENG_COMPONENT(HingeJoint2D)

 public:
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool on);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(const JointMotor2D& m);
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool on);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(const JointAngleLimits2D& l);
  // Angle of the connected body relative to the own one since the joint was built (degrees),
  // and its speed (degrees per second).
  float jointAngle() const;
  float jointSpeed() const;
  float GetMotorTorque(float timeStep) const;

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* own, b2Body* connected, const b2Vec2& ownAnchor,
                       const b2Vec2& connectedAnchor) override;

 private:
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
};

// Holds the bodies in the relation they have when it is built; a frequency above 0 (hertz)
// makes the hold springy.
class FixedJoint2D : public Joint2D {
  ENG_COMPONENT(FixedJoint2D)

 public:
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float ratio);
  float frequency() const { return frequency_; }
  void SetFrequency(float hertz);

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* own, b2Body* connected, const b2Vec2& ownAnchor,
                       const b2Vec2& connectedAnchor) override;

 private:
  float dampingRatio_ = 0;
  float frequency_ = 0;
};

// Keeps the anchors `distance` metres apart (at most that far with maxDistanceOnly).
class DistanceJoint2D : public Joint2D {
  ENG_COMPONENT(DistanceJoint2D)

 public:
  // Unless set otherwise, the connected anchor is the connected body's origin.
  DistanceJoint2D() { SetAutoConfigureConnectedAnchor(false); }
  float distance() const { return distance_; }
  void SetDistance(float metres);
  // While set, the distance is measured between the anchors when the joint is built.
  bool autoConfigureDistance() const { return autoConfigureDistance_; }
  void SetAutoConfigureDistance(bool on);
  bool maxDistanceOnly() const { return maxDistanceOnly_; }
  void SetMaxDistanceOnly(bool on);

 protected:
  b2Joint* CreateJoint(b2World& world, b2Body* own, b2Body* connected, const b2Vec2& ownAnchor,
                       const b2Vec2& connectedAnchor) override;

 private:
  float distance_ = 1;
  bool autoConfigureDistance_ = true;
  bool maxDistanceOnly_ = false;
};

}  // namespace eng
