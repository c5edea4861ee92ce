#pragma once
// Geometry behind the colliders: the map from a collider's space to its body's, a list of Box2D
// shapes checked against Box2D's own preconditions (its asserts are live), and the split of a
// simple polygon into convex pieces.
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <memory>
#include <vector>

#include "engine/core/vector.h"

namespace eng {

// x' = a·x + b·y + tx, y' = c·x + d·y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  b2Vec2 Apply(const Vector2& p) const { return b2Vec2(a * p.x + b * p.y + tx, c * p.x + d * p.y + ty); }
  float scaleX() const;
  float scaleY() const;
  // Turn of the local x axis, radians.
  float angle() const;
  bool NearlyEquals(const float (&m)[6]) const;
  void StoreTo(float (&m)[6]) const;
};

class ShapeList {
 public:
  void Clear();
  int count() const { return static_cast<int>(order_.size()); }
  const b2Shape* shape(int i) const;

  // Each Add returns false (adding nothing) when Box2D would reject the shape.
  bool AddCircle(const b2Vec2& centre, float radius);
  // Any convex outline of up to eight points; `radius` rounds it.
  bool AddConvex(const b2Vec2* points, int count, float radius);
  bool AddEdge(const b2Vec2& a, const b2Vec2& b);
  // Drops points closer than Box2D allows; false when too few remain.
  bool AddChain(const b2Vec2* points, int count, bool loop);

 private:
  enum class Kind { Circle, Polygon, Edge, Chain };
  std::vector<b2CircleShape> circles_;
  std::vector<b2PolygonShape> polygons_;
  std::vector<b2EdgeShape> edges_;
  std::vector<std::unique_ptr<b2ChainShape>> chains_;
  int chainsUsed_ = 0;
  std::vector<std::pair<Kind, int>> order_;
  std::vector<b2Vec2> scratch_;
};

// Whether child `child` of a fixture contains a world point. Edges and chains have no inside, but
// Box2D gives them a skin (b2_polygonRadius) that bodies rest on; points within it count.
bool FixtureContains(b2Fixture* fixture, int child, const b2Vec2& worldPoint);

// Splits a simple polygon (either winding) into convex counter-clockwise pieces of at most
// b2_maxPolygonVertices corners. Returns false for a self-crossing or degenerate outline; the
// pieces are then its convex hull, split likewise (empty when nothing has area).
bool DecomposeConvex(const std::vector<Vector2>& outline, std::vector<std::vector<Vector2>>& pieces);

}  // namespace eng
