// Collider shapes, their placement on bodies, rebuilds, convex splitting and material mixing.
#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/physics2d/internal/shape_geometry.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "physics2d_fixture.h"

namespace p2t {
namespace {

using ColliderTest = Physics2DTest;

// NaN marks a miss, since 0 is a real surface height in some rows; it compares unequal even to
// itself, so tests use std::isnan.
const float kMiss = std::nanf("");

// Height of the first surface straight below (x, 20), or NaN.
float SurfaceAt(float x) {
  // The ray starts at y = 20, so a surface above that height goes unseen.
  RaycastHit2D hit = Physics2D::Raycast(Vector2(x, 20), Vector2(0, -1));
  return hit ? hit.point.y : kMiss;
}

TEST_F(ColliderTest, ShapeSurfaces) {
  struct Row {
    const char* name;
    std::function<void(GameObject*)> build;
    float x;
    float top;  // NaN: the ray from above passes
  };
  auto poly = [](std::vector<Vector2> pts) {
    // Captured by value: the builder runs later, when the list passed to poly is gone.
    return [pts](GameObject* g) { g->AddComponent<PolygonCollider2D>()->SetPoints(pts); };
  };
  auto edge = [](std::vector<Vector2> pts, bool chain) {
    return [pts, chain](GameObject* g) {
      auto* e = g->AddComponent<EdgeCollider2D>();
      e->SetUseChain(chain);
      e->SetPoints(pts);
    };
  };
  auto capsule = [](Vector2 size, CapsuleDirection2D dir) {
    return [size, dir](GameObject* g) {
      auto* c = g->AddComponent<CapsuleCollider2D>();
      c->SetSize(size);
      c->SetDirection(dir);
    };
  };
  const std::vector<Vector2> L = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  // Curved rows follow from the circle equation. Circle side: √(0.5² − 0.3²) = 0.4. Capsule
  // shoulder: the cap has radius 0.25 and its centre at y = 0.75, so 0.75 + √(0.25² − 0.2²) = 0.9.
  // Lying capsule end: its cap centre is at x = 0.75, so √(0.25² − 0.15²) = 0.2.
  const Row rows[] = {
      {"circle centre", [](GameObject* g) { Circle(g, 0.5f); }, 0, 0.5f},
      {"circle side", [](GameObject* g) { Circle(g, 0.5f); }, 0.3f, 0.4f},
      {"circle offset", [](GameObject* g) { Circle(g, 0.5f)->SetOffset(Vector2(1, 0)); }, 1, 0.5f},
      {"box", [](GameObject* g) { Box(g, Vector2(2, 1)); }, 0.9f, 0.5f},
      {"scaled box",
       [](GameObject* g) {
         // Boxes scale per axis: half the width becomes 1, so x = 0.9 is still over the box, and
         // half the height becomes 1.5.
         g->transform()->SetLocalScale(Vector3(2, 3, 1));
         Box(g, Vector2(1, 1));
       },
       0.9f, 1.5f},
      {"scaled circle",
       [](GameObject* g) {
         // A circle stays round and takes the larger factor: 0.5 × 3 = 1.5.
         g->transform()->SetLocalScale(Vector3(2, 3, 1));
         Circle(g, 0.5f);
       },
       0, 1.5f},
      {"turned box",
       [](GameObject* g) {
         g->transform()->SetEulerAngles(Vector3(0, 0, 45));
         Box(g, Vector2(1, 1));
       },
       0, std::sqrt(0.5f)},
      {"capsule middle", capsule(Vector2(0.5f, 2), CapsuleDirection2D::Vertical), 0, 1},
      {"capsule shoulder", capsule(Vector2(0.5f, 2), CapsuleDirection2D::Vertical), 0.2f, 0.9f},
      {"lying capsule", capsule(Vector2(2, 0.5f), CapsuleDirection2D::Horizontal), 0, 0.25f},
      {"lying capsule end", capsule(Vector2(2, 0.5f), CapsuleDirection2D::Horizontal), 0.9f, 0.2f},
      {"polygon arm", poly(L), 0.5f, 2},
      {"polygon notch", poly(L), 1.5f, 1},
      {"clockwise polygon notch", poly({L.rbegin(), L.rend()}), 1.5f, 1},
      {"edge", edge({{-1, 0}, {1, 0}}, false), 0, 0},
      {"floor chain (right to left)", edge({{1, 0}, {0, 0.5f}, {-1, 0}}, true), 0.5f, 0.25f},
      {"ceiling chain: rays see both sides", edge({{-1, 0}, {1, 0}}, true), 0, 0},
      {"loop",
       [](GameObject* g) {
         auto* c = g->AddComponent<ChainCollider2D>();
         c->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
         c->SetLoop(true);
       },
       0.5f, 1},
  };
  float x0 = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Shapes from earlier rows stay in the world, so each row gets its own place 100 units further
    // on.
    x0 += 100;
    GameObject* g = Object(r.name, Vector2(x0, 0));
    r.build(g);
    float top = SurfaceAt(x0 + r.x);
    if (std::isnan(r.top)) {
      EXPECT_TRUE(std::isnan(top)) << top;
    } else {
      EXPECT_NEAR(top, r.top, 2e-3);
    }
    EXPECT_EQ(g->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
  }
}

TEST_F(ColliderTest, EdgesStopBodiesFromBothSidesAndChainsFromOne) {
  Physics2D::SetGravity(Vector2(0, 0));
  struct Row {
    const char* name;
    bool chain;
    std::vector<Vector2> points;
    bool stopsFromAbove, stopsFromBelow;
  };
  // For chains the point order picks the solid side: right to left stops what comes from above,
  // left to right what comes from below.
  const Row rows[] = {
      {"edges", false, {{-1, 0}, {1, 0}}, true, true},
      {"floor chain", true, {{1, 0}, {-1, 0}}, true, false},
      {"ceiling chain", true, {{-1, 0}, {1, 0}}, false, true},
  };
  float x = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    x += 100;
    auto* e = Object(r.name, Vector2(x, 0))->AddComponent<EdgeCollider2D>();
    e->SetUseChain(r.chain);
    e->SetPoints(r.points);
    Rigidbody2D* falling = DynamicBox("FromAbove", Vector2(x, 1), Vector2(0.5f, 0.5f));
    Rigidbody2D* rising = DynamicBox("FromBelow", Vector2(x, -1), Vector2(0.5f, 0.5f));
    falling->SetVelocity(Vector2(0, -3));
    rising->SetVelocity(Vector2(0, 3));
    Frames(50);
    EXPECT_EQ(falling->position().y > 0, r.stopsFromAbove);
    EXPECT_EQ(rising->position().y < 0, r.stopsFromBelow);
  }
}

TEST_F(ColliderTest, ShapesFollowScaleAndPlacementChanges) {
  GameObject* body = Object("Body", Vector2(0, 0));
  Rigidbody2D* rb = Body(body, RigidbodyType2D::Kinematic);
  GameObject* part = Object("Part", Vector2(3, 0), 0, body->transform());
  CircleCollider2D* c = Circle(part, 0.5f);
  EXPECT_EQ(c->attachedRigidbody(), rb);
  EXPECT_NEAR(SurfaceAt(3), 0.5f, 1e-3);
  // No frame runs between these edits and the rays: a query has to see the new scale or position
  // by itself.
  part->transform()->SetLocalScale(Vector3(2, 2, 1));
  EXPECT_NEAR(SurfaceAt(3), 1.0f, 1e-3);
  part->transform()->SetLocalPosition(Vector3(5, 1, 0));
  EXPECT_TRUE(std::isnan(SurfaceAt(3)));
  EXPECT_NEAR(SurfaceAt(5), 2.0f, 1e-3);
  body->transform()->SetLocalScale(Vector3(1, 0.5f, 1));  // the parent's scale squeezes the part too
  // The part sinks to y = 1 × 0.5 and its scale becomes (2, 1); the larger factor still gives
  // radius 0.5 × 2 = 1, so the top is at 1.5.
  EXPECT_NEAR(SurfaceAt(5), 0.5f + 1.0f, 1e-3);
  EXPECT_EQ(c->shapeCount(), 1);
}

// A 2D collider without a 2D body follows its transform however it moves: here a falling 3D body
// above it carries it down by the 3D layer's silent pose writes.
TEST_F(ColliderTest, ABodylessColliderFollowsA3DBodyAboveIt) {
  GameObject* block = Object("Block", Vector2(0, 0));
  block->AddComponent<BoxCollider>()->SetSize(Vector3(1, 1, 1));
  auto* rb = block->AddComponent<Rigidbody>();
  GameObject* top = Object("Top", Vector2(0, 0.5f), 0, block->transform());
  top->AddComponent<BoxCollider2D>()->SetSize(Vector2(1, 0.1f));
  EXPECT_NEAR(SurfaceAt(0), 0.55f, 1e-3);
  Frames(30);
  const float y = rb->transform()->position().y;
  // Proves that the block really fell; otherwise the next check would hold without any following.
  EXPECT_LT(y, -1.0f);
  EXPECT_NEAR(SurfaceAt(0), y + 0.55f, 1e-3) << "the 2D collider stayed behind";
}

TEST_F(ColliderTest, CollidersJoinTheirNearestBody) {
  Physics2D::SetGravity(Vector2(0, 0));
  GameObject* top = Object("Top", Vector2(0, 5));
  Rigidbody2D* outer = Body(top);
  outer->SetUseAutoMass(true);
  GameObject* arm = Object("Arm", Vector2(2, 5), 0, top->transform());
  BoxCollider2D* armBox = Box(arm, Vector2(2, 1));
  GameObject* hand = Object("Hand", Vector2(4, 5), 0, arm->transform());
  Rigidbody2D* inner = Body(hand);
  CircleCollider2D* handBall = Circle(hand, 0.25f);
  EXPECT_EQ(armBox->attachedRigidbody(), outer);
  // The hand's own body is nearer than the one on Top, so its ball adds nothing to the outer mass
  // below.
  EXPECT_EQ(handBall->attachedRigidbody(), inner);
  EXPECT_NEAR(outer->mass(), 2, 1e-5);            // only the arm's 2 m² weigh on it
  EXPECT_NEAR(outer->centerOfMass().x, 2, 1e-5);  // at the arm, two metres out

  // A collider without a body is static until a body appears above it, and again after.
  GameObject* loose = Object("Loose", Vector2(10, 0));
  GameObject* looseChild = Object("LooseChild", Vector2(10, 0), 0, loose->transform());
  BoxCollider2D* looseBox = Box(looseChild, Vector2(1, 1));
  EXPECT_EQ(looseBox->attachedRigidbody(), nullptr);
  Rigidbody2D* late = Body(loose);
  EXPECT_EQ(looseBox->attachedRigidbody(), late);
  Object::Destroy(late);
  // Destroy is deferred, so a frame has to pass before the collider turns static again.
  Frames(1);
  EXPECT_EQ(looseBox->attachedRigidbody(), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint(Vector2(10, 0)), looseBox);

  // Re-parenting moves a collider to the new nearest body.
  looseChild->transform()->SetParent(top->transform());
  EXPECT_EQ(Physics2D::OverlapPoint(Vector2(10, 0)), looseBox);
  EXPECT_EQ(looseBox->attachedRigidbody(), outer);

  // Parts move with their body.
  outer->SetVelocity(Vector2(0, -1));
  Frames(10);
  EXPECT_NEAR(arm->transform()->position().y, 5 - 10 * 0.02f, 1e-4);
  // The hand has a body of its own: it stays put although the parent it hangs under moved.
  EXPECT_NEAR(inner->position().y, 5, 1e-5);
  // The transform hangs under the moved arm, so the inner body's pose must win over the inherited
  // motion.
  EXPECT_NEAR(hand->transform()->position().y, 5, 1e-5);
  EXPECT_EQ(Physics2D::OverlapPoint(Vector2(2, 5 - 10 * 0.02f)), armBox);
}

TEST_F(ColliderTest, DegenerateShapeKeepsItsLastFormAndWarnsOnce) {
  LogCapture log;
  GameObject* g = Object("Wheel", Vector2(0, 0));
  CircleCollider2D* c = Circle(g, 0.5f);
  c->SetRadius(0);
  // A second bad radius directly after the first must not warn again: the count below stays 1.
  c->SetRadius(0.0001f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "degenerate"), 1);
  EXPECT_EQ(c->shapeCount(), 1);
  EXPECT_NEAR(SurfaceAt(0), 0.5f, 1e-3);
  c->SetRadius(1);
  EXPECT_NEAR(SurfaceAt(0), 1.0f, 1e-3);

  // Without an earlier valid form there is nothing to keep.
  GameObject* flat = Object("Flat", Vector2(10, 0));
  // Inactive while it is set up, so the collinear points are what its first build sees.
  flat->SetActive(false);
  auto* p = flat->AddComponent<PolygonCollider2D>();
  p->SetPoints({{0, 0}, {1, 0}, {2, 0}});
  flat->SetActive(true);
  EXPECT_EQ(p->shapeCount(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "no area"), 1);
  Frames(2);
}

// Signed area by the shoelace formula: positive for counterclockwise outlines, negative for
// clockwise. The modulo closes the outline. For the unit square from (0, 0) the cross terms are 0,
// 1, 1, 0, and half their sum is 1.
double Area(const std::vector<Vector2>& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2 &a = p[i], &b = p[(i + 1) % p.size()];
    s += double(a.x) * b.y - double(b.x) * a.y;
  }
  return 0.5 * s;
}

TEST(ConvexSplit, PiecesAreConvexSmallAndCoverTheOutline) {
  std::vector<Vector2> gon;
  for (int i = 0; i < 20; ++i) gon.emplace_back(std::cos(i * 0.314159f) * 3, std::sin(i * 0.314159f) * 3);
  std::vector<Vector2> star;
  // Ten points 36° apart, alternating between radius 3 and 1, give five inward corners.
  for (int i = 0; i < 10; ++i) {
    float r = i % 2 ? 1.0f : 3.0f;
    star.emplace_back(std::cos(i * 0.628318f) * r, std::sin(i * 0.628318f) * r);
  }
  std::vector<Vector2> comb = {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1},
                               {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
  struct Row {
    const char* name;
    std::vector<Vector2> outline;
    // An upper bound, so the splitter may cut differently as long as it uses no more pieces.
    size_t maxPieces;
  };
  const Row rows[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
      {"clockwise L", {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}}, 3},
      {"twenty-gon", gon, 4},
      {"star", star, 8},
      {"comb", comb, 8},
      {"repeated and straight points", {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}}, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    std::vector<std::vector<Vector2>> pieces;
    EXPECT_TRUE(DecomposeConvex(r.outline, pieces));
    EXPECT_LE(pieces.size(), r.maxPieces);
    double total = 0;
    for (const auto& piece : pieces) {
      ASSERT_GE(piece.size(), 3u);
      // Box2D caps the corners of a polygon, so even a convex outline such as the twenty-gon may
      // need cutting.
      EXPECT_LE(piece.size(), static_cast<size_t>(b2_maxPolygonVertices));
      for (size_t i = 0; i < piece.size(); ++i) {
        const Vector2 &a = piece[i], &b = piece[(i + 1) % piece.size()], &c = piece[(i + 2) % piece.size()];
        // Cross product of two successive edges: a right turn makes it negative. The small
        // tolerance admits straight corners and rounding.
        EXPECT_GE((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x), -1e-6) << "corner " << i;
      }
      total += Area(piece);
    }
    // Pieces add up as positive areas even for clockwise input: the L has signed area −3 and its
    // pieces total 3.
    EXPECT_NEAR(total, std::fabs(Area(r.outline)), 1e-4);
  }
  std::vector<std::vector<Vector2>> pieces;
  EXPECT_FALSE(DecomposeConvex({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, pieces));  // a bow tie: its hull instead
  double hull = 0;
  for (const auto& piece : pieces) hull += Area(piece);
  // The two lobes cancel in Area, giving 0 for the outline, but the hull is the full 2 × 2 square.
  EXPECT_NEAR(hull, 4, 1e-4);
  EXPECT_FALSE(DecomposeConvex({{0, 0}, {1, 1}, {2, 2}}, pieces));
  // The bow tie's pieces were still in the vector, so a failed split has to clear its output.
  EXPECT_TRUE(pieces.empty());
}

TEST_F(ColliderTest, FrictionMixesAsGeometricMean) {
  struct Row {
    float box, ground, mixed;
  };
  // Mixed is the square root of the product, e.g. √(0.9 × 0.1) = 0.3.
  const Row rows[] = {{0.4f, 0.4f, 0.4f}, {1, 0.25f, 0.5f}, {0, 1, 0}, {0.9f, 0.1f, 0.3f}};
  float y = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.box) + " on " + std::to_string(r.ground));
    y += 10;
    Ground(y)->GetComponent<Collider2D>()->SetFriction(r.ground);
    Rigidbody2D* box = DynamicBox("Slider", Vector2(0, y + 0.5f));
    box->GetComponent<Collider2D>()->SetFriction(r.box);
    // Friction acts below the centre and would tip a box that can turn.
    box->SetFreezeRotation(true);
    Frames(5);  // settle
    box->SetVelocity(Vector2(6, 0));
    Frames(25);
    // 25 steps last 0.5 s and friction slows the box by mixed × 9.81 per second: for 0.4 that is 6
    // − 1.96 = 4.04.
    EXPECT_NEAR(box->velocity().x, 6 - r.mixed * 9.81f * 0.5f, 0.1f);
  }
}

TEST_F(ColliderTest, BouncinessMixesAsTheLarger) {
  struct Row {
    float ball, ground;
    bool bounces;
  };
  const Row rows[] = {{0.8f, 0, true}, {0, 0.8f, true}, {0, 0, false}};
  float x = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.ball) + " on " + std::to_string(r.ground));
    x += 50;
    GameObject* ground = Object("Floor", Vector2(x, -0.5f));
    Box(ground, Vector2(10, 1))->SetBounciness(r.ground);
    // The ball's underside starts at 2.25 − 0.25 = 2 above the floor's top at y = 0, which is the
    // drop used below.
    GameObject* g = Object("Ball", Vector2(x, 2.25f));
    Rigidbody2D* rb = Body(g);
    Circle(g, 0.25f)->SetBounciness(r.ball);
    float peak = 0;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
      Frames(1);
      if (rb->velocity().y > 0) landed = true;
      // Peaks count once the ball has moved upward; before that the starting height would win.
      if (landed) peak = std::max(peak, rb->position().y - 0.25f);
    }
    // Rebound height is e² times the drop.
    if (r.bounces) {
      EXPECT_NEAR(peak, 0.64f * 2, 0.2f);
    } else {
      EXPECT_LT(peak, 0.05f);
    }
  }
}

TEST_F(ColliderTest, TriggersAreSolidToRaysButNotToBodies) {
  Ground(0)->GetComponent<Collider2D>()->SetIsTrigger(true);
  Rigidbody2D* box = DynamicBox("Faller", Vector2(0, 2));
  EXPECT_NEAR(SurfaceAt(5), 0, 1e-4);
  Frames(50);
  EXPECT_LT(box->position().y, -1);
  Physics2D::SetQueriesHitTriggers(false);
  EXPECT_TRUE(std::isnan(SurfaceAt(5)));
}

}  // namespace
}  // namespace p2t
