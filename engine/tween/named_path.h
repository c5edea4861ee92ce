#pragma once
// Named paths for move tweens: a scene object lists its nodes, and a tween finds the path by
// name. The curve helpers are shared with the tween driver.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"

namespace eng {

class Transform;

class NamedPath : public MonoBehaviour {
  ENG_COMPONENT(NamedPath)
 public:
  std::string pathName;
  std::vector<Handle<Transform>> nodes;

  // World positions of the live nodes, in order (dead node references are skipped).
  std::vector<Vector3> GetPoints() const;

  // The path of that name (any case) among every loaded object, inactive ones included; logs
  // and returns false when there is none.
  static bool Find(std::string_view name, std::vector<Vector3>& points);
};

// Catmull-Rom through the points, with the end points doubled and uniform parameters (each
// segment takes an equal share of t).
class TweenPath {
 public:
  // Control points for `points` (two or more): the first and the last point doubled.
  static void MakeControlPoints(const std::vector<Vector3>& points, std::vector<Vector3>& controls);
  // The point at t in 0..1 (values outside extrapolate along the end segments' curves).
  static Vector3 Interpolate(const std::vector<Vector3>& controls, float t);
  // Approximate length (metres) of the curve, from 20 samples per segment.
  static float Length(const std::vector<Vector3>& controls);
};

}  // namespace eng
