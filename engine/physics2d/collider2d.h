#pragma once
// 2D colliders. A collider gives its shapes to the nearest body among its object and ancestors,
// or sits on a static body of its own when there is none. Shapes follow the collider's transform
// relative to that body, scale included; they are rebuilt when that relation changes.
// Lengths are metres in the collider's local space (before the transform's scale).
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/vector.h"
#include "engine/physics2d/physics2d_types.h"

class b2Body;
class b2Fixture;

namespace eng {

class Rigidbody2D;
class Physics2DModule;
class Transform;
class ContactTracker;
struct Affine2;
class ShapeList;

class Collider2D : public Behaviour {
  ENG_COMPONENT(Collider2D)

 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  Vector2 offset() const { return offset_; }
  void SetOffset(const Vector2& local);
  // kg/m²; gives the body its mass when the body uses auto mass, and its mass distribution always.
  float density() const { return density_; }
  void SetDensity(float kgPerSquareMetre);
  // Pairs mix friction as √(f₁f₂) and bounciness as the larger of the two.
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body this collider's shapes belong to (null when it sits on its own static body or is
  // not in the world).
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }
  // Whether this collider touches `other` (or any collider on a layer in `layerMask`) as of the
  // last step.
  bool IsTouching(const Collider2D* other) const;
  bool IsTouchingLayers(int layerMask = ~0) const;
  // Whether a world point (metres) lies inside one of the shapes.
  bool OverlapPoint(const Vector2& worldPoint) const;
  // Number of Box2D shapes currently built (0 when not in the world).
  int shapeCount() const { return static_cast<int>(fixtures_.size()); }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Writes the shapes in body space; `toBody` maps the collider's local space there. Returns
  // false when nothing usable comes out (the last valid form is then kept).
  virtual bool BuildShapes(const Affine2& toBody, ShapeList& out) const = 0;
  // Subclasses call this when a shape parameter changed.
  void ShapeChanged();

 private:
  friend class Physics2DModule;
  friend class ContactTracker;
  friend class Rigidbody2D;

  bool isTrigger_ = false;
  Vector2 offset_;
  float density_ = 1;
  float friction_ = 0.4f;
  float bounciness_ = 0;

  // Runtime state, owned by the module.
  Rigidbody2D* rigidbody_ = nullptr;
  b2Body* ownBody_ = nullptr;  // the implicit static body when there is no Rigidbody2D
  std::vector<b2Fixture*> fixtures_;
  Transform* ownTransform_ = nullptr;  // its object's transform, kept from the first time in the world
  bool inWorld_ = false;
  uint64_t lastStamp_ = 0;
  bool stampMovedByCode_ = false;
  float toBody_[6] = {1, 0, 0, 1, 0, 0};  // the map the current shapes were built with
  int layer_ = 0;
  bool warnedDegenerate_ = false;
  std::vector<int> pairs_;  // contact pairs this collider is part of
};

class CircleCollider2D : public Collider2D {
  ENG_COMPONENT(CircleCollider2D)

 public:
  // Metres; scaled by the larger of the transform's x and y scales.
  float radius() const { return radius_; }
  void SetRadius(float metres);

 protected:
  bool BuildShapes(const Affine2& toBody, ShapeList& out) const override;

 private:
  float radius_ = 0.5f;
};

class BoxCollider2D : public Collider2D {
  ENG_COMPONENT(BoxCollider2D)

 public:
  Vector2 size() const { return size_; }
  void SetSize(const Vector2& metres);
  // Rounds the corners by this many metres (the box grows by it).
  float edgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float metres);

 protected:
  bool BuildShapes(const Affine2& toBody, ShapeList& out) const override;

 private:
  Vector2 size_{1, 1};
  float edgeRadius_ = 0;
};

// A box with round ends (two circles and a box in Box2D).
class CapsuleCollider2D : public Collider2D {
  ENG_COMPONENT(CapsuleCollider2D)

 public:
  Vector2 size() const { return size_; }
  void SetSize(const Vector2& metres);
  CapsuleDirection2D direction() const { return direction_; }
  void SetDirection(CapsuleDirection2D direction);

 protected:
  bool BuildShapes(const Affine2& toBody, ShapeList& out) const override;

 private:
  Vector2 size_{0.5f, 1};
  CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

// A simple polygon outline in any winding, split into convex pieces of at most eight corners.
class PolygonCollider2D : public Collider2D {
  ENG_COMPONENT(PolygonCollider2D)

 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(const std::vector<Vector2>& localPoints);
  // Convex pieces of the outline in local space (offset not applied).
  const std::vector<std::vector<Vector2>>& convexPieces() const;

 protected:
  bool BuildShapes(const Affine2& toBody, ShapeList& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  mutable std::vector<std::vector<Vector2>> pieces_;
  mutable bool piecesValid_ = false;
  mutable bool warnedOutline_ = false;
};

// A line through points. By default each segment is a separate edge that collides on both sides.
// With useChain the points form one Box2D chain: smooth over the joins, but bodies collide with
// it from one side only — the right of the direction from one point to the next (so a floor
// lists its points from right to left, and a loop runs counter-clockwise round its solid).
// Rays and overlap queries see both sides.
class EdgeCollider2D : public Collider2D {
  ENG_COMPONENT(EdgeCollider2D)

 public:
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(const std::vector<Vector2>& localPoints);
  int pointCount() const { return static_cast<int>(points_.size()); }
  bool useChain() const { return useChain_; }
  void SetUseChain(bool on);

 protected:
  bool BuildShapes(const Affine2& toBody, ShapeList& out) const override;
  virtual bool chainMode() const { return useChain_; }
  virtual bool loopChain() const { return false; }

  std::vector<Vector2> points_{{-0.5f, 0}, {0.5f, 0}};
  bool useChain_ = false;
};

// An EdgeCollider2D that is always a chain, optionally closed into a loop.
class ChainCollider2D : public EdgeCollider2D {
  ENG_COMPONENT(ChainCollider2D)

 public:
  bool loop() const { return loop_; }
  void SetLoop(bool on);

 protected:
  bool chainMode() const override { return true; }
  bool loopChain() const override { return loop_; }

 private:
  bool loop_ = false;
};

}  // namespace eng
