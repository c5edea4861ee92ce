/*
 * Turns outlines and primitives into shapes that Box2D accepts, refusing input that would trip its
 * asserts. ShapeList checks each circle, polygon, edge or chain, stores it by kind and records the
 * order of adding, which is how shape() finds it again. DecomposeConvex splits an outline by
 * cleaning it, clipping ears and merging the triangles into convex pieces small enough for
 * AddConvex; an outline that cannot be split falls back to its convex hull. The outline helpers
 * take counter-clockwise points, compute in double and share one area tolerance. Affine2 offers
 * scale, angle and a tolerant comparison against stored values.
 */
#include "engine/physics2d/internal/shape_geometry.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Box2D welds polygon points closer than half a linear slop; chains assert on a full slop.
constexpr float kWeldSq = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
// The one percent over the slop keeps a kept segment strictly longer than the assert's limit
// despite rounding.
constexpr float kChainMinSq = (1.01f * b2_linearSlop) * (1.01f * b2_linearSlop);
// Box2D asserts a polygon area above b2_epsilon (m²) when it builds and when it weighs one.
constexpr float kMinPolygonArea = 100.0f * b2_epsilon;

// The hull exactly as b2PolygonShape::Set computes it, so that a hull accepted here is one Box2D
// accepts. Returns the number of hull points written to `out` (0 when degenerate).
int BoxHull(const b2Vec2* in, int n, b2Vec2* out) {
  // Fixed size, so n must not exceed b2_maxPolygonVertices; AddConvex checks that before calling.
  b2Vec2 ps[b2_maxPolygonVertices];
  int count = 0;
  for (int i = 0; i < n; ++i) {
    if (!in[i].IsValid()) return 0;
    bool unique = true;
    for (int j = 0; j < count; ++j)
      if (b2DistanceSquared(in[i], ps[j]) < kWeldSq) {
        unique = false;
        break;
      }
    if (unique) ps[count++] = in[i];
  }
  if (count < 3) return 0;
  // The walk starts at the rightmost point, the lowest one on a tie, because that point is surely
  // a hull corner.
  int i0 = 0;
  float x0 = ps[0].x;
  for (int i = 1; i < count; ++i) {
    float x = ps[i].x;
    if (x > x0 || (x == x0 && ps[i].y < ps[i0].y)) {
      i0 = i;
      x0 = x;
    }
  }
  int hull[b2_maxPolygonVertices];
  int m = 0;
  int ih = i0;
  for (;;) {
    // Rounding could keep the walk from returning to i0; this ends it before hull overflows. A
    // full hull still passes, since the loop breaks right after its last corner.
    if (m >= b2_maxPolygonVertices) return 0;
    hull[m] = ih;
    int ie = 0;
    for (int j = 1; j < count; ++j) {
      if (ie == ih) {
        ie = j;
        continue;
      }
      b2Vec2 r = ps[ie] - ps[hull[m]];
      b2Vec2 v = ps[j] - ps[hull[m]];
      float c = b2Cross(r, v);
      // A negative cross product means j lies clockwise of the candidate, so the walk takes the
      // outermost point and goes round counter-clockwise. On a tie the farther point wins, which
      // drops points in the middle of a straight side.
      if (c < 0.0f) ie = j;
      if (c == 0.0f && v.LengthSquared() > r.LengthSquared()) ie = j;
    }
    ++m;
    ih = ie;
    if (ie == i0) break;
  }
  // Points on one line give a walk out and back, so m is 2 here.
  if (m < 3) return 0;
  for (int i = 0; i < m; ++i) out[i] = ps[hull[i]];
  for (int i = 0; i < m; ++i) {
    b2Vec2 e = out[(i + 1) % m] - out[i];
    if (e.LengthSquared() <= b2_epsilon * b2_epsilon) return 0;
  }
  // Area as b2PolygonShape computes it (fan from the first point).
  float area = 0;
  for (int i = 1; i + 1 < m; ++i) area += 0.5f * b2Cross(out[i] - out[0], out[i + 1] - out[0]);
  return area > kMinPolygonArea ? m : 0;
}

// Twice the signed area of triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1) gives
// 1. Widening before subtracting keeps the differences free of float rounding.
double Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Positive for counter-clockwise outlines. The unit square from (0,0) sums 0 + 1 + 1 + 0 and
// returns 1.
double SignedArea(const std::vector<Vector2>& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % p.size()];
    s += double(a.x) * b.y - double(b.x) * a.y;
  }
  return 0.5 * s;
}

bool IsConvex(const std::vector<Vector2>& pts, const std::vector<int>& poly, double eps) {
  size_t n = poly.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(pts[poly[i]], pts[poly[(i + 1) % n]], pts[poly[(i + 2) % n]]) < -eps) return false;
  return true;
}

// Andrew's monotone chain, counter-clockwise, collinear points dropped.
std::vector<Vector2> ConvexHull(std::vector<Vector2> p) {
  std::sort(p.begin(), p.end(),
            [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Also keeps p.size() - 1 below from wrapping on an empty list.
  if (p.size() < 3) return p;
  std::vector<Vector2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  // t stops the upper chain from popping points of the finished lower one.
  for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
    h[k++] = p[i - 1];
  }
  // The upper chain ends on the starting point again, so the last entry is a duplicate.
  h.resize(k - 1);
  return h;
}

// Ear clipping followed by merging neighbours while they stay convex and small enough.
bool Triangulate(const std::vector<Vector2>& pts, double eps, std::vector<std::vector<int>>& polys) {
  std::vector<int> idx(pts.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  polys.clear();
  while (idx.size() > 3) {
    size_t n = idx.size();
    bool clipped = false;
    for (size_t i = 0; i < n && !clipped; ++i) {
      int ip = idx[(i + n - 1) % n], ic = idx[i], in = idx[(i + 1) % n];
      const Vector2 &a = pts[ip], &b = pts[ic], &c = pts[in];
      if (Cross(a, b, c) <= eps) continue;  // reflex or flat corner
      bool blocked = false;
      for (size_t j = 0; j < n && !blocked; ++j) {
        int k = idx[j];
        if (k == ip || k == ic || k == in) continue;
        const Vector2& p = pts[k];
        // A point that coincides with an ear corner does not block it, so outlines touching
        // themselves at a vertex can still be clipped.
        if ((p.x == a.x && p.y == a.y) || (p.x == b.x && p.y == b.y) || (p.x == c.x && p.y == c.y)) continue;
        // Points on the ear's border, within eps, block it as well.
        blocked = Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
      }
      if (blocked) continue;
      polys.push_back({ip, ic, in});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
    }
    // No corner could be clipped, as can happen when the outline crosses itself; the caller then
    // gives up on this outline.
    if (!clipped) return false;
  }
  // A flat last triangle is dropped without failing the whole split.
  if (Cross(pts[idx[0]], pts[idx[1]], pts[idx[2]]) > eps) polys.push_back(idx);
  return true;
}

void MergeConvex(const std::vector<Vector2>& pts, double eps, std::vector<std::vector<int>>& polys) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t p = 0; p < polys.size() && !merged; ++p) {
      for (size_t q = p + 1; q < polys.size() && !merged; ++q) {
        const std::vector<int>& P = polys[p];
        const std::vector<int>& Q = polys[q];
        // The two shared corners count once: two triangles make 3 + 3 - 2 = 4 points.
        if (P.size() + Q.size() - 2 > static_cast<size_t>(b2_maxPolygonVertices)) continue;
        for (size_t i = 0; i < P.size() && !merged; ++i) {
          int u = P[i], v = P[(i + 1) % P.size()];
          for (size_t j = 0; j < Q.size(); ++j) {
            // Both polygons wind the same way, so a shared edge runs u to v in P and v to u in Q.
            // The unit square's triangles {3,0,1} and {1,2,3} share 1-3 and join as {3,0,1,2}.
            if (Q[j] != v || Q[(j + 1) % Q.size()] != u) continue;
            std::vector<int> m;
            for (size_t k = 0; k < P.size(); ++k) m.push_back(P[(i + 1 + k) % P.size()]);  // v .. u
            for (size_t k = 2; k < Q.size(); ++k) m.push_back(Q[(j + k) % Q.size()]);      // after u .. before v
            if (IsConvex(pts, m, eps)) {
              polys[p] = std::move(m);
              // q is above p, so p keeps its index. Setting merged ends the loops before Q, now
              // removed or shifted, is read again, and the search restarts.
              polys.erase(polys.begin() + static_cast<long>(q));
              merged = true;
            }
            break;
          }
        }
      }
    }
  }
}

bool Split(const std::vector<Vector2>& pts, double eps, std::vector<std::vector<Vector2>>& pieces) {
  std::vector<std::vector<int>> polys;
  if (!Triangulate(pts, eps, polys)) return false;
  MergeConvex(pts, eps, polys);
  for (auto& poly : polys) {
    std::vector<Vector2> piece;
    for (int i : poly) piece.push_back(pts[i]);
    pieces.push_back(std::move(piece));
  }
  return !pieces.empty();
}

}  // namespace

// The length of the x axis after the transform. It is never negative, so a mirrored axis does not
// show here.
float Affine2::scaleX() const { return std::sqrt(a * a + c * c); }
float Affine2::scaleY() const { return std::sqrt(b * b + d * d); }
float Affine2::angle() const { return std::atan2(c, a); }

bool Affine2::NearlyEquals(const float (&m)[6]) const {
  const float v[6] = {a, b, c, d, tx, ty};
  for (int i = 0; i < 6; ++i) {
    float tol = 1e-5f * std::max(1.0f, std::fabs(v[i]));
    // Written as a negated comparison so that NaN counts as different. The tolerance is absolute
    // up to 1 and relative above: 200 allows 0.002.
    if (!(std::fabs(v[i] - m[i]) <= tol)) return false;
  }
  return true;
}

void Affine2::StoreTo(float (&m)[6]) const {
  m[0] = a;
  m[1] = b;
  m[2] = c;
  m[3] = d;
  m[4] = tx;
  m[5] = ty;
}

void ShapeList::Clear() {
  circles_.clear();
  polygons_.clear();
  edges_.clear();
  // The chain shapes stay allocated and AddChain refills them from the first.
  chainsUsed_ = 0;
  order_.clear();
}

// i counts shapes in the order they were added, across kinds, and must be in range. The pointer
// refers to the list's own storage, so do not keep it past Clear.
const b2Shape* ShapeList::shape(int i) const {
  auto [kind, index] = order_[static_cast<size_t>(i)];
  switch (kind) {
    case Kind::Circle:
      return &circles_[index];
    case Kind::Polygon:
      return &polygons_[index];
    case Kind::Edge:
      return &edges_[index];
    case Kind::Chain:
      return chains_[index].get();
  }
  return nullptr;
}

bool ShapeList::AddCircle(const b2Vec2& centre, float radius) {
  if (!centre.IsValid() || !std::isfinite(radius) || radius < 0.5f * b2_linearSlop) return false;
  b2CircleShape s;
  s.m_p = centre;
  s.m_radius = radius;
  circles_.push_back(s);
  order_.emplace_back(Kind::Circle, static_cast<int>(circles_.size()) - 1);
  return true;
}

bool ShapeList::AddConvex(const b2Vec2* points, int count, float radius) {
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  b2Vec2 hull[b2_maxPolygonVertices];
  // The points may come in any order; a concave set becomes its hull.
  int m = BoxHull(points, count, hull);
  if (m == 0) return false;
  b2PolygonShape s;
  s.Set(hull, m);
  // The radius rounds the polygon on top of Box2D's own skin; a negative or non-finite value adds
  // nothing.
  s.m_radius = b2_polygonRadius + std::max(0.0f, std::isfinite(radius) ? radius : 0.0f);
  polygons_.push_back(s);
  order_.emplace_back(Kind::Polygon, static_cast<int>(polygons_.size()) - 1);
  return true;
}

bool ShapeList::AddEdge(const b2Vec2& a, const b2Vec2& b) {
  if (!a.IsValid() || !b.IsValid() || b2DistanceSquared(a, b) < kChainMinSq) return false;
  b2EdgeShape s;
  s.SetTwoSided(a, b);
  edges_.push_back(s);
  order_.emplace_back(Kind::Edge, static_cast<int>(edges_.size()) - 1);
  return true;
}

bool ShapeList::AddChain(const b2Vec2* points, int count, bool loop) {
  scratch_.clear();
  for (int i = 0; i < count; ++i) {
    if (!points[i].IsValid()) return false;
    // Compares with the last kept point, not the previous input, so a run of tiny steps still
    // yields a point once it has gone far enough.
    if (!scratch_.empty() && b2DistanceSquared(scratch_.back(), points[i]) < kChainMinSq) continue;
    scratch_.push_back(points[i]);
  }
  // The closing segment must meet the minimum length too; the first point stays and the tail gives
  // way.
  if (loop)
    while (scratch_.size() > 1 && b2DistanceSquared(scratch_.back(), scratch_.front()) < kChainMinSq)
      scratch_.pop_back();
  int n = static_cast<int>(scratch_.size());
  if (n < (loop ? 3 : 2)) return false;
  if (chainsUsed_ == static_cast<int>(chains_.size())) chains_.push_back(std::make_unique<b2ChainShape>());
  b2ChainShape& s = *chains_[chainsUsed_];
  // A reused chain still owns its old vertices, and Box2D asserts that a chain is empty before it
  // is created.
  s.Clear();
  if (loop) {
    s.CreateLoop(scratch_.data(), n);
  } else {
    // Ghost points continue the end segments straight on.
    b2Vec2 prev = 2.0f * scratch_[0] - scratch_[1];
    b2Vec2 next = 2.0f * scratch_[n - 1] - scratch_[n - 2];
    s.CreateChain(scratch_.data(), n, prev, next);
  }
  order_.emplace_back(Kind::Chain, chainsUsed_++);
  return true;
}

// Box2D's TestPoint is always false for edges and chains, so for those a point counts as inside
// when it lies within the shape's radius of the segment. child picks the segment of a chain.
bool FixtureContains(b2Fixture* f, int child, const b2Vec2& p) {
  if (f->TestPoint(p)) return true;
  const b2Shape* s = f->GetShape();
  b2EdgeShape edge;
  if (s->GetType() == b2Shape::e_chain)
    static_cast<const b2ChainShape*>(s)->GetChildEdge(&edge, child);
  else if (s->GetType() == b2Shape::e_edge)
    edge = *static_cast<const b2EdgeShape*>(s);
  else
    return false;
  b2Vec2 q = b2MulT(f->GetBody()->GetTransform(), p);
  b2Vec2 e = edge.m_vertex2 - edge.m_vertex1;
  float len2 = b2Dot(e, e);
  // Clamping keeps the nearest point on the segment: for (0,0) to (2,0) and q = (3,0), t is 6 / 4,
  // cut to 1, giving (2,0).
  float t = len2 > 0 ? b2Clamp(b2Dot(q - edge.m_vertex1, e) / len2, 0.0f, 1.0f) : 0.0f;
  return b2DistanceSquared(q, edge.m_vertex1 + t * e) <= edge.m_radius * edge.m_radius;
}

// Returns true only when the outline itself was split. On false, pieces may still hold the split
// hull, or be empty for non-finite, too short or flat input, so callers need to look at both.
bool DecomposeConvex(const std::vector<Vector2>& outline, std::vector<std::vector<Vector2>>& pieces) {
  pieces.clear();
  std::vector<Vector2> pts;
  for (const Vector2& p : outline) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (!pts.empty() && pts.back().x == p.x && pts.back().y == p.y) continue;
    pts.push_back(p);
  }
  while (pts.size() > 1 && pts.back().x == pts.front().x && pts.back().y == pts.front().y) pts.pop_back();
  if (pts.size() < 3) return false;

  float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (const Vector2& p : pts) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  double extent = std::max(double(maxX) - minX, double(maxY) - minY);
  // Cross and SignedArea scale with length squared, and so does eps: an extent of 10 gives 1e-7.
  double eps = 1e-9 * extent * extent;

  // Drop points on a straight line between their neighbours; they only make slivers.
  for (bool again = true; again && pts.size() > 3;) {
    again = false;
    for (size_t i = 0; i < pts.size() && pts.size() > 3; ++i) {
      size_t n = pts.size();
      if (std::fabs(Cross(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) <= eps) {
        pts.erase(pts.begin() + static_cast<long>(i));
        // Removing a point changes its neighbours' corners, so another pass follows until none is
        // flat or three remain.
        again = true;
      }
    }
  }
  double area = SignedArea(pts);
  if (std::fabs(area) > eps) {
    // Triangulate takes only left turns as ears, so a clockwise outline is reversed first.
    if (area < 0) std::reverse(pts.begin(), pts.end());
    if (Split(pts, eps, pieces)) return true;
    pieces.clear();
  }
  // The bow-tie (0,0), (1,1), (1,0), (0,1) has signed area 0 and lands here; its hull is the unit
  // square. The hull goes through Split as well because it may have more corners than one polygon
  // can hold.
  std::vector<Vector2> hull = ConvexHull(pts);
  if (hull.size() >= 3 && std::fabs(SignedArea(hull)) > eps) Split(hull, eps, pieces);
  return false;
}

}  // namespace eng
