#pragma once
// Physics2D: world settings and queries of the 2D physics layer. Positions are world metres,
// angles degrees. Every query first pushes transforms changed since the last step into the world.
//
// Queries hit triggers and report a collider that contains the origin (point = origin,
// distance 0, normal = −direction); queriesHitTriggers and queriesStartInColliders turn either
// off. An edge or chain contains the points within its skin (0.01 m) of the line, where resting
// bodies sit. Colliders of objects marked for destroy are never reported.
#include <functional>
#include <vector>

#include "engine/core/mathf.h"
#include "engine/core/vector.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/joint2d.h"
#include "engine/physics2d/physics2d_types.h"
#include "engine/physics2d/rigidbody2d.h"

namespace eng {

class Transform;

class Physics2D {
 public:
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr int AllLayers = ~0;

  // m/s². Starts from the project settings (0, −9.81).
  static Vector2 gravity();
  static void SetGravity(const Vector2& metresPerSecondSquared);

  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool on);
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool on);

  // The 32-layer matrix of this world (from the project settings). A change ends touching pairs
  // at the next step, or lets them meet again.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // Closest hit along `direction` (any length; zero gives no hit) within `distance` metres.
  static RaycastHit2D Raycast(const Vector2& origin, const Vector2& direction, float distance = Mathf::Infinity,
                              int layerMask = DefaultRaycastLayers);
  // Every collider hit, nearest first, each once.
  static std::vector<RaycastHit2D> RaycastAll(const Vector2& origin, const Vector2& direction,
                                              float distance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
  // Like RaycastAll into `results` (at most `capacity`); returns how many were written.
  static int RaycastNonAlloc(const Vector2& origin, const Vector2& direction, RaycastHit2D* results, int capacity,
                             float distance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
  // Closest hit on the segment from `start` to `end`.
  static RaycastHit2D Linecast(const Vector2& start, const Vector2& end, int layerMask = DefaultRaycastLayers);

  // A collider containing or touching the shape, or null; the All forms give every one.
  static Collider2D* OverlapPoint(const Vector2& point, int layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapPointAll(const Vector2& point, int layerMask = AllLayers);
  static Collider2D* OverlapCircle(const Vector2& centre, float radius, int layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(const Vector2& centre, float radius, int layerMask = AllLayers);
  // A box of `size` metres turned by `angle` degrees about its centre.
  static Collider2D* OverlapBox(const Vector2& centre, const Vector2& size, float angle, int layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapBoxAll(const Vector2& centre, const Vector2& size, float angle,
                                                int layerMask = AllLayers);
  // The axis-aligned rectangle with corners `a` and `b`.
  static Collider2D* OverlapArea(const Vector2& a, const Vector2& b, int layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapAreaAll(const Vector2& a, const Vector2& b, int layerMask = AllLayers);

  // Pushes changed transforms into the world now (queries do this themselves).
  static void SyncTransforms();

  // Set by the 3D layer: whether a transform has an ancestor holding a non-kinematic 3D body.
  // A kinematic 2D body for which it answers true follows its hierarchy and is not written back.
  // Unset means no.
  static std::function<bool(const Transform*)> followsHierarchy;
};

}  // namespace eng
