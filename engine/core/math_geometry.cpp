/*
 * Tests a ray against an axis-aligned box by narrowing the stretch of the ray that lies inside the
 * x, y and z slabs in turn.
 */
#include <cmath>
#include <utility>

#include "engine/core/geometry.h"

namespace eng {

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
  Vector3 mn = min(), mx = max();
  double tmin = -INFINITY, tmax = INFINITY;
  for (int i = 0; i < 3; ++i) {
    double o = ray.origin[i], d = ray.direction[i], lo = mn[i], hi = mx[i];
    if (d == 0.0) {
      if (o < lo || o > hi) return false;  // parallel to this slab and outside it
      continue;
    }
    double t0 = (lo - o) / d, t1 = (hi - o) / d;
    // A negative direction meets the upper face first, so entry and exit trade places.
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > tmin) tmin = t0;
    if (t1 < tmax) tmax = t1;
    if (tmin > tmax) return false;
  }
  // The box lies wholly behind the origin.
  if (tmax < 0.0) return false;
  // An origin inside the box gives 0. The distance counts in lengths of the direction vector: from
  // x = -3 with direction 1, a box over -1..1 gives 2, with direction 2 it gives 1.
  if (distance) *distance = static_cast<float>(tmin > 0.0 ? tmin : 0.0);
  return true;
}

}  // namespace eng
