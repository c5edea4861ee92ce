#pragma once
// Queries and settings of the 3D world. Before each query, transforms changed by code are pushed
// into the world. Queries hit triggers; a collider that contains the ray's origin is not
// reported (rays start outside it or see nothing of it). Layer masks have bit n for layer n; the
// default mask leaves out layer 2 ("Ignore Raycast"). Distances are metres; an infinite
// distance is cut at 10 km.
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/mathf.h"
#include "engine/core/vector.h"
#include "engine/physics3d/physics3d_types.h"

namespace eng {

class Collider;

class Physics {
 public:
  static constexpr int32_t IgnoreRaycastLayer = 1 << 2;
  static constexpr int32_t DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int32_t AllLayers = -1;

  // The nearest hit along `direction` (normalised here; a zero direction hits nothing).
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      int32_t layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                      int32_t layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, int32_t layerMask = DefaultRaycastLayers);
  // One hit per collider, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                            int32_t layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Mathf::Infinity,
                                            int32_t layerMask = DefaultRaycastLayers);
  // Colliders overlapping or inside the sphere, in the order the world holds them.
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                              int32_t layerMask = DefaultRaycastLayers);

  // Layers 0..31. A change ends the touching pairs it forbids (they get exit events) and lets
  // the pairs it allows meet from the next step.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // m/s², applied to every body with useGravity.
  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  // Solver iterations of the world's step.
  static int defaultSolverIterations();
  // Steps a pair may stay apart before its contact counts as ended (0: exit at once).
  static int contactExitGraceSteps();
  static void SetContactExitGraceSteps(int steps);
};

}  // namespace eng
