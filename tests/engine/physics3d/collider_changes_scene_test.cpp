// What a query sees of a collider changed since the previous query, with no step between: every
// shape field (through its setter or written by name as a scene file does), the object's pose,
// scale, parent, layer and trigger flag, and turning the collider off.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/class_registry.h"
#include "physics3d_test_support.h"

namespace phys3d_test {
namespace {

constexpr float kMiss = -1;
// Rays meet round shapes through Bullet's convex cast, good to a few millimetres.
constexpr float kNear = 0.02f;

// Writes one field by its registered name, the way a scene file's fields are read.
void WriteField(Component* c, const char* name, const nlohmann::json& value) {
  struct Context : FieldContext {
    void Error(const std::string& message) override { ADD_FAILURE() << message; }
    void DeferReference(const std::string&, RefApply) override {}
    std::string CurrentFile() const override { return ""; }
  } ctx;
  const FieldInfo* f = c->GetClass().FindField(name);
  ASSERT_NE(f, nullptr) << name;
  ASSERT_TRUE(f->read(c, value, ctx)) << name;
}

class ColliderChangesTest : public Physics3DTest {
 protected:
  // The distance at which a ray from the origin along +x meets something, or kMiss.
  static float Hit(int32_t mask = Physics::DefaultRaycastLayers) {
    RaycastHit hit;
    return Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit, 100, mask) ? hit.distance : kMiss;
  }
  static float HitAll() {
    std::vector<RaycastHit> hits = Physics::RaycastAll(Ray(Vector3(0, 0, 0), Vector3(1, 0, 0)), 100);
    return hits.empty() ? kMiss : hits.front().distance;
  }
};

struct Change {
  const char* name;
  // Makes the collider whose near side the ray first meets 4.5 m out.
  std::function<Collider*(GameObject*)> make;
  std::function<void(Collider*)> change;
  float after;
};

Collider* UnitBox(GameObject* g) { return g->AddComponent<BoxCollider>(); }
// A capsule lying along x, 1 m long.
Collider* ShortSideCapsule(GameObject* g) {
  auto* cap = g->AddComponent<CapsuleCollider>();
  cap->SetDirection(0);
  cap->SetHeight(1);
  return cap;
}
// A capsule standing along y, 3 m tall.
Collider* TallUprightCapsule(GameObject* g) {
  auto* cap = g->AddComponent<CapsuleCollider>();
  cap->SetHeight(3);
  return cap;
}

// Each change brings the near side to 3.5 m, or takes the collider out of the ray's way.
const Change kChanges[] = {
    {"box size", UnitBox, [](Collider* c) { static_cast<BoxCollider*>(c)->SetSize(Vector3(3, 1, 1)); }, 3.5f},
    {"box size written by name", UnitBox,
     [](Collider* c) {
       WriteField(c, "size", {3, 1, 1});
     },
     3.5f},
    {"box centre", UnitBox, [](Collider* c) { static_cast<BoxCollider*>(c)->SetCenter(Vector3(-1, 0, 0)); }, 3.5f},
    {"box centre written by name", UnitBox,
     [](Collider* c) {
       WriteField(c, "center", {-1, 0, 0});
     },
     3.5f},
    {"sphere radius", [](GameObject* g) -> Collider* { return g->AddComponent<SphereCollider>(); },
     [](Collider* c) { static_cast<SphereCollider*>(c)->SetRadius(1.5f); }, 3.5f},
    {"sphere radius written by name", [](GameObject* g) -> Collider* { return g->AddComponent<SphereCollider>(); },
     [](Collider* c) { WriteField(c, "radius", 1.5f); }, 3.5f},
    {"capsule height", ShortSideCapsule, [](Collider* c) { static_cast<CapsuleCollider*>(c)->SetHeight(3); }, 3.5f},
    {"capsule radius", ShortSideCapsule, [](Collider* c) { static_cast<CapsuleCollider*>(c)->SetRadius(1.5f); }, 3.5f},
    {"capsule direction", TallUprightCapsule, [](Collider* c) { static_cast<CapsuleCollider*>(c)->SetDirection(0); },
     3.5f},
    {"capsule direction written by name", TallUprightCapsule, [](Collider* c) { WriteField(c, "direction", 0); }, 3.5f},
    {"mesh",
     [](GameObject* g) -> Collider* {
       // A wall across the ray at the object's x, facing it, moved 0.5 m nearer than the boxes.
       auto* mesh = g->AddComponent<MeshCollider>();
       g->transform()->SetPosition(Vector3(4.5f, 0, 0));
       mesh->SetMesh({{0, -5, -5}, {0, -5, 5}, {0, 5, 0}}, {0, 1, 2});
       return mesh;
     },
     [](Collider* c) {
       static_cast<MeshCollider*>(c)->SetMesh({{-1, -5, -5}, {-1, -5, 5}, {-1, 5, 0}}, {0, 1, 2});
     },
     3.5f},
    {"mesh made convex",
     [](GameObject* g) -> Collider* {
       // A wall 4.5 m out, and two triangles 1 m nearer that the ray passes between; their hull
       // closes the gap.
       auto* mesh = g->AddComponent<MeshCollider>();
       g->transform()->SetPosition(Vector3(4.5f, 0, 0));
       mesh->SetMesh({{0, -5, -5},
                      {0, -5, 5},
                      {0, 5, 0},
                      {-1, 1, -5},
                      {-1, 1, 5},
                      {-1, 5, 0},
                      {-1, -1, -5},
                      {-1, -1, 5},
                      {-1, -5, 0}},
                     {0, 1, 2, 3, 4, 5, 6, 7, 8});
       return mesh;
     },
     [](Collider* c) { static_cast<MeshCollider*>(c)->SetConvex(true); }, 3.5f},
    {"object moved", UnitBox, [](Collider* c) { c->transform()->SetPosition(Vector3(4, 0, 0)); }, 3.5f},
    {"object scaled", UnitBox, [](Collider* c) { c->transform()->SetLocalScale(Vector3(3, 1, 1)); }, 3.5f},
    {"parent scaled",
     [](GameObject* g) -> Collider* {
       GameObject* parent = GameObject::Create("Parent");
       parent->transform()->SetPosition(Vector3(5, 0, 0));
       g->transform()->SetParent(parent->transform());
       return UnitBox(g);
     },
     [](Collider* c) { c->transform()->parent()->SetLocalScale(Vector3(3, 1, 1)); }, 3.5f},
    {"re-parented", UnitBox,
     [](Collider* c) {
       GameObject* parent = GameObject::Create("Parent");
       parent->transform()->SetPosition(Vector3(-1, 0, 0));
       c->transform()->SetParent(parent->transform(), false);
     },
     3.5f},
    {"layer left for Ignore Raycast", UnitBox, [](Collider* c) { c->gameObject()->SetLayer(2); }, kMiss},
    {"turned off", UnitBox, [](Collider* c) { c->SetEnabled(false); }, kMiss},
    {"object deactivated", UnitBox, [](Collider* c) { c->gameObject()->SetActive(false); }, kMiss},
};

TEST_F(ColliderChangesTest, AQueryRightAfterAnotherSeesEveryChangeMadeBetweenThem) {
  for (const Change& k : kChanges) {
    SCOPED_TRACE(k.name);
    GameObject* g = GameObject::Create("Target");
    g->transform()->SetPosition(Vector3(5, 0, 0));
    Collider* c = k.make(g);
    Steps(1);
    ASSERT_NEAR(Hit(), 4.5f, kNear);
    ASSERT_NEAR(Hit(), 4.5f, kNear);  // a second query with nothing changed
    k.change(c);
    if (k.after == kMiss)
      EXPECT_EQ(Hit(), kMiss);
    else
      EXPECT_NEAR(Hit(), k.after, kNear);
    Object::DestroyImmediate(g->transform()->root()->gameObject());
    if (GameObject* parent = GameObject::Find("Parent")) Object::DestroyImmediate(parent);
    Steps(1);
  }
}

// A query on other layers leaves a changed collider alone; the next query that sees it, and a
// different kind of query, still find the change.
TEST_F(ColliderChangesTest, AChangeMissedByAQueryOnOtherLayersIsSeenByTheNextOneThatReadsIt) {
  GameObject* g = GameObject::Create("Target");
  g->transform()->SetPosition(Vector3(5, 0, 0));
  auto* box = g->AddComponent<BoxCollider>();
  Steps(1);
  ASSERT_NEAR(Hit(), 4.5f, 1e-3f);
  box->SetSize(Vector3(3, 1, 1));
  EXPECT_EQ(Hit(1 << 9), kMiss);
  EXPECT_NEAR(HitAll(), 3.5f, 1e-3f);
  WriteField(box, "size", {1, 1, 1});
  EXPECT_EQ(Hit(1 << 9), kMiss);
  EXPECT_NEAR(Hit(), 4.5f, 1e-3f);
}

// A trigger is hit by a plain ray but not by a wheel's suspension ray: turning the flag on between
// two steps takes the collider out from under the wheel at the next step.
TEST_F(ColliderChangesTest, TheTriggerFlagTakesEffectBeforeTheNextStep) {
  GameObject* pad = GameObject::Create("Pad");
  pad->transform()->SetPosition(Vector3(0, -0.5f, 0));
  auto* box = pad->AddComponent<BoxCollider>();
  box->SetSize(Vector3(10, 1, 10));
  Rigidbody* cart = Box("Cart", Vector3(0, 0.6f, 0), 1, Vector3(0.2f, 0.2f, 0.2f));
  cart->SetIsKinematic(true);
  GameObject* wheelObject = GameObject::Create("Wheel");
  wheelObject->transform()->SetParent(cart->transform(), false);
  auto* wheel = wheelObject->AddComponent<WheelCollider>();
  wheel->SetRadius(0.3f);
  wheel->SetSuspensionDistance(0.5f);
  Steps(2);
  ASSERT_TRUE(wheel->isGrounded());
  box->SetIsTrigger(true);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0.4f, 0), Vector3(0, -1, 0), hit));
  EXPECT_EQ(hit.collider, box);
  Steps(1);
  EXPECT_FALSE(wheel->isGrounded());
  box->SetIsTrigger(false);
  Steps(1);
  EXPECT_TRUE(wheel->isGrounded());
}

// A collider below its body keeps its pose in the body's frame while only the body or objects
// above it move; anything that changes that pose, made in the same frame as such a move, is seen.
TEST_F(ColliderChangesTest, APoseInTheBodysFrameIsMadeAgainWhenAnythingBetweenChangesIt) {
  struct Case {
    const char* what;
    std::function<void(Transform* rig, Transform* mid, Transform* part, Transform* body)> change;
    Vector3 topScale{1, 1, 1};
    // Off the part's centre, so that turning the part moves the box. Not below a stretched
    // object: there a box keeps its lossy scale and does not follow the shear.
    Vector3 center{0.3f, 0, 0};
  };
  const Case cases[] = {
      {"only the rig moves", [](Transform*, Transform*, Transform*, Transform*) {}},
      {"the part moves in its parent",
       [](Transform*, Transform*, Transform* part, Transform*) { part->SetLocalPosition(Vector3(0.4f, 0, 0.3f)); }},
      {"the part turns in its parent",
       [](Transform*, Transform*, Transform* part, Transform*) { part->SetLocalEulerAngles(Vector3(0, 90, 0)); }},
      {"the link between moves",
       [](Transform*, Transform* mid, Transform*, Transform*) { mid->SetLocalPosition(Vector3(0, 0, -0.4f)); }},
      {"scales between change, the part's lossy scale stays",
       [](Transform*, Transform* mid, Transform* part, Transform*) {
         mid->SetLocalScale(Vector3(1, 1, 2));
         part->SetLocalScale(Vector3(1, 1, 0.5f));
       }},
      {"the part goes up to the body, keeping its local pose",
       [](Transform*, Transform*, Transform* part, Transform* body) { part->SetParent(body, false); }},
      {"the part goes over to another body",
       [](Transform* rig, Transform*, Transform* part, Transform*) {
         GameObject* other = GameObject::Create("Other");
         other->transform()->SetParent(rig, false);
         other->transform()->SetLocalPosition(Vector3(0, 0, 1));
         other->AddComponent<Rigidbody>()->SetIsKinematic(true);
         part->SetParent(other->transform(), false);
       }},
      {"the rig turns",
       [](Transform* rig, Transform*, Transform*, Transform*) { rig->SetLocalEulerAngles(Vector3(0, 90, 0)); }},
      // Below a stretched object a turn is no rigid motion: the part's place in the body's frame
      // changes though its lossy scale does not.
      {"the rig turns in a stretched object",
       [](Transform* rig, Transform*, Transform*, Transform*) { rig->SetLocalEulerAngles(Vector3(0, 90, 0)); },
       Vector3(1, 1, 2), Vector3(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* top = GameObject::Create("Top");
    top->transform()->SetLocalScale(c.topScale);
    GameObject* rig = GameObject::Create("Rig");
    rig->transform()->SetParent(top->transform());
    GameObject* bodyObject = GameObject::Create("Body");
    bodyObject->transform()->SetParent(rig->transform());
    bodyObject->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* mid = GameObject::Create("Mid");
    mid->transform()->SetParent(bodyObject->transform());
    mid->transform()->SetLocalPosition(Vector3(0.3f, 0, 0));
    GameObject* part = GameObject::Create("Part");
    part->transform()->SetParent(mid->transform());
    part->transform()->SetLocalPosition(Vector3(0, 0, 0.4f));
    auto* box = part->AddComponent<BoxCollider>();
    box->SetSize(Vector3(0.2f, 0.2f, 0.2f));
    box->SetCenter(c.center);
    rig->transform()->SetPosition(Vector3(0, 0, 5));
    Steps(2);
    // The rig moves on every frame, the change comes with one of its moves.
    for (int frame = 0; frame < 3; ++frame) {
      rig->transform()->SetPosition(rig->transform()->position() + Vector3(0.5f, 0, 0));
      if (frame == 1) c.change(rig->transform(), mid->transform(), part->transform(), bodyObject->transform());
      const Vector3 at = part->transform()->TransformPoint(box->center());
      RaycastHit hit;
      ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 10, 0), Vector3(0, -1, 0), hit)) << "frame " << frame;
      EXPECT_EQ(hit.collider->gameObject(), part);
      Transform* owner = part->transform();
      while (!owner->gameObject()->GetComponent<Rigidbody>()) owner = owner->parent();
      EXPECT_EQ(hit.rigidbody, owner->gameObject()->GetComponent<Rigidbody>());
      EXPECT_NEAR(hit.point.x, at.x, 0.11f);
      EXPECT_NEAR(hit.point.z, at.z, 0.11f);
      EXPECT_NEAR(hit.distance, 9.9f, 0.01f);
      Steps(1);
      // After the step too, where the body stands at its new place.
      ASSERT_TRUE(Physics::Raycast(at + Vector3(0, 10, 0), Vector3(0, -1, 0), hit)) << "frame " << frame;
      EXPECT_EQ(hit.collider->gameObject(), part);
    }
    Object::Destroy(top);
    Steps(1);
  }
}

}  // namespace
}  // namespace phys3d_test
