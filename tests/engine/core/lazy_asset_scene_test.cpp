// Asset references read on first use: a scene load checks that each named file exists but parses
// none; the first Get reads the file through Resources, later ones and copies share it; a file that
// does not parse gives null with one logged line; a path naming nothing refuses the scene.
#include "core_test_support.h"
#include "engine/core/class_registry.h"
#include "engine/core/lazy_asset.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"

using namespace eng;

namespace {

class LazyHolder : public MonoBehaviour {
  ENG_COMPONENT(LazyHolder)
 public:
  LazyAsset<Prefab> one;
  std::vector<LazyAsset<Prefab>> list;
};
ENG_CLASS(LazyHolder, eng::MonoBehaviour)
ENG_FIELD(one)
ENG_FIELD(list)
ENG_END()

class LazyAssetTest : public coretest::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    UseFixture("lazy");
  }
  static LazyHolder* Holder() {
    GameObject* g = GameObject::Find("Holder");
    return g ? g->GetComponent<LazyHolder>() : nullptr;
  }
};

TEST_F(LazyAssetTest, TheSceneLoadReadsNothingAndTheFirstGetReadsTheSharedAsset) {
  LogCapture log;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Holder"));
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0) << "the damaged file is not read by the load";
  LazyHolder* h = Holder();
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(h->list.size(), 3u);
  EXPECT_EQ(h->one.path(), "prefabs/good.json");
  EXPECT_EQ(h->list[0].path(), "Prefabs/Good");
  EXPECT_FALSE(h->one.tried());
  for (const auto& a : h->list) EXPECT_FALSE(a.tried()) << a.path();

  std::shared_ptr<Prefab> good = h->one.Get();
  ASSERT_NE(good, nullptr);
  EXPECT_TRUE(h->one.tried());
  EXPECT_EQ(good->name, "good");
  EXPECT_EQ(good->path, "prefabs/good.json");
  EXPECT_FALSE(h->list[0].tried()) << "reading one reference leaves the others alone";
  EXPECT_EQ(h->list[0].Get(), good) << "every spelling of a path shares one asset";
  EXPECT_EQ(Resources::Load<Prefab>("prefabs/good"), good);
  GameObject* copy = Instantiate(good);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->childCount(), 1);

  // A null entry names nothing and reads nothing.
  EXPECT_FALSE(h->list[2]);
  EXPECT_EQ(h->list[2].Get(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
}

TEST_F(LazyAssetTest, ADamagedFileGivesNullWithOneLineWhenFirstRead) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Holder"));
  LazyHolder* h = Holder();
  ASSERT_NE(h, nullptr);
  LogCapture log;
  EXPECT_TRUE(h->list[1]);
  EXPECT_EQ(h->list[1].Get(), nullptr);
  EXPECT_EQ(h->list[1].Get(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "prefabs/damaged.json"), 1) << "read once, reported once";
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 1);
}

TEST_F(LazyAssetTest, APathNamingNoFileRefusesTheScene) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Holder"));
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadSceneNow("Missing"));
  EXPECT_EQ(log.Count(LogLevel::Error,
                      "scenes/Missing.json: /Holder:LazyHolder.list: asset \"prefabs/nothing.json\" not found"),
            1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Holder");
}

TEST_F(LazyAssetTest, ACopyOfTheHolderSharesPathAndReadAsset) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Holder"));
  LazyHolder* h = Holder();
  ASSERT_NE(h, nullptr);
  GameObject* unread = Instantiate(h->gameObject());
  ASSERT_NE(unread, nullptr);
  LazyHolder* c = unread->GetComponent<LazyHolder>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->one.path(), "prefabs/good.json");
  EXPECT_FALSE(c->one.tried());
  std::shared_ptr<Prefab> good = h->one.Get();
  GameObject* read = Instantiate(h->gameObject());
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->GetComponent<LazyHolder>()->one.tried());
  EXPECT_EQ(read->GetComponent<LazyHolder>()->one.Get(), good);
  EXPECT_EQ(c->one.Get(), good);
}

}  // namespace
