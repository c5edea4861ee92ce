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
    {"capsule height",
     [](GameObject* g) -> Collider* {
       auto* cap = g->AddComponent<CapsuleCollider>();
       cap->SetDirection(0);
       cap->SetHeight(1);
       return cap;
     },
     [](Collider* c) { static_cast<CapsuleCollider*>(c)->SetHeight(3); }, 3.5f},
    {"capsule direction",
     [](GameObject* g) -> Collider* {
       auto* cap = g->AddComponent<CapsuleCollider>();
       cap->SetHeight(3);
       return cap;
     },
     [](Collider* c) { static_cast<CapsuleCollider*>(c)->SetDirection(0); }, 3.5f},
    {"capsule direction written by name",
     [](GameObject* g) -> Collider* {
       auto* cap = g->AddComponent<CapsuleCollider>();
       cap->SetHeight(3);
       return cap;
     },
     [](Collider* c) { WriteField(c, "direction", 0); }, 3.5f},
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

}  // namespace
}  // namespace phys3d_test
