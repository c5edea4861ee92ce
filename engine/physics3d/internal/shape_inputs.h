#pragma once
// A collider's shape inputs (see ShapeInputs): compare them with the ones last recorded.
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/physics3d/collider.h"
#include "engine/physics3d/internal/physics3d_module.h"

namespace eng::phys3d {

inline bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
inline bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
inline bool SameBits(const Quaternion& a, const Quaternion& b) { return std::memcmp(&a, &b, sizeof(Quaternion)) == 0; }

// Whether the collider's shape fields read, bit for bit, as when its inputs were recorded. Its
// scale and body are not compared: whatever changes them drops the recorded inputs.
[[gnu::always_inline]] inline bool SameShapeInputs(const ColliderState* cs) {
  const ShapeInputs& in = cs->inputs;
  const Collider* c = cs->collider;
  switch (static_cast<Collider::Kind>(cs->kind)) {
    case Collider::Kind::Box: {
      auto* b = static_cast<const BoxCollider*>(c);
      return SameBits(in.center, b->center()) && SameBits(in.size, b->size());
    }
    case Collider::Kind::Sphere: {
      auto* sp = static_cast<const SphereCollider*>(c);
      return SameBits(in.center, sp->center()) && SameBits(in.radius, sp->radius());
    }
    case Collider::Kind::Capsule: {
      auto* cap = static_cast<const CapsuleCollider*>(c);
      return SameBits(in.center, cap->center()) && SameBits(in.radius, cap->radius()) &&
             SameBits(in.height, cap->height()) && in.direction == cap->direction();
    }
    case Collider::Kind::Mesh: {
      auto* mc = static_cast<const MeshCollider*>(c);
      return in.mesh == mc->meshRevision() && in.convex == mc->convex();
    }
    case Collider::Kind::Wheel:
      break;
  }
  return true;
}

// Whether the collider's fields still ask for the shape it has (or last tried): the inputs read
// as recorded, or else the key they make is its key (and they are recorded).
[[gnu::always_inline]] inline bool ShapeCurrent(const Physics3DModule& m, ColliderState* cs) {
  return (cs->inputsValid && SameShapeInputs(cs)) || m.ShapeKeyCurrent(cs);
}

}  // namespace eng::phys3d
