// Scene and prefab files: values, references, prefab instances with overrides, and files with
// errors, which are reported in full and never load.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core_test_support.h"
#include "engine/core/class_registry.h"
#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"

using namespace eng;
using coretest::Near;
using coretest::Note;
using coretest::Trace;

namespace {
enum class FileMode { A, B };
// FileStop is the element type of FileHolder::stops. Its fields reach the loader through the
// ENG_FIELD list below, and a key outside that list is an error in the scene file, as the "wot"
// row of the broken scene shows.
struct FileStop {
  float at = 0;
  std::string what;
  ENG_RECORD(FileStop)
};
}  // namespace

namespace eng {
ENG_ENUM_NAMES(FileMode, A, B)
}  // namespace eng

namespace {

ENG_RECORD_DEF(FileStop)
ENG_FIELD(at)
ENG_FIELD(what)
ENG_END()

class FileHolder : public MonoBehaviour {
  ENG_COMPONENT(FileHolder)
 public:
  float speed = 0;
  // The default -1 differs from the counts expected below (2 and 4), so a count that was never
  // read from the file cannot pass for a loaded one.
  int count = -1;
  bool flag = false;
  std::string label;
  Vector3 offset;
  FileMode mode = FileMode::A;
  std::vector<FileStop> stops;
  Handle<GameObject> target;
  Handle<FileHolder> peer;
  std::vector<Handle<GameObject>> targets;
  // These three notes go to the shared trace. The broken scene test relies on the trace staying
  // empty to show that neither the old scene's objects nor the new ones got a callback.
  void Awake() override { Note(gameObject()->name + " Awake"); }
  void OnDisable() override { Note(gameObject()->name + " OnDisable"); }
  void OnDestroy() override { Note(gameObject()->name + " OnDestroy"); }
};
ENG_CLASS(FileHolder, eng::MonoBehaviour)
ENG_FIELD(speed)
ENG_FIELD(count)
ENG_FIELD(flag)
ENG_FIELD(label)
ENG_FIELD(offset)
ENG_FIELD(mode)
ENG_FIELD(stops)
ENG_FIELD(target)
ENG_FIELD(peer)
ENG_FIELD(targets)
ENG_END()

// The one probe module of this test program.
using coretest::StepProbeModule;
ENG_MODULE(StepProbeModule, 1000)

class FileTag : public MonoBehaviour {
  ENG_COMPONENT(FileTag)
};
ENG_CLASS(FileTag, eng::MonoBehaviour)
ENG_END()

int CountObjects() {
  int n = 0;
  // Visits the runtime's objects and ignores which ones they are. The tests compare the count
  // before and after a failed load, so an object left over from a half-built scene shows up as a
  // difference.
  Runtime::Get().ForEachObject([&](GameObject*) { ++n; });
  return n;
}
// Looks only at the active scene's roots and returns the first match, or null when no root has the
// name. Children are never searched, so a prefab's inner object cannot be mistaken for an
// instance.
GameObject* Root(const std::string& name) {
  for (GameObject* g : Runtime::Get().activeScene()->roots)
    if (g->name == name) return g;
  return nullptr;
}
// Returns null both when the path finds no object and when the object has no FileHolder.
// GameObject::Find passes over inactive objects, so an inactive holder has to be reached another
// way, such as through a reference.
FileHolder* HolderAt(const std::string& path) {
  GameObject* g = GameObject::Find(path);
  return g ? g->GetComponent<FileHolder>() : nullptr;
}

class SceneFilesTest : public coretest::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    UseFixture("files");
  }
};

TEST_F(SceneFilesTest, ABrokenSceneReportsEveryErrorAndTheOldSceneStays) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Good"));
  // A handle is kept instead of a raw pointer so that it can be tested after the frames have run.
  // If the failed switch destroyed the object, the handle would turn false.
  Handle<GameObject> keep = GameObject::Find("Keep");
  ASSERT_TRUE(keep);
  int objects = CountObjects();
  int switches = coretest::SceneSwitchCount();
  // Loading "Good" has already run callbacks that write notes. Clearing the trace here means that
  // a note found later can only come from the attempt to load "Broken".
  Trace().clear();
  LogCapture log;
  // The request returns true although the file is broken, because the scene name is known. The
  // errors are looked for in the log after the frames, not in this return value.
  ASSERT_TRUE(SceneManager::LoadScene("Broken"));
  Frames(2);
  EXPECT_EQ(coretest::SceneSwitchCount(), switches) << "the layers are not told of a switch that did not happen";
  const std::string f = "scenes/Broken.json: ";
  // Each entry is a fragment that must occur in exactly one error message. There are 16 entries,
  // so the closing message must say "16 error(s)". The cycle entry lacks the scene prefix because
  // that message starts from a prefab file.
  const std::vector<std::string> errors = {
      f + "/U:NoSuchType: unknown component type",
      f + "/F:FileHolder.sped: unknown field",
      f + "/W:FileHolder.speed: expected a number, got a string",
      f + "/W:FileHolder.offset: expected a vector of 2 or 3 numbers, element 1 is a string",
      f + "/E:FileHolder.mode: unknown enum value \"Sideways\"",
      f + "/E:FileHolder.stops: unknown field \"wot\" of FileStop",
      f + "/D/Deep:FileHolder.target: dangling reference \"/Nowhere\"",
      f + "/D/Deep:FileHolder.peer: dangling reference \"/F:FileTag\" (the object has no FileTag)",
      f + "/D/Deep:FileHolder.targets: dangling reference \"../Gone\"",
      f + "/T.tag: tag \"NoSuchTag\" is not defined",
      f + "/L.layer: unknown layer \"NoSuchLayer\"",
      f + "/M.prefab: prefabs/missing.json: file not found",
      "prefab cycle through \"prefabs/loop_a.json\"",
      f + "/BJ.prefab: prefabs/bad.json: not valid JSON",
      f + "/Ov/Body:FileHolder.nope: unknown field",
      f + "/Ov.overrides: override path \"Nope\" names no object of the prefab",
  };
  for (const std::string& e : errors) EXPECT_EQ(log.Count(LogLevel::Error, e), 1) << e;
  EXPECT_EQ(log.Count(LogLevel::Error, "scene \"Broken\" not loaded: " + std::to_string(errors.size()) + " error(s)"),
            1);
  // An empty fragment matches every message of the level, so this counts all errors: the 16 listed
  // ones plus the closing summary make 17. A new error in the fixture needs a new entry above, or
  // this check fails.
  EXPECT_EQ(log.Count(LogLevel::Error, ""), static_cast<int>(errors.size()) + 1) << "nothing else, nothing twice";
  // The cycle is reported inside the prefab, naming the scene instance it came through.
  EXPECT_EQ(log.Count(LogLevel::Error, "prefabs/loop_b.json"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "scenes/Broken.json: /Cy"), 1);

  EXPECT_EQ(SceneManager::GetActiveScene().name, "Good");
  EXPECT_TRUE(keep);
  EXPECT_TRUE(Trace().empty()) << "no callback ran, old or new";
  EXPECT_EQ(CountObjects(), objects) << "nothing of the broken file is left behind";
  EXPECT_EQ(rt().scenes().size(), 1u);
  // A good scene must still load after the failure, and it raises the switch count by exactly one.
  // This also shows that the counter does move, so its standing still above means something.
  ASSERT_TRUE(SceneManager::LoadSceneNow("Refs"));
  EXPECT_EQ(coretest::SceneSwitchCount(), switches + 1);
}

TEST_F(SceneFilesTest, BadJsonAndTypeConfusedKeysAreReportedNotThrown) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Good"));
  int objects = CountObjects();
  struct Row {
    const char* scene;
    std::vector<std::string> errors;
  };
  // The fragments must be distinct enough to match once each. An object without a usable name
  // appears as "?" in its path, and the two "/?.name" fragments differ right after the colon, so
  // neither matches the other's message.
  const Row rows[] = {
      {"BadJson", {"scenes/BadJson.json: not valid JSON"}},
      {"Odd",
       {"scenes/Odd.json: \"format\" must be 1", "scenes/Odd.json: /?.name: name must be a string",
        "scenes/Odd.json: /?.name: the prefab instance's name must be a string",
        "scenes/Odd.json: /Coin.overrides: an override needs", "scenes/Odd.json: /Fine.layer: unknown layer 3.5",
        "scenes/Odd.json: /Fine.active: expected a bool, got a string"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.scene);
    LogCapture log;
    // Starts as true so that the check below also fails if the call throws before it assigns a
    // result.
    bool loaded = true;
    EXPECT_NO_THROW(loaded = SceneManager::LoadSceneNow(r.scene));
    EXPECT_FALSE(loaded);
    for (const std::string& e : r.errors) EXPECT_EQ(log.Count(LogLevel::Error, e), 1) << e;
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Good");
    EXPECT_EQ(CountObjects(), objects);
  }
}

TEST_F(SceneFilesTest, ValuesAndReferences) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("refs"));  // scene names ignore case
  FileHolder* h = HolderAt("Holder");
  ASSERT_NE(h, nullptr);
  GameObject* bike = GameObject::Find("Bike");
  ASSERT_NE(bike, nullptr);
  GameObject* w0 = bike->transform()->GetChild(0)->gameObject();
  GameObject* w1 = bike->transform()->GetChild(1)->gameObject();
  GameObject* w2 = bike->transform()->GetChild(2)->gameObject();
  EXPECT_EQ(h->target.Get(), w1) << "#1 picks the second same-named sibling";
  ASSERT_TRUE(h->peer);
  EXPECT_EQ(h->peer->count, 2) << ":Type#1 picks the second component of that type";
  // The size is checked before the indexing below. The fourth reference resolves to nothing but
  // still takes up a slot, so the list keeps its length of 4 and the positions of the other
  // entries.
  ASSERT_EQ(h->targets.size(), 4u);
  EXPECT_EQ(h->targets[0].Get(), w0);
  EXPECT_EQ(h->targets[1].Get(), w2);
  ASSERT_TRUE(h->targets[2]);
  EXPECT_EQ(h->targets[2]->tag, "Player");
  EXPECT_FALSE(h->targets[3]);
  EXPECT_TRUE(Near(h->offset, {1, 2, 0}));
  EXPECT_TRUE(h->flag);
  EXPECT_EQ(h->label, "x");
  EXPECT_EQ(h->mode, FileMode::B);
  EXPECT_EQ(h->count, 4) << "a whole float is accepted for an int";
  ASSERT_EQ(h->stops.size(), 2u);
  EXPECT_FLOAT_EQ(h->stops[1].at, 2.5f);
  EXPECT_EQ(h->stops[1].what, "b");
  EXPECT_EQ(h->gameObject()->layer(), 5);
  // Relative references start at the object holding the field; inactive targets resolve too.
  FileHolder* kid = HolderAt("Holder/Kid");
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->target.Get(), h->gameObject());
  ASSERT_TRUE(kid->peer);
  // "Sib" is inactive, so HolderAt could not find it by path. The reference held by the kid is the
  // way to reach it.
  EXPECT_EQ(kid->peer->gameObject()->name, "Sib");
  EXPECT_FALSE(kid->peer->enabled());
  EXPECT_FALSE(kid->peer->gameObject()->activeSelf());
}

TEST_F(SceneFilesTest, PrefabInstancesWithOverrides) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Prefabs"));
  GameObject* coin1 = Root("Coin1");
  GameObject* coin2 = Root("Coin2");
  GameObject* watcher = Root("Watcher");
  ASSERT_NE(coin1, nullptr);
  ASSERT_NE(coin2, nullptr);
  ASSERT_NE(watcher, nullptr);
  EXPECT_TRUE(Near(coin1->transform()->position(), {4, 1, 0}));
  FileHolder* c1 = coin1->GetComponent<FileHolder>();
  // "Body" is searched below this instance, not in the whole scene, because each coin instance has
  // a child of that name.
  FileHolder* b1 = coin1->transform()->Find("Body")->gameObject()->GetComponent<FileHolder>();
  EXPECT_EQ(c1->label, "over");
  EXPECT_FLOAT_EQ(b1->speed, 3);
  EXPECT_FALSE(b1->enabled());
  EXPECT_EQ(b1->gameObject()->tag, "Player");
  // The body's world position follows the instance's overridden one: it lies 0.5 above the root's
  // (4, 1, 0).
  EXPECT_TRUE(Near(b1->transform()->position(), {4, 1.5f, 0}));
  // References inside the prefab stay inside each instance, whatever the instance is called.
  EXPECT_EQ(c1->target.Get(), b1->gameObject());
  EXPECT_EQ(c1->peer.Get(), b1);
  // The last override of a field replaces the whole list; its references are paths of the scene.
  ASSERT_EQ(c1->targets.size(), 3u);
  EXPECT_EQ(c1->targets[0].Get(), watcher);
  EXPECT_EQ(c1->targets[1].Get(), coin2);
  EXPECT_EQ(c1->targets[2].Get(), b1->gameObject());
  // The second instance shows that the first one's overrides were not written into the shared
  // prefab: its label is still "coin" and its body's speed is 1, where the first instance has
  // "over" and 3.
  FileHolder* c2 = coin2->GetComponent<FileHolder>();
  GameObject* body2 = coin2->transform()->Find("Body")->gameObject();
  EXPECT_EQ(c2->label, "coin");
  EXPECT_EQ(c2->target.Get(), body2);
  ASSERT_EQ(c2->targets.size(), 2u);
  EXPECT_EQ(c2->targets[0].Get(), body2);
  EXPECT_EQ(c2->targets[1].Get(), coin2);
  EXPECT_FLOAT_EQ(body2->GetComponent<FileHolder>()->speed, 1);
  EXPECT_EQ(watcher->GetComponent<FileHolder>()->target.Get(), body2);
  // A nested prefab with its own override.
  Transform* inner = GameObject::Find("Crate")->transform()->Find("Inner/Body");
  ASSERT_NE(inner, nullptr);
  EXPECT_FLOAT_EQ(inner->gameObject()->GetComponent<FileHolder>()->speed, 9);
}

TEST_F(SceneFilesTest, AssetLookupIgnoresCaseAndCaseTwinsFailInit) {
  // This check has to come before the comparison below, since two failed lookups would both give
  // an empty result and compare equal.
  EXPECT_FALSE(Resources::Resolve("SCENES/good.JSON").empty());
  EXPECT_EQ(Resources::Resolve("SCENES/good.JSON"), Resources::Resolve("scenes/Good.json"));
  EXPECT_EQ(SceneManager::BuildIndexOf("PREFABS"), 5);
  EXPECT_EQ(SceneManager::BuildIndexOf("nope"), -1);

  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // directory.
  fs::path dir = fs::temp_directory_path() / ("veltrano_case_" + std::to_string(::getpid()));
  fs::create_directories(dir / "data");
  // Both files can exist only on a case-sensitive file system; elsewhere the second write would
  // replace the first. Each stream is a temporary, so its file is closed at the end of the
  // statement, before Init looks at the directory.
  std::ofstream(dir / "data" / "level.json") << "{}";
  std::ofstream(dir / "data" / "Level.json") << "{}";
  LogCapture log;
  EXPECT_FALSE(Resources::Init(dir.string()));
  EXPECT_EQ(log.Count(LogLevel::Error, "differ only in case"), 1);
  fs::remove_all(dir);
  // Init was last pointed at the directory just removed, so the fixture is set again.
  UseFixture("files");
}

TEST_F(SceneFilesTest, ResourcesShareOneAssetPerPathAndLookInTheTypeFolder) {
  auto coin = Resources::Load<Prefab>("prefabs/coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->name, "coin");
  EXPECT_EQ(coin->path, "prefabs/coin.json");
  // This compares pointers, so a second load with equal contents would fail. Both spellings must
  // lead to the very same asset.
  EXPECT_EQ(Resources::Load<Prefab>("PREFABS/Coin"), coin) << "one shared asset whatever the case";
  EXPECT_EQ(Resources::Load<Prefab>("coin"), coin) << "found under the type's folder";
  LogCapture log;
  EXPECT_EQ(Resources::Load<Prefab>("prefabs/nothing"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning, "prefabs/nothing"), 1);
  EXPECT_EQ(Resources::Load<Prefab>("prefabs/bad"), nullptr) << "a file that does not parse gives null";
  GameObject* g = Instantiate(coin);
  ASSERT_NE(g, nullptr);
  // The capital C shows that the clone is not named after the asset, whose name "coin" comes from
  // the file name.
  EXPECT_EQ(g->name, "Coin(Clone)");
  EXPECT_EQ(g->GetComponent<FileHolder>()->target.Get(), g->transform()->Find("Body")->gameObject());
  EXPECT_EQ(Resources::List("prefabs").size(), 5u);
}

}  // namespace
