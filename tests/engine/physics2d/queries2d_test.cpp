// Ray and overlap queries: masks, triggers, start-inside rays, ordering, and the push of moved
// transforms before each query.
#include <algorithm>
#include <cmath>
#include <functional>

#include "physics2d_fixture.h"

namespace p2t {
namespace {

// Puts ray and overlap queries to a small fixed scene and checks which colliders come back. SetUp
// gives each test a ground and three boxes at x = 0, 5 and -5: a plain one, one on layer 2 and a
// trigger, so the x of a query picks the case. Name turns a hit or a miss into a string to
// compare. Some tests then add colliders or move the crate and query again without running a
// frame.
class QueryTest : public Physics2DTest {
 protected:
  void SetUp() override {
    Physics2DTest::SetUp();
    Ground(0);                                           // top at 0
    Box(Object("Crate", Vector2(0, 1)), Vector2(1, 1));  // 0.5 .. 1.5
    Box(Object("Hidden", Vector2(5, 1)), Vector2(1, 1))->gameObject()->SetLayer(2);
    Box(Object("Sensor", Vector2(-5, 1)), Vector2(1, 1))->SetIsTrigger(true);
  }
  static std::string Name(const RaycastHit2D& h) { return h ? h.collider->gameObject()->name : "none"; }
};

TEST_F(QueryTest, Raycasts) {
  struct Row {
    const char* name;
    Vector2 origin, direction;
    float distance;
    int mask;
    bool hitTriggers, startInside;
    const char* expected;
    float hitDistance;
    Vector2 point, normal;
  };
  const float inf = Mathf::Infinity;
  const int all = Physics2D::AllLayers, dflt = Physics2D::DefaultRaycastLayers;
  // Distances are in world units whatever the length of the direction: from y = 5 with direction
  // (0, -3) the crate's top at 1.5 is 3.5 away, not 3.5 / 3. A ray that starts inside a collider
  // expects distance 0, its own origin as the point and the reversed direction as the normal. The
  // mask ~1 clears bit 0, which drops the ground along with the crate.
  const Row rows[] = {
      {"down onto the crate", {0, 5}, {0, -3}, inf, dflt, true, true, "Crate", 3.5f, {0, 1.5f}, {0, 1}},
      {"too short", {0, 5}, {0, -1}, 3, dflt, true, true, "none", 0, {}, {}},
      {"skips Ignore Raycast", {5, 5}, {0, -1}, inf, dflt, true, true, "Ground", 5, {5, 0}, {0, 1}},
      {"all layers", {5, 5}, {0, -1}, inf, all, true, true, "Hidden", 3.5f, {5, 1.5f}, {0, 1}},
      {"mask without the crate's layer", {0, 5}, {0, -1}, inf, ~1, true, true, "none", 0, {}, {}},
      {"trigger", {-5, 5}, {0, -1}, inf, dflt, true, true, "Sensor", 3.5f, {-5, 1.5f}, {0, 1}},
      {"triggers off", {-5, 5}, {0, -1}, inf, dflt, false, true, "Ground", 5, {-5, 0}, {0, 1}},
      {"starts inside", {0, 1}, {1, 0}, inf, dflt, true, true, "Crate", 0, {0, 1}, {-1, 0}},
      {"starts inside, option off", {0, 1}, {0, -1}, inf, dflt, true, false, "Ground", 1, {0, 0}, {0, 1}},
      {"starts inside the ground", {2, -0.5f}, {0, 1}, 0.1f, dflt, true, true, "Ground", 0, {2, -0.5f}, {0, -1}},
      {"sideways into the crate", {-2, 1}, {1, 0}, inf, dflt, true, true, "Crate", 1.5f, {-0.5f, 1}, {-1, 0}},
      {"zero direction", {0, 5}, {0, 0}, inf, all, true, true, "none", 0, {}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Both options are set for each row, so no row depends on what the one before it left behind.
    Physics2D::SetQueriesHitTriggers(r.hitTriggers);
    Physics2D::SetQueriesStartInColliders(r.startInside);
    RaycastHit2D h = Physics2D::Raycast(r.origin, r.direction, r.distance, r.mask);
    ASSERT_EQ(Name(h), r.expected);
    // A miss has no collider, and the last check of the loop reads through it.
    if (!h) continue;
    EXPECT_NEAR(h.distance, r.hitDistance, 1e-4);
    EXPECT_NEAR(h.point.x, r.point.x, 1e-4);
    EXPECT_NEAR(h.point.y, r.point.y, 1e-4);
    EXPECT_NEAR(h.normal.x, r.normal.x, 1e-4);
    EXPECT_NEAR(h.normal.y, r.normal.y, 1e-4);
    // The fraction is the distance over the ray's length, so it is checked for finite lengths; the
    // ray of 0.1 that starts in the ground expects 0 / 0.1 = 0.
    if (std::isfinite(r.distance)) {
      EXPECT_NEAR(h.fraction, r.hitDistance / r.distance, 1e-4);
    }
    EXPECT_EQ(h.transform, h.collider->transform());
  }
}

TEST_F(QueryTest, RaycastAllIsNearestFirstAndOncePerCollider) {
  auto* poly = Object("Comb", Vector2(0, 3))->AddComponent<PolygonCollider2D>();
  // The outline is concave, with a notch between x = -0.5 and 0.5 whose floor is at local y 0.5,
  // or 3.5 in the world. It takes several convex shapes to fill it, which gives the
  // once-per-collider rule something to act on.
  poly->SetPoints({{-1, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 0.5f}, {-0.5f, 0.5f}, {-0.5f, 1}, {-1, 1}});
  ASSERT_GT(poly->shapeCount(), 1);
  std::vector<RaycastHit2D> hits =
      Physics2D::RaycastAll(Vector2(0.25f, 10), Vector2(0, -1), Mathf::Infinity, Physics2D::AllLayers);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(Name(hits[0]), "Comb");
  EXPECT_NEAR(hits[0].distance, 6.5f, 1e-4);  // the bottom of the notch
  EXPECT_EQ(Name(hits[1]), "Crate");
  EXPECT_EQ(Name(hits[2]), "Ground");
  RaycastHit2D two[2];
  // With room for two hits the buffer keeps the nearest two, and the ground is left out.
  EXPECT_EQ(Physics2D::RaycastNonAlloc(Vector2(0.25f, 10), Vector2(0, -1), two, 2), 2);
  EXPECT_EQ(Name(two[1]), "Crate");
  // A start-inside hit comes first, at distance 0.
  hits = Physics2D::RaycastAll(Vector2(0, 1), Vector2(0, -1));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(Name(hits[0]), "Crate");
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(Name(hits[1]), "Ground");
}

TEST_F(QueryTest, Overlaps) {
  auto names = [](const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (Collider2D* c : cs) out.push_back(c->gameObject()->name);
    // Sorting makes the comparisons independent of the order in which a query reports its
    // colliders.
    std::sort(out.begin(), out.end());
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0, 1))->gameObject()->name, "Crate");
  EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0, 3)), nullptr);
  // The point lies exactly on the crate's bottom edge, y = 0.5, and counts as inside.
  EXPECT_EQ(names(Physics2D::OverlapPointAll(Vector2(0.2f, 0.5f))), (Names{"Crate"}));
  // The circle spans y = -0.05 to 0.55, just enough to reach the ground's top at 0 and the crate's
  // bottom at 0.5.
  EXPECT_EQ(names(Physics2D::OverlapCircleAll(Vector2(0, 0.25f), 0.3f)), (Names{"Crate", "Ground"}));
  EXPECT_EQ(Physics2D::OverlapCircle(Vector2(2, 2), 0.4f), nullptr);
  EXPECT_EQ(names(Physics2D::OverlapBoxAll(Vector2(0, 3), Vector2(12, 0.5f), 0)), Names{});
  // This box spans x = -6 to 6 and y = 0.75 to 1.25, so it meets all three boxes and stays clear
  // of the ground.
  EXPECT_EQ(names(Physics2D::OverlapBoxAll(Vector2(0, 1), Vector2(12, 0.5f), 0)), (Names{"Crate", "Hidden", "Sensor"}));
  EXPECT_EQ(names(Physics2D::OverlapBoxAll(Vector2(0, 1), Vector2(12, 0.5f), 0, Physics2D::DefaultRaycastLayers)),
            (Names{"Crate", "Sensor"}));
  // Turned by 90 degrees the box covers x = -0.5 to 5.5 and y = 0.75 to 1.25. If the angle were
  // ignored it would stand upright between the boxes and reach down into the ground instead.
  EXPECT_EQ(names(Physics2D::OverlapBoxAll(Vector2(2.5f, 1), Vector2(0.5f, 6), 90)), (Names{"Crate", "Hidden"}));
  EXPECT_EQ(names(Physics2D::OverlapAreaAll(Vector2(-6, 0.9f), Vector2(0, 1.1f))), (Names{"Crate", "Sensor"}));
  Physics2D::SetQueriesHitTriggers(false);
  // The area holds nothing but the sensor, so with triggers off the result is null.
  EXPECT_EQ(Physics2D::OverlapArea(Vector2(-6, 0.9f), Vector2(-4, 1.1f)), nullptr);
}

TEST_F(QueryTest, ChainsContainTheirSkin) {
  // A wheel resting on a chain sits within its skin, so a ground ray from there must count.
  auto* chain = Object("Floor", Vector2(0, 10))->AddComponent<ChainCollider2D>();
  chain->SetPoints({{5, 0}, {-5, 0}});
  // The origin is 0.005 below the chain and the ray points away from it, so a hit at distance 0
  // can come only from starting within the skin. From 0.02 below, the same ray finds nothing,
  // which puts the limit between the two.
  RaycastHit2D h = Physics2D::Raycast(Vector2(1, 9.995f), Vector2(0, -1), 0.36f);
  EXPECT_EQ(Name(h), "Floor");
  EXPECT_EQ(h.distance, 0);
  EXPECT_EQ(Name(Physics2D::Raycast(Vector2(1, 9.98f), Vector2(0, -1), 0.36f)), "none");
  // The skin lies on both sides of the line: 0.004 above and 0.004 below both count.
  EXPECT_EQ(Physics2D::OverlapPoint(Vector2(-2, 10.004f)), chain);
  EXPECT_TRUE(chain->OverlapPoint(Vector2(-2, 9.996f)));
  EXPECT_FALSE(chain->OverlapPoint(Vector2(-2, 9.98f)));
}

TEST_F(QueryTest, MovedTransformsArePushedAndDestroyedCollidersSkipped) {
  GameObject* crate = GameObject::Find("Crate");
  crate->transform()->SetPosition(Vector3(10, 1, 0));
  // No frame runs between the move and the rays, so the query itself has to bring the collider to
  // x = 10 and clear its old place.
  EXPECT_EQ(Name(Physics2D::Raycast(Vector2(10, 5), Vector2(0, -1))), "Crate");
  EXPECT_EQ(Name(Physics2D::Raycast(Vector2(0, 5), Vector2(0, -1))), "Ground");
  crate->transform()->SetLocalScale(Vector3(1, 3, 1));
  // Scaled by 3 the crate is 3 high about y = 1, so its top is at 1 + 1.5 = 2.5.
  EXPECT_NEAR(Physics2D::Raycast(Vector2(10, 5), Vector2(0, -1)).point.y, 2.5f, 1e-4);
  Object::Destroy(crate);
  // The crate must vanish from queries as soon as Destroy is called, and stay gone after the frame
  // below.
  EXPECT_EQ(Name(Physics2D::Raycast(Vector2(10, 5), Vector2(0, -1))), "Ground");
  EXPECT_EQ(Physics2D::OverlapPoint(Vector2(10, 1)), nullptr);
  Frames(1);
  EXPECT_EQ(Physics2D::OverlapPoint(Vector2(10, 1)), nullptr);
}

// A query skips its push while no transform changed since the last one; each kind of change in
// between, back to back with the query before it, must still be pushed.
TEST_F(QueryTest, EveryKindOfMoveBetweenTwoQueriesIsPushed) {
  GameObject* holder = Object("Holder", Vector2(0, 0));
  GameObject* crate = GameObject::Find("Crate");
  crate->transform()->SetParent(holder->transform());
  struct Row {
    const char* what;
    std::function<void()> move;
    float x;  // where the crate stands after the move
  };
  // The rows build on each other, so their order matters. The crate gets local x 10 under a holder
  // at 0; the holder at 5 makes it 15, and at -13 makes it -3. Re-parenting to nothing without
  // keeping the world pose leaves the local 10 as its world x.
  const Row rows[] = {
      {"its own move by code", [&] { crate->transform()->SetPosition(Vector3(10, 1, 0)); }, 10},
      {"a parent's move by code", [&] { holder->transform()->SetPosition(Vector3(5, 0, 0)); }, 15},
      {"a parent's silent pose write",
       [&] { holder->transform()->SetWorldPoseSilently(Vector3(-13, 0, 0), Quaternion::identity()); }, -3},
      {"re-parenting", [&] { crate->transform()->SetParent(nullptr, false); }, 10},
  };
  // This query makes a first push, so the first row too is a change that follows an earlier query.
  EXPECT_EQ(Name(Physics2D::Raycast(Vector2(0, 5), Vector2(0, -1))), "Crate");
  float was = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    r.move();
    EXPECT_NEAR(crate->transform()->position().x, r.x, 1e-4);
    EXPECT_EQ(Name(Physics2D::Raycast(Vector2(r.x, 5), Vector2(0, -1))), "Crate");
    // The ground is 40 wide and lies under each x used here, so a ray at the old place reports it
    // unless the crate was left there.
    EXPECT_EQ(Name(Physics2D::Raycast(Vector2(was, 5), Vector2(0, -1))), "Ground") << "left behind";
    was = r.x;
  }
}

}  // namespace
}  // namespace p2t
