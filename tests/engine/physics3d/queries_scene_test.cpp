// Queries of the 3D layer: rays, start-inside colliders, the "Ignore Raycast" layer, triggers,
// meshes seen from behind, overlap spheres, single-collider rays and bounds.
#include <algorithm>
#include <cmath>

#include "physics3d_test_support.h"

namespace phys3d_test {
namespace {

class QueriesTest : public Physics3DTest {
 protected:
  static GameObject* StaticBox(const char* name, const Vector3& position, const Vector3& size = Vector3(1, 1, 1)) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(position);
    g->AddComponent<BoxCollider>()->SetSize(size);
    return g;
  }
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.collider->gameObject()->name);
    return out;
  }
  // A kinematic 1 m box "Post" at z 5 with a trigger box "Sensor" 3 m along x riding on it.
  Rigidbody* KinematicPostWithSensor(GameObject*& sensor) {
    Rigidbody* post = Box("Post", Vector3(0, 0, 5));
    post->SetIsKinematic(true);
    sensor = StaticBox("Sensor", Vector3(3, 0, 5));
    sensor->GetComponent<BoxCollider>()->SetIsTrigger(true);
    sensor->transform()->SetParent(post->transform());
    return post;
  }
  // What a ray straight down from 10 m above (x, z) meets first, flagged if not at the top of a
  // 1 m box standing at y 0 (straight down, so a box left at an old place is not crossed).
  static std::string NameBelow(float x, float z) {
    RaycastHit hit;
    if (!Physics::Raycast(Vector3(x, 10, z), Vector3(0, -1, 0), hit)) return "nothing";
    return hit.collider->gameObject()->name + (std::fabs(hit.distance - 9.5f) < 1e-3f ? "" : " at the wrong height");
  }
};

TEST_F(QueriesTest, RayReportsTheNearestHit) {
  Ground();
  StaticBox("Crate", Vector3(0, 0.5f, 5));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
  EXPECT_NEAR(hit.distance, 10, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
  EXPECT_GT(hit.normal.y, 0.999f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, hit.collider->transform());
  // Along +z the crate's near face is 4.5 m away; a shorter ray misses it.
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 0.5f, 0), Vector3(0, 0, 1)), hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Crate");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_LT(hit.normal.z, -0.999f);
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0.5f, 0), Vector3(0, 0, 1), 4.0f));
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0.5f, 0), Vector3(), 100.0f));
}

TEST_F(QueriesTest, AColliderContainingTheOriginIsNotReported) {
  StaticBox("Around", Vector3(0, 0, 0), Vector3(2, 2, 2));
  StaticBox("Behind", Vector3(0, 0, 5));
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->SetPosition(Vector3(0, 0, 0.2f));
  ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Behind");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_EQ(Names(Physics::RaycastAll(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)))), std::vector<std::string>{"Behind"});
  // From outside, all three line up nearest first.
  EXPECT_EQ(Names(Physics::RaycastAll(Vector3(0, 0, -5), Vector3(0, 0, 1))),
            (std::vector<std::string>{"Around", "Ball", "Behind"}));
}

TEST_F(QueriesTest, IgnoreRaycastLayerIsMissedByDefaultAndTriggersAreHit) {
  GameObject* hidden = StaticBox("Hidden", Vector3(0, 0, 2));
  hidden->SetLayer(2);
  GameObject* zone = StaticBox("Zone", Vector3(0, 0, 4));
  zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->gameObject()->name, "Zone");
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, Mathf::Infinity, Physics::AllLayers));
  EXPECT_EQ(hit.collider->gameObject()->name, "Hidden");
  // A mask of only layer 5 sees neither.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), Mathf::Infinity, 1 << 5));
  // Disabled colliders are gone from queries.
  zone->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1)));
}

TEST_F(QueriesTest, RaysSeeChildCollidersAsPartsOfTheirBody) {
  Rigidbody* car = Box("Car", Vector3(0, 0, 3));
  car->SetUseGravity(false);
  GameObject* bumper = GameObject::Create("Bumper");
  bumper->transform()->SetParent(car->transform());
  bumper->transform()->SetLocalPosition(Vector3(0, 0, -1));
  bumper->AddComponent<BoxCollider>()->SetSize(Vector3(1, 1, 0.2f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->gameObject(), bumper);
  EXPECT_EQ(hit.rigidbody, car);
  EXPECT_EQ(hit.transform, car->transform());
  EXPECT_NEAR(hit.distance, 1.9f, 1e-3f);
}

TEST_F(QueriesTest, TransformsMovedByCodeArePushedBeforeEachQuery) {
  GameObject* box = StaticBox("Mover", Vector3(0, 0, 5));
  Rigidbody* body = Box("Body", Vector3(20, 0, 0));
  body->SetUseGravity(false);
  Steps(1);
  box->transform()->SetPosition(Vector3(0, 0, 2));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  body->transform()->SetPosition(Vector3(0, 0, 1));
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
  // A new shape size counts as well.
  box->GetComponent<BoxCollider>()->SetSize(Vector3(1, 1, 3));
  body->transform()->SetPosition(Vector3(20, 0, 0));
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit));
  EXPECT_NEAR(hit.distance, 0.5f, 1e-3f);
}

// A query pushes a moved kinematic body only when it reads one of the body's layers; the body
// is then still ahead of Bullet for every later query, step and centre-of-mass read.
TEST_F(QueriesTest, KinematicBodiesStandWhereTheirTransformsAreForEveryQueryThatSeesThem) {
  StaticBox("Wall", Vector3(0, 0, 10));
  Rigidbody* post = Box("Post", Vector3(0, 0, 5));
  post->SetIsKinematic(true);
  post->gameObject()->SetLayer(8);
  Steps(1);
  const int32_t wallOnly = 1 << 0, both = (1 << 0) | (1 << 8);
  const Vector3 from(0, 0, 0), ahead(0, 0, 1);
  RaycastHit hit;
  struct Case {
    Vector3 moveTo;
    int32_t firstMask;
  };
  for (const Case& c :
       {Case{Vector3(0, 0, 3), wallOnly}, Case{Vector3(0, 0, 6), both}, Case{Vector3(0, 0, 2), wallOnly}}) {
    SCOPED_TRACE(c.moveTo.z);
    post->transform()->SetPosition(c.moveTo);
    ASSERT_TRUE(Physics::Raycast(from, ahead, hit, 100, c.firstMask));
    EXPECT_EQ(hit.collider->gameObject()->name, c.firstMask == wallOnly ? "Wall" : "Post");
    EXPECT_NEAR(post->worldCenterOfMass().z, c.moveTo.z, 1e-4f);
    for (int pass = 0; pass < 2; ++pass) {
      ASSERT_TRUE(Physics::Raycast(from, ahead, hit, 100, both));
      EXPECT_EQ(hit.collider->gameObject()->name, "Post");
      EXPECT_NEAR(hit.distance, c.moveTo.z - 0.5f, 1e-3f);
      EXPECT_NEAR(post->worldCenterOfMass().z, c.moveTo.z, 1e-4f);
      Steps(1);
    }
  }
}

// A world ray meets a lone box at its exact entry point, whatever the box's turn, scale and
// centre and the side the ray comes from; where the distance is not worked out here, it agrees
// with the box's own ray test (Bullet's convex cast, good to about 2 cm near edges).
TEST_F(QueriesTest, WorldRaysMeetBoxesAtTheirExactEntryPoints) {
  constexpr float kMiss = -1, kAsOwnTest = -2;
  struct Case {
    const char* what;
    Vector3 position, euler, scale, center, size;
    Vector3 from, direction;
    float distance;  // kMiss, kAsOwnTest or metres
  };
  const Case cases[] = {
      {"square on, from the front", Vector3(0, 0, 5), Vector3(), Vector3(1, 1, 1), Vector3(), Vector3(1, 1, 1),
       Vector3(0, 0, 0), Vector3(0, 0, 1), 4.5f},
      {"from above", Vector3(0, -3, 0), Vector3(), Vector3(1, 1, 1), Vector3(), Vector3(4, 2, 4), Vector3(0.5f, 4, 1),
       Vector3(0, -1, 0), 6},
      {"from behind, against the axis", Vector3(0, 0, -6), Vector3(), Vector3(1, 1, 1), Vector3(), Vector3(2, 2, 2),
       Vector3(0.3f, -0.2f, 0), Vector3(0, 0, -1), 5},
      {"turned on two axes", Vector3(1, 2, 8), Vector3(30, 45, 0), Vector3(1, 1, 1), Vector3(), Vector3(2, 1, 3),
       Vector3(0, 0, 0), Vector3(0.1f, 0.25f, 1), kAsOwnTest},
      {"scaled and off centre", Vector3(-2, 0, 6), Vector3(0, 0, 20), Vector3(2, 0.5f, 1.5f), Vector3(0.5f, 1, 0),
       Vector3(1, 1, 1), Vector3(0, 0, 0), Vector3(-1.1f, 0.9f, 6), kAsOwnTest},
      {"scaled, square on", Vector3(0, 0, 5), Vector3(), Vector3(1, 1, 3), Vector3(0, 0, 0.5f), Vector3(1, 1, 1),
       Vector3(0, 0, 0), Vector3(0, 0, 1), 5 + 1.5f - 1.5f},
      {"glancing off an edge", Vector3(0, 0, 5), Vector3(0, 45, 0), Vector3(1, 1, 1), Vector3(), Vector3(1, 1, 1),
       Vector3(0.69f, 0, 0), Vector3(0, 0, 1), 5 - (std::sqrt(0.5f) - 0.69f)},
      {"passing beside", Vector3(0, 0, 5), Vector3(0, 45, 0), Vector3(1, 1, 1), Vector3(), Vector3(1, 1, 1),
       Vector3(0.75f, 0, 0), Vector3(0, 0, 1), kMiss},
      {"parallel to a face, outside", Vector3(0, 0, 5), Vector3(), Vector3(1, 1, 1), Vector3(), Vector3(1, 1, 1),
       Vector3(0, 0.6f, 0), Vector3(0, 0, 1), kMiss},
      {"pointing away", Vector3(0, 0, 5), Vector3(), Vector3(1, 1, 1), Vector3(), Vector3(1, 1, 1), Vector3(0, 0, 0),
       Vector3(0, 0, -1), kMiss},
      {"too short", Vector3(0, 0, 150), Vector3(), Vector3(1, 1, 1), Vector3(), Vector3(1, 1, 1), Vector3(0, 0, 0),
       Vector3(0, 0, 1), kMiss},
      {"starting a centimetre outside a face", Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(1, 1, 1), Vector3(),
       Vector3(2, 2, 2), Vector3(0, 0, -1.01f), Vector3(0, 0, 1), 0.01f},
      {"starting inside", Vector3(0, 0, 0), Vector3(0, 0, 10), Vector3(1, 1, 1), Vector3(), Vector3(2, 2, 2),
       Vector3(0, 0, -0.99f), Vector3(0, 0, 1), kMiss},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* g = StaticBox("Box", c.position, c.size);
    g->transform()->SetEulerAngles(c.euler);
    g->transform()->SetLocalScale(c.scale);
    auto* box = g->GetComponent<BoxCollider>();
    box->SetCenter(c.center);
    const Ray ray(c.from, c.direction);
    RaycastHit world;
    const bool worldHit = Physics::Raycast(ray, world, 100);
    if (c.distance == kMiss) {
      EXPECT_FALSE(worldHit);
    } else if (c.distance == kAsOwnTest) {
      RaycastHit own;
      ASSERT_TRUE(box->Raycast(ray, own, 100));
      ASSERT_TRUE(worldHit);
      EXPECT_NEAR(world.distance, own.distance, 0.02f);
      EXPECT_NEAR(Vector3::Distance(world.normal, own.normal), 0, 0.02f);
    } else {
      ASSERT_TRUE(worldHit);
      EXPECT_NEAR(world.distance, c.distance, 1e-4f);
    }
    if (worldHit) {
      EXPECT_EQ(world.collider, box);
      EXPECT_NEAR(Vector3::Distance(world.point, c.from + c.direction.normalized() * world.distance), 0, 1e-4f);
      EXPECT_NEAR(world.normal.magnitude(), 1, 1e-4f);
      EXPECT_LT(Vector3::Dot(world.normal, c.direction), 0);  // the face the ray meets faces it
    }
    Object::DestroyImmediate(g);
  }
  // Square on, the normal is the face's.
  StaticBox("Wall", Vector3(0, 0, 5), Vector3(1, 1, 1))->transform()->SetEulerAngles(Vector3(0, 90, 0));
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray(Vector3(0, 0, 0), Vector3(0, 0, 1)), hit, 100));
  EXPECT_NEAR(Vector3::Distance(hit.normal, Vector3(0, 0, -1)), 0, 1e-4f);
}

// Rays see boxes moved on the query's layers at once; a box the query cannot see, moved by
// code, is still found at its new place by the next query that sees it and by the step.
TEST_F(QueriesTest, AQueryLeavesBoxesItCannotSeeToTheNextPushThatSeesThem) {
  GameObject* seen = StaticBox("Seen", Vector3(0, 0, 5));
  GameObject* unseen = StaticBox("Unseen", Vector3(3, 0, 5));
  unseen->SetLayer(8);
  Steps(1);
  const int32_t defaultOnly = 1 << 0, both = (1 << 0) | (1 << 8);
  RaycastHit hit;
  unseen->transform()->SetPosition(Vector3(0, 0, 2));
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 100, defaultOnly));
  EXPECT_EQ(hit.collider->gameObject(), seen);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 100, both));
  EXPECT_EQ(hit.collider->gameObject(), unseen);
  EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);
  // Moved again and put on a layer the query reads: the query sees it where it now is.
  unseen->transform()->SetPosition(Vector3(0, 0, 3));
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 100, 1 << 9));
  unseen->SetLayer(0);
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 100, defaultOnly));
  EXPECT_EQ(hit.collider->gameObject(), unseen);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
  // Skipped by a narrow query, then stepped: a body falling onto it lands on its new top.
  unseen->SetLayer(8);
  unseen->transform()->SetPosition(Vector3(10, 0, 0));
  EXPECT_FALSE(Physics::Raycast(Vector3(10, 5, 0), Vector3(0, -1, 0), 100, 1 << 9));
  Rigidbody* drop = Box("Drop", Vector3(10, 2, 0));
  Steps(100);
  EXPECT_NEAR(drop->transform()->position().y, 1.0f, 0.05f);
}

TEST_F(QueriesTest, MeshIsHitFromTheFrontOnly) {
  GameObject* floor = GameObject::Create("Floor");
  auto* mesh = floor->AddComponent<MeshCollider>();
  // Two triangles of a 4 m square at y = 0, wound clockwise seen from above (their front).
  mesh->SetMesh({Vector3(-2, 0, -2), Vector3(-2, 0, 2), Vector3(2, 0, 2), Vector3(2, 0, -2)}, {0, 1, 2, 0, 2, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 3, 0.3f), Vector3(0, -1, 0), hit));
  EXPECT_NEAR(hit.distance, 3, 1e-3f);
  EXPECT_GT(hit.normal.y, 0.999f);
  EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, -3, 0.3f), Vector3(0, 1, 0)));
  // A dynamic body lands on it.
  Rigidbody* ball = Ball("Ball", Vector3(0, 2, 0));
  Steps(80);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.03f);
}

TEST_F(QueriesTest, AMeshOnABodyCollidesAsItsConvexHull) {
  Ground();
  GameObject* g = GameObject::Create("Wedge");
  g->transform()->SetPosition(Vector3(0, 2, 0));
  auto* mesh = g->AddComponent<MeshCollider>();
  // A 1 m cube given by its corners and faces, lying with its base 0.3 m above the origin.
  std::vector<Vector3> v;
  for (int i = 0; i < 8; ++i) v.push_back(Vector3(i & 1 ? 0.5f : -0.5f, i & 2 ? 1.3f : 0.3f, i & 4 ? 0.5f : -0.5f));
  mesh->SetMesh(
      v, {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3});
  Rigidbody* rb = g->AddComponent<Rigidbody>();
  // The automatic centre of mass is the hull's middle.
  EXPECT_EQ(rb->centerOfMass(), Vector3(0, 0.8f, 0));
  Steps(100);
  EXPECT_NEAR(g->transform()->position().y, -0.3f, 0.03f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.rigidbody, rb);
  EXPECT_NEAR(hit.point.y, 1, 0.03f);
}

TEST_F(QueriesTest, OverlapSphereFindsTouchingAndEnclosingColliders) {
  StaticBox("Near", Vector3(1.2f, 0, 0));
  StaticBox("Far", Vector3(5, 0, 0));
  StaticBox("Huge", Vector3(0, 0, 0), Vector3(10, 10, 10))->SetLayer(3);
  GameObject* zone = StaticBox("Zone", Vector3(-1.2f, 0, 0));
  zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->gameObject()->name);
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 0), 1)), (std::vector<std::string>{"Huge", "Near", "Zone"}));
  EXPECT_EQ(names(Physics::OverlapSphere(Vector3(0, 0, 0), 1, ~(1 << 3))), (std::vector<std::string>{"Near", "Zone"}));
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(20, 0, 0), 1).empty());
}

TEST_F(QueriesTest, ColliderRayAndBoundsConcernOneCollider) {
  GameObject* a = StaticBox("A", Vector3(0, 0, 2));
  GameObject* b = StaticBox("B", Vector3(0, 0, 5));
  RaycastHit hit;
  Ray ray(Vector3(0, 0, 0), Vector3(0, 0, 1));
  ASSERT_TRUE(b->GetComponent<BoxCollider>()->Raycast(ray, hit, 100));
  EXPECT_EQ(hit.collider->gameObject(), b);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_FALSE(b->GetComponent<BoxCollider>()->Raycast(ray, hit, 4));

  // Bounds follow scale and rotation (a 45° turn widens a 1 m cube to √2 m).
  a->transform()->SetLocalScale(Vector3(2, 2, 2));
  a->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
  Bounds bounds = a->GetComponent<BoxCollider>()->bounds();
  EXPECT_NEAR(bounds.center.z, 2, 1e-3f);
  EXPECT_NEAR(bounds.size().x, 2 * std::sqrt(2.0f), 0.1f);
  EXPECT_NEAR(bounds.size().y, 2, 0.1f);

  // Moved by code onto a layer of its own, a collider is still met and boxed where it now is.
  b->SetLayer(9);
  b->transform()->SetPosition(Vector3(0, 0, 8));
  ASSERT_TRUE(b->GetComponent<BoxCollider>()->Raycast(ray, hit, 100));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  EXPECT_NEAR(b->GetComponent<BoxCollider>()->bounds().center.z, 8, 1e-3f);
}

// A kinematic body and a trigger riding on it keep their place in the world's boxes while they
// stand still, and are found at their new place once moved: after a step, and before it, when a
// query moved the body on ahead of the step (which still starts from where the body stood).
TEST_F(QueriesTest, AKinematicBodyAndItsTriggerAreFoundWhereTheyStandAfterStandingStill) {
  GameObject* sensor = nullptr;
  Rigidbody* post = KinematicPostWithSensor(sensor);
  auto below = NameBelow;
  const float dt = static_cast<float>(Runtime::Get().t.fixedDeltaTime);
  float z = 5;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Steps(3);  // standing still
    EXPECT_EQ(below(0, z), "Post");
    EXPECT_EQ(below(3, z), "Sensor");
    EXPECT_NEAR(post->velocity().z, 0, 1e-4f);
    z += 3;
    post->transform()->SetPosition(Vector3(0, 0, z));
    if (round == 1) {
      // Seen by a query before the step.
      EXPECT_EQ(below(0, z), "Post");
      EXPECT_EQ(below(3, z), "Sensor");
    }
    Steps(1);
    EXPECT_EQ(below(0, z), "Post");
    EXPECT_EQ(below(3, z), "Sensor");
    EXPECT_EQ(below(0, z - 3), "nothing");
    EXPECT_EQ(below(3, z - 3), "nothing");
    // The step's motion is the move, whether or not a query placed the body first.
    EXPECT_NEAR(post->velocity().z, 3 / dt, 1e-2f);
  }
}

// A trigger moved on a kinematic body that stands still is found where it now stands, by a query
// before the step and after it: its pose on the body changed though the body's did not.
TEST_F(QueriesTest, ATriggerMovedOnAStillKinematicBodyIsFoundWhereItNowStands) {
  GameObject* sensor = nullptr;
  KinematicPostWithSensor(sensor);
  auto below = [](float x) { return NameBelow(x, 5); };
  Steps(3);
  float x = 3;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    x += 2;
    sensor->transform()->SetLocalPosition(Vector3(x, 0, 0));
    if (round == 1) {
      EXPECT_EQ(below(x), "Sensor");  // seen by a query before the step
    }
    Steps(1);
    EXPECT_EQ(below(x), "Sensor");
    EXPECT_EQ(below(x - 2), "nothing");
    EXPECT_EQ(below(0), "Post");
  }
}

// A collider that joins a kinematic body standing where it stood is found where it is, before
// and after the next step: a new shape gives the body a new box though its pose stays.
TEST_F(QueriesTest, AColliderJoiningAStillKinematicBodyIsFoundWhereItIs) {
  GameObject* holder = GameObject::Create("Holder");
  holder->AddComponent<Rigidbody>()->SetIsKinematic(true);
  for (int i = 1; i <= 5; ++i) {
    holder->transform()->SetPosition(Vector3(0, 0, 2.0f * i));
    Steps(1);
  }
  Steps(2);  // standing still
  GameObject* grip = StaticBox("Grip", Vector3(1.5f, 0, 10));
  grip->transform()->SetParent(holder->transform());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(1.5f, 10, 10), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->gameObject(), grip);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
  holder->transform()->SetPosition(Vector3(0, 0, 13));
  Steps(1);
  ASSERT_TRUE(Physics::Raycast(Vector3(1.5f, 10, 13), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider->gameObject(), grip);
  EXPECT_FALSE(Physics::Raycast(Vector3(1.5f, 10, 10), Vector3(0, -1, 0), hit));
}

}  // namespace
}  // namespace phys3d_test
