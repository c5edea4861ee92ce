#pragma once
// Small pose and vector helpers shared by the 3D module's files.
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics3d/internal/physics3d_module.h"

namespace eng::phys3d {

// Relative poses closer than this are the same (metres, and quaternion components).
inline constexpr float kPoseEpsilon = 1e-5f;

inline Vector3 Abs(const Vector3& v) { return Vector3(std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)); }

inline bool SamePose(const btTransform& a, const btTransform& b) {
  if ((a.getOrigin() - b.getOrigin()).length2() > kPoseEpsilon * kPoseEpsilon) return false;
  btQuaternion qa = a.getRotation(), qb = b.getRotation();
  return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < kPoseEpsilon;
}

// A simulated component's transform, read inline (its object never changes while it takes part).
inline Transform* TransformOf(const Component* c) { return c->gameObject()->transform(); }

inline btTransform ObjectWorldPose(const Transform* t) { return Pose(t->position(), t->rotation()); }

inline int Depth(const Transform* t) {
  int depth = 0;
  for (const Transform* p = t->parent(); p; p = p->parent()) ++depth;
  return depth;
}

}  // namespace eng::phys3d
