#pragma once
// 3D colliders. A collider belongs to the nearest Rigidbody on its object or an ancestor and
// becomes a shape of that body's compound; without one it sits on an implicit static body.
// Triggers report overlaps instead of colliding. Shapes follow their object's scale; a change of
// any shape field, of the collider's pose relative to its body or of scale takes effect before
// the next step or query. Lengths are metres.
#include <cstdint>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/vector.h"
#include "engine/physics3d/physics3d_types.h"

namespace eng {

namespace phys3d {
struct ColliderState;
}
class Rigidbody;

class Collider : public Behaviour {
  ENG_COMPONENT(Collider)
 public:
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on) { isTrigger_ = on; }
  // Friction (0 and up) and bounciness (0..1) combine with the other collider's as the average.
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);

  // The body this collider is a shape of, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the shape (zero size when the shape is degenerate).
  Bounds bounds() const;
  // Casts a ray against this collider only. A ray starting inside does not hit it.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  void OnEnable() override;
  void OnDisable() override;

  // Engine use.
  phys3d::ColliderState* state() const { return state_; }
  // Grows each time the collider leaves the simulation, so buffered events can tell.
  uint32_t physicsGeneration() const { return generation_; }
  enum class Kind { Box, Sphere, Capsule, Mesh, Wheel };
  virtual Kind kind() const = 0;

 private:
  friend class Physics3DModule;
  bool isTrigger_ = false;
  float friction_ = 0.6f;
  float bounciness_ = 0;
  phys3d::ColliderState* state_ = nullptr;
  uint32_t generation_ = 0;
};

class BoxCollider : public Collider {
  ENG_COMPONENT(BoxCollider)
 public:
  // Local space; size is the full edge lengths.
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& local);
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& local);
  Kind kind() const override { return Kind::Box; }

 private:
  Vector3 center_;
  Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
  ENG_COMPONENT(SphereCollider)
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& local);
  // Scaled by the largest axis of the object's scale.
  float radius() const { return radius_; }
  void SetRadius(float metres);
  Kind kind() const override { return Kind::Sphere; }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
  ENG_COMPONENT(CapsuleCollider)
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& local);
  float radius() const { return radius_; }
  void SetRadius(float metres);
  // End to end, both caps included.
  float height() const { return height_; }
  void SetHeight(float metres);
  // Axis of the capsule: 0 x, 1 y, 2 z; other values are refused with a warning.
  int direction() const { return direction_; }
  void SetDirection(int axis);
  Kind kind() const override { return Kind::Capsule; }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

// A triangle mesh. Triangles wind clockwise seen from their front (the front normal is
// Cross(b − a, c − a)); rays do not hit a triangle from behind. A non-convex mesh collides
// only as a static collider; on a Rigidbody (or with `convex`) its convex hull is used.
class MeshCollider : public Collider {
  ENG_COMPONENT(MeshCollider)
 public:
  bool convex() const { return convex_; }
  void SetConvex(bool on) { convex_ = on; }
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  // Local-space vertices and three indices per triangle. Bad indices make the mesh degenerate.
  void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles);
  uint64_t meshRevision() const { return revision_; }
  Kind kind() const override { return Kind::Mesh; }

 private:
  bool convex_ = false;
  std::vector<Vector3> vertices_;
  std::vector<uint32_t> triangles_;
  uint64_t revision_ = 0;
};

}  // namespace eng
