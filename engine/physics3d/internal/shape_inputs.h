#pragma once
// A collider's shape inputs (see ShapeInputs): compare them with the ones last recorded.
#include "engine/physics3d/collider.h"
#include "engine/physics3d/internal/physics3d_module.h"
#include "engine/physics3d/internal/same_bits.h"

namespace eng::phys3d {

// The collider's shape fields as they read now (those its kind does not have stay at zero).
[[gnu::always_inline]] inline ShapeInputs ReadShapeInputs(const ColliderState* cs) {
  ShapeInputs in;
  const Collider* c = cs->collider;
  switch (static_cast<Collider::Kind>(cs->kind)) {
    case Collider::Kind::Box: {
      auto* b = static_cast<const BoxCollider*>(c);
      in.center = b->center();
      in.size = b->size();
      break;
    }
    case Collider::Kind::Sphere: {
      auto* sp = static_cast<const SphereCollider*>(c);
      in.center = sp->center();
      in.radius = sp->radius();
      break;
    }
    case Collider::Kind::Capsule: {
      auto* cap = static_cast<const CapsuleCollider*>(c);
      in.center = cap->center();
      in.radius = cap->radius();
      in.height = cap->height();
      in.direction = cap->direction();
      break;
    }
    case Collider::Kind::Mesh: {
      auto* mc = static_cast<const MeshCollider*>(c);
      in.mesh = mc->meshRevision();
      in.convex = mc->convex();
      break;
    }
    case Collider::Kind::Wheel:
      break;
  }
  return in;
}

// Whether the collider's shape fields read, bit for bit, as when its inputs were recorded. Its
// scale and body are not compared: whatever changes them drops the recorded inputs. The fields
// its kind does not have are zero on both sides, so only the kind's own are read.
[[gnu::always_inline]] inline bool SameShapeInputs(const ColliderState* cs) {
  const ShapeInputs& a = cs->inputs;
  const Collider* c = cs->collider;
  switch (static_cast<Collider::Kind>(cs->kind)) {
    case Collider::Kind::Box: {
      auto* b = static_cast<const BoxCollider*>(c);
      return SameBits(a.center, b->center()) && SameBits(a.size, b->size());
    }
    case Collider::Kind::Sphere: {
      auto* sp = static_cast<const SphereCollider*>(c);
      return SameBits(a.center, sp->center()) && SameBits(a.radius, sp->radius());
    }
    case Collider::Kind::Capsule: {
      auto* cap = static_cast<const CapsuleCollider*>(c);
      return SameBits(a.center, cap->center()) && SameBits(a.radius, cap->radius()) &&
             SameBits(a.height, cap->height()) && a.direction == cap->direction();
    }
    case Collider::Kind::Mesh: {
      auto* mc = static_cast<const MeshCollider*>(c);
      return a.mesh == mc->meshRevision() && a.convex == mc->convex();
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
