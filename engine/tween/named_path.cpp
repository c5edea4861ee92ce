/*
 * Finds a scene path by name and evaluates smooth curves through points. Find copies a path's node
 * positions; MakeControlPoints then pads the points, and Interpolate and Length work on that
 * padded list, not on the raw points. Points are read at the call, so nodes that move later do not
 * bend a curve already built.
 */
#include "engine/tween/named_path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_args.h"

namespace eng {

ENG_CLASS_NAMED(NamedPath, "NamedPath", MonoBehaviour)
ENG_FIELD(pathName)
ENG_FIELD(nodes)
ENG_END()

std::vector<Vector3> NamedPath::GetPoints() const {
  std::vector<Vector3> out;
  out.reserve(nodes.size());
  for (const auto& n : nodes)
    if (Transform* t = n.Get()) out.push_back(t->position());
  return out;
}

// `points` is replaced only on success. The first match wins when two paths share a name.
bool NamedPath::Find(std::string_view name, std::vector<Vector3>& points) {
  NamedPath* found = nullptr;
  auto look = [&](GameObject* g) {
    // The walk visits the remaining objects anyway, so this test keeps the first match.
    if (found) return;
    for (NamedPath* p : g->GetComponents<NamedPath>())
      if (!p->IsPendingDestroy() && Hash::KeyEquals(p->pathName, name)) {
        found = p;
        return;
      }
  };
  // Active holders first, in scene order; a path kept on an inactive object still counts.
  Runtime::Get().ForEachActive(look);
  if (!found) Runtime::Get().ForEachObject(look);
  if (!found) {
    Log::Warning("tween path \"" + std::string(name) + "\" not found");
    return false;
  }
  points = found->GetPoints();
  return true;
}

void TweenPath::MakeControlPoints(const std::vector<Vector3>& points, std::vector<Vector3>& controls) {
  // A segment needs a neighbour on both sides; doubling the ends supplies them, so n points give n
  // + 2 controls and n - 1 segments.
  controls.clear();
  if (points.empty()) return;
  controls.reserve(points.size() + 2);
  controls.push_back(points.front());
  controls.insert(controls.end(), points.begin(), points.end());
  controls.push_back(points.back());
}

Vector3 TweenPath::Interpolate(const std::vector<Vector3>& c, float t) {
  if (c.empty()) return Vector3();
  if (c.size() < 4) return c.back();
  const int sections = static_cast<int>(c.size()) - 3;
  // Three points make five controls and two segments: t = 0.75 gives segment 1 with u = 0.5. At t
  // = 1 the floor is 2, clamped to 1, and u = 1 lands on the last point.
  int current = static_cast<int>(std::floor(t * static_cast<float>(sections)));
  current = std::clamp(current, 0, sections - 1);
  const float u = t * static_cast<float>(sections) - static_cast<float>(current);
  const Vector3& a = c[current];
  const Vector3& b = c[current + 1];
  const Vector3& cc = c[current + 2];
  const Vector3& d = c[current + 3];
  // At u = 0 this reduces to `b` and at u = 1 to `cc`, so the curve passes through the given
  // points.
  return 0.5f * ((-1.0f * a + 3.0f * b - 3.0f * cc + d) * (u * u * u) +
                 (2.0f * a - 5.0f * b + 4.0f * cc - d) * (u * u) + (-1.0f * a + cc) * u + 2.0f * b);
}

float TweenPath::Length(const std::vector<Vector3>& c) {
  if (c.size() < 4) return 0.0f;
  // Sums straight chords, so the result is at most the true curve length.
  const int samples = 20 * (static_cast<int>(c.size()) - 3);
  float length = 0;
  Vector3 previous = Interpolate(c, 0.0f);
  for (int i = 1; i <= samples; ++i) {
    Vector3 p = Interpolate(c, static_cast<float>(i) / static_cast<float>(samples));
    length += Vector3::Distance(previous, p);
    previous = p;
  }
  return length;
}

}  // namespace eng
