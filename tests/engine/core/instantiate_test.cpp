// Instantiate of live objects: a deep copy whose references inside the copied subtree are remapped,
// activated before the call returns.
#include "core_test_support.h"
#include "engine/core/class_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"

using namespace eng;
using coretest::Near;
using coretest::Note;
using coretest::Trace;

namespace {

class CloneHolder : public MonoBehaviour {
  ENG_COMPONENT(CloneHolder)
 public:
  int speed = 0;
  std::string label;
  Handle<GameObject> inside, outside;
  Handle<CloneHolder> peer;
  std::vector<Handle<Transform>> list;
  int unregistered = 0;  // not a registered field: not copied
  void Awake() override { Note(gameObject()->name + " Awake"); }
  void OnEnable() override { Note(gameObject()->name + " OnEnable"); }
};
ENG_CLASS(CloneHolder, eng::MonoBehaviour)
ENG_FIELD(speed)
ENG_FIELD(label)
ENG_FIELD(inside)
ENG_FIELD(outside)
ENG_FIELD(peer)
ENG_FIELD(list)
ENG_END()

class InstantiateTest : public coretest::RuntimeTest {
 protected:
  // bike (holder) / wheel (holder, disabled) and bike / hidden (inactive, holder); ground apart.
  void SetUp() override {
    RuntimeTest::SetUp();
    ground = GameObject::Create("ground");
    bike = GameObject::Create("bike");
    wheel = GameObject::Create("wheel");
    wheel->transform()->SetParent(bike->transform());
    wheel->transform()->SetLocalPosition({0.5f, -0.25f, 0});
    hidden = GameObject::Create("hidden");
    hidden->transform()->SetParent(bike->transform());
    hidden->SetActive(false);
    bike->tag = "Player";
    bike->SetLayer(8);
    auto* wh = wheel->AddComponent<CloneHolder>();
    wh->speed = 7;
    wh->SetEnabled(false);
    hidden->AddComponent<CloneHolder>();
    auto* bh = bike->AddComponent<CloneHolder>();
    bh->speed = 3;
    bh->label = "original";
    bh->inside = wheel;
    bh->outside = ground;
    bh->peer = wh;
    bh->list = {wheel->transform(), ground->transform()};
    bh->unregistered = 99;
    bike->transform()->SetPosition({1, 2, 3});
    bike->transform()->SetEulerAngles({0, 0, 30});
    Trace().clear();
  }
  GameObject *ground = nullptr, *bike = nullptr, *wheel = nullptr, *hidden = nullptr;
};

TEST_F(InstantiateTest, DeepCopyRemapsInsideReferencesAndKeepsOutsideOnes) {
  GameObject* copy = Instantiate(bike);
  ASSERT_NE(copy, nullptr);
  // Awake and OnEnable of the copy ran before Instantiate returned: the disabled wheel gets Awake
  // only and the inactive child nothing.
  EXPECT_EQ(Trace(), (std::vector<std::string>{"bike(Clone) Awake", "bike(Clone) OnEnable", "wheel Awake"}));
  EXPECT_EQ(copy->name, "bike(Clone)");
  EXPECT_EQ(copy->tag, "Player");
  EXPECT_EQ(copy->layer(), 8);
  ASSERT_EQ(copy->transform()->childCount(), 2);
  GameObject* cw = copy->transform()->GetChild(0)->gameObject();
  GameObject* ch = copy->transform()->GetChild(1)->gameObject();
  EXPECT_EQ(cw->name, "wheel");
  EXPECT_EQ(ch->name, "hidden");
  EXPECT_FALSE(ch->activeSelf());
  EXPECT_TRUE(ch->GetComponent<CloneHolder>() != nullptr);

  auto* c = copy->GetComponent<CloneHolder>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->speed, 3);
  EXPECT_EQ(c->label, "original");
  EXPECT_EQ(c->unregistered, 0);
  EXPECT_EQ(c->inside.Get(), cw);
  EXPECT_EQ(c->outside.Get(), ground);
  EXPECT_EQ(c->peer.Get(), cw->GetComponent<CloneHolder>());
  ASSERT_EQ(c->list.size(), 2u);
  EXPECT_EQ(c->list[0].Get(), cw->transform());
  EXPECT_EQ(c->list[1].Get(), ground->transform());
  EXPECT_EQ(cw->GetComponent<CloneHolder>()->speed, 7);
  EXPECT_FALSE(cw->GetComponent<CloneHolder>()->enabled());

  // Same world pose; the original is untouched.
  EXPECT_TRUE(Near(copy->transform()->position(), {1, 2, 3}));
  EXPECT_TRUE(Near(cw->transform()->position(), wheel->transform()->position()));
  EXPECT_EQ(bike->GetComponent<CloneHolder>()->inside.Get(), wheel);
  EXPECT_EQ(bike->name, "bike");
  EXPECT_EQ(copy->scene(), rt().activeScene());
}

TEST_F(InstantiateTest, PoseAndParentOverloads) {
  GameObject* anchor = GameObject::Create("anchor");
  anchor->transform()->SetPosition({10, 0, 0});
  struct Row {
    const char* name;
    std::function<GameObject*()> make;
    Vector3 worldPosition;
    Transform* parent;
  };
  const Row rows[] = {
      {"position and rotation",
       [&] {
         return Instantiate(bike, {5, 5, 0}, Quaternion::Euler(0, 0, 90));
       },
       {5, 5, 0},
       nullptr},
      // Under a parent the local pose is kept.
      {"parent", [&] { return Instantiate(bike, anchor->transform()); }, {11, 2, 3}, anchor->transform()},
      {"pose under a parent",
       [&] {
         return Instantiate(bike, {0, 1, 0}, Quaternion::identity(), anchor->transform());
       },
       {0, 1, 0},
       anchor->transform()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    GameObject* g = r.make();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(Near(g->transform()->position(), r.worldPosition));
    EXPECT_EQ(g->transform()->parent(), r.parent);
    EXPECT_TRUE(g->activeInHierarchy());
  }
}

TEST_F(InstantiateTest, ComponentFormAndRefusals) {
  auto* wh = wheel->GetComponent<CloneHolder>();
  CloneHolder* copy = Instantiate(wh);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, wh);
  EXPECT_EQ(copy->gameObject()->name, "wheel(Clone)");
  EXPECT_EQ(copy->speed, 7);

  LogCapture log;
  Object::Destroy(ground);
  EXPECT_EQ(Instantiate(ground), nullptr);
  EXPECT_EQ(Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Instantiate"), 2);
}

TEST_F(InstantiateTest, AnInstanceUnderAnInactiveParentWaitsForActivation) {
  GameObject* copy = Instantiate(bike, hidden->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(Trace().empty());
  EXPECT_FALSE(copy->activeInHierarchy());
  hidden->SetActive(true);
  EXPECT_EQ(Trace(), (std::vector<std::string>{"hidden Awake", "hidden OnEnable", "bike(Clone) Awake",
                                               "bike(Clone) OnEnable", "wheel Awake"}));
}

TEST_F(InstantiateTest, APrefabDocumentBuildsAFreshCopyEachTime) {
  auto prefab = std::make_shared<Prefab>();
  prefab->path = "prefabs/mem.json";
  prefab->document = nlohmann::json::parse(R"({"format": 1, "root": {"name": "Coin",
      "components": [{"type": "CloneHolder", "fields": {"speed": 4, "inside": {"ref": "/Coin/Body"}}}],
      "children": [{"name": "Body"}]}})");
  GameObject* a = Instantiate(prefab);
  GameObject* b = Instantiate(prefab, {2, 0, 0}, Quaternion::identity());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->name, "Coin(Clone)");
  EXPECT_EQ(Trace(), (std::vector<std::string>{"Coin(Clone) Awake", "Coin(Clone) OnEnable", "Coin(Clone) Awake",
                                               "Coin(Clone) OnEnable"}));
  EXPECT_EQ(a->GetComponent<CloneHolder>()->speed, 4);
  EXPECT_EQ(a->GetComponent<CloneHolder>()->inside.Get(), a->transform()->Find("Body")->gameObject());
  EXPECT_EQ(b->GetComponent<CloneHolder>()->inside.Get(), b->transform()->Find("Body")->gameObject());
  EXPECT_TRUE(Near(b->transform()->position(), {2, 0, 0}));

  LogCapture log;
  prefab->document["root"]["components"][0]["fields"]["speed"] = "fast";
  EXPECT_EQ(Instantiate(prefab), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "prefabs/mem.json: /Coin:CloneHolder.speed"), 1);
}

}  // namespace
