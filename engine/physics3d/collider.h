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
  bool isTrigger = false;
  // Combined with the other collider's as the average of the two.
  float friction = 0.6f;
  float bounciness = 0;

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
  phys3d::ColliderState* state_ = nullptr;
  uint32_t generation_ = 0;
};

class BoxCollider : public Collider {
  ENG_COMPONENT(BoxCollider)
 public:
  Vector3 center;          // local space
  Vector3 size{1, 1, 1};   // local space, full edge lengths
  Kind kind() const override { return Kind::Box; }
};

class SphereCollider : public Collider {
  ENG_COMPONENT(SphereCollider)
 public:
  Vector3 center;
  float radius = 0.5f;  // scaled by the largest axis of the object's scale
  Kind kind() const override { return Kind::Sphere; }
};

class CapsuleCollider : public Collider {
  ENG_COMPONENT(CapsuleCollider)
 public:
  Vector3 center;
  float radius = 0.5f;
  float height = 2;    // end to end, including both caps
  int direction = 1;   // axis of the capsule: 0 x, 1 y, 2 z
  Kind kind() const override { return Kind::Capsule; }
};

// A triangle mesh. Triangles wind clockwise seen from their front (the front normal is
// Cross(b − a, c − a)); rays do not hit a triangle from behind. A non-convex mesh collides
// only as a static collider; on a Rigidbody (or with `convex`) its convex hull is used.
class MeshCollider : public Collider {
  ENG_COMPONENT(MeshCollider)
 public:
  bool convex = false;
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  // Local-space vertices and three indices per triangle. Bad indices make the mesh degenerate.
  void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles);
  uint64_t meshRevision() const { return revision_; }
  Kind kind() const override { return Kind::Mesh; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<uint32_t> triangles_;
  uint64_t revision_ = 0;
};

}  // namespace eng
