#pragma once
// A collider's shape inputs (see ShapeInputs): read them, or compare them with the last ones read.
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/physics3d/collider.h"
#include "engine/physics3d/internal/physics3d_module.h"

namespace eng::phys3d {

inline bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }
inline bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// Whether the collider's shape fields read as `in`, bit for bit; or, with `record`, sets `in`.
template <bool record>
inline bool MatchShapeInputs(const ColliderState* cs, ShapeInputs& in) {
  const Collider* c = cs->collider;
  if (record) {
    in.owned = cs->owner != nullptr;
    in.scale = cs->scale;
  } else if (in.owned != (cs->owner != nullptr) || !SameBits(in.scale, cs->scale)) {
    return false;
  }
  auto vec = [&in](Vector3 ShapeInputs::*field, const Vector3& v) {
    if (record) in.*field = v;
    return record || SameBits(in.*field, v);
  };
  auto num = [&in](float ShapeInputs::*field, float v) {
    if (record) in.*field = v;
    return record || SameBits(in.*field, v);
  };
  switch (static_cast<Collider::Kind>(cs->kind)) {
    case Collider::Kind::Box: {
      auto* b = static_cast<const BoxCollider*>(c);
      return vec(&ShapeInputs::center, b->center()) && vec(&ShapeInputs::size, b->size());
    }
    case Collider::Kind::Sphere: {
      auto* sp = static_cast<const SphereCollider*>(c);
      return vec(&ShapeInputs::center, sp->center()) && num(&ShapeInputs::radius, sp->radius());
    }
    case Collider::Kind::Capsule: {
      auto* cap = static_cast<const CapsuleCollider*>(c);
      if (record) in.direction = cap->direction();
      return vec(&ShapeInputs::center, cap->center()) && num(&ShapeInputs::radius, cap->radius()) &&
             num(&ShapeInputs::height, cap->height()) && (record || in.direction == cap->direction());
    }
    case Collider::Kind::Mesh: {
      auto* mc = static_cast<const MeshCollider*>(c);
      if (record) {
        in.mesh = mc->meshRevision();
        in.convex = mc->convex();
      }
      return record || (in.mesh == mc->meshRevision() && in.convex == mc->convex());
    }
    case Collider::Kind::Wheel:
      break;
  }
  return true;
}

// Whether the collider's fields still ask for the shape it has (or last tried): the inputs read
// as last time, or else the key they make is its key.
inline bool ShapeCurrent(const Physics3DModule& m, ColliderState* cs) {
  return (cs->inputsValid && MatchShapeInputs<false>(cs, cs->inputs)) || m.ShapeKeyCurrent(cs);
}

}  // namespace eng::phys3d
