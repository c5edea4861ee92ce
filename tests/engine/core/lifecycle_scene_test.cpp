// Lifecycle on fixture scenes: the full callback sequence of a load, then rows that change
// activation, enabling and destruction from inside callbacks, and a scene switch with a survivor.
#include <set>

#include "core_test_support.h"
#include "engine/core/class_registry.h"
#include "engine/core/log.h"

using namespace eng;
using coretest::Note;
using coretest::Trace;

namespace {

// Which callbacks are written to the trace (all of them are passed to the hook).
std::set<std::string>& Recorded() {
  static std::set<std::string> s;
  return s;
}
const std::set<std::string> kAllCallbacks = {"Awake",      "OnEnable", "Start",     "FixedUpdate", "Update",
                                             "LateUpdate", "OnGUI",    "OnDisable", "OnDestroy"};
const std::set<std::string> kNoPerFrameExceptUpdate = {"Awake",  "OnEnable",  "Start",
                                                       "Update", "OnDisable", "OnDestroy"};

class LifeRecorder;
std::function<void(LifeRecorder&, const std::string&)>& Hook() {
  static std::function<void(LifeRecorder&, const std::string&)> h;
  return h;
}

// "P/-1": object name and execution order, the way the traces name a component.
std::string Who(const Component& c) { return c.gameObject()->name + "/" + std::to_string(c.executionOrder()); }

class LifeRecorder : public MonoBehaviour {
 public:
  void Awake() override { Record("Awake"); }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void FixedUpdate() override { Record("FixedUpdate"); }
  void Update() override { Record("Update"); }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnGUI() override { Record("OnGUI"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const std::string& cb) {
    if (Recorded().count(cb)) Note(std::to_string(Runtime::Get().phase) + " " + Who(*this) + " " + cb);
    if (Hook()) Hook()(*this, cb);
  }
};

class LifeRecM1 : public LifeRecorder {
  ENG_COMPONENT(LifeRecM1)
};
class LifeRec0 : public LifeRecorder {
  ENG_COMPONENT(LifeRec0)
};
class LifeRecP5 : public LifeRecorder {
  ENG_COMPONENT(LifeRecP5)
};
// The usual "current instance" static of game classes.
class LifeSingleton : public MonoBehaviour {
  ENG_COMPONENT(LifeSingleton)
 public:
  static Handle<LifeSingleton> instance;
  void Awake() override { instance = this; }
};
Handle<LifeSingleton> LifeSingleton::instance;

ENG_CLASS(LifeRecM1, eng::MonoBehaviour)
ENG_ORDER(-1)
ENG_END()
ENG_CLASS(LifeRec0, eng::MonoBehaviour)
ENG_END()
ENG_CLASS(LifeRecP5, eng::MonoBehaviour)
ENG_ORDER(5)
ENG_END()
ENG_CLASS(LifeSingleton, eng::MonoBehaviour)
ENG_END()

// A scene object by name, inactive ones included.
GameObject* Obj(const std::string& name) {
  for (GameObject* g : Runtime::Get().activeScene()->roots)
    if (g->name == name) return g;
  for (GameObject* g : Runtime::Get().persistentScene().roots)
    if (g->name == name) return g;
  ADD_FAILURE() << "no object " << name;
  return nullptr;
}
template <class T>
T* Comp(const std::string& name) {
  GameObject* g = Obj(name);
  return g ? g->GetComponent<T>() : nullptr;
}

class LifecycleTest : public coretest::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    UseFixture("lifecycle");
    loadedId_ = SceneManager::sceneLoaded().Add(
        [](SceneInfo s, LoadSceneMode) { Note(std::to_string(Runtime::Get().phase) + " sceneLoaded " + s.name); });
  }
  void TearDown() override {
    SceneManager::sceneLoaded().Remove(loadedId_);
    Hook() = nullptr;
    RuntimeTest::TearDown();
  }
  int loadedId_ = 0;
};

TEST_F(LifecycleTest, LoadThenFirstFramesFollowTheOrderKey) {
  Recorded() = kAllCallbacks;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Life"));
  TracedFrames(2);
  // Order key: execution order, then file order. C/0 is disabled (Awake only); D is inactive.
  // The first 1/60 s frame has no fixed step; the second has one.
  const std::vector<std::string> expected = {
      "0 A/-1 Awake",       "0 A/-1 OnEnable",    "0 C/-1 Awake",      "0 C/-1 OnEnable",
      "0 B/0 Awake",        "0 B/0 OnEnable",     "0 C/0 Awake",       "0 A/5 Awake",
      "0 A/5 OnEnable",     "0 sceneLoaded Life", "frame 1",           "4 A/-1 Start",
      "4 C/-1 Start",       "4 B/0 Start",        "4 A/5 Start",       "10 A/-1 Update",
      "10 C/-1 Update",     "10 B/0 Update",      "10 A/5 Update",     "15 A/-1 LateUpdate",
      "15 C/-1 LateUpdate", "15 B/0 LateUpdate",  "15 A/5 LateUpdate", "17 A/-1 OnGUI",
      "17 C/-1 OnGUI",      "17 B/0 OnGUI",       "17 A/5 OnGUI",      "frame 2",
      "5 A/-1 FixedUpdate", "5 C/-1 FixedUpdate", "5 B/0 FixedUpdate", "5 A/5 FixedUpdate",
      "10 A/-1 Update",     "10 C/-1 Update",     "10 B/0 Update",     "10 A/5 Update",
      "15 A/-1 LateUpdate", "15 C/-1 LateUpdate", "15 B/0 LateUpdate", "15 A/5 LateUpdate",
      "17 A/-1 OnGUI",      "17 C/-1 OnGUI",      "17 B/0 OnGUI",      "17 A/5 OnGUI"};
  EXPECT_EQ(Trace(), expected);
}

// One action of a row: at `frame` (0 = the load), when `who` gets `cb`, run `fn`.
struct Action {
  int64_t frame;
  std::string who, cb;
  std::function<void()> fn;
};

struct Row {
  const char* name;
  std::vector<Action> actions;
  int frames;
  std::vector<std::string> expected;
};

TEST_F(LifecycleTest, RowsChangingStateFromCallbacks) {
  Handle<GameObject> q;  // for the destroy row
  const std::vector<std::string> load = {"0 P/-1 Awake",   "0 P/-1 OnEnable", "0 P/0 Awake",
                                         "0 P/0 OnEnable", "0 Q/0 Awake",     "0 Q/0 OnEnable",
                                         "0 P/5 Awake",    "0 P/5 OnEnable",  "0 sceneLoaded Rows"};
  const std::vector<std::string> frame1 = {"frame 1",       "4 P/-1 Start",  "4 P/0 Start",
                                           "4 Q/0 Start",   "4 P/5 Start",   "10 P/-1 Update",
                                           "10 P/0 Update", "10 Q/0 Update", "10 P/5 Update"};
  auto with = [&](std::vector<std::string> tail, bool standardStart = true) {
    std::vector<std::string> all = load;
    if (standardStart) all.insert(all.end(), frame1.begin(), frame1.end());
    all.insert(all.end(), tail.begin(), tail.end());
    return all;
  };
  const Row rows[] = {
      {"SetActive inside Update",
       {{2, "P/0", "Update", [] { Obj("Q")->SetActive(false); }},
        {3, "P/0", "Update", [] { Obj("Q")->SetActive(true); }}},
       3,
       with({"frame 2", "10 P/-1 Update", "10 P/0 Update", "10 Q/0 OnDisable", "10 P/5 Update", "frame 3",
             "10 P/-1 Update", "10 P/0 Update", "10 Q/0 OnEnable", "10 Q/0 Update", "10 P/5 Update"})},
      {"activated and deactivated in one frame: no Start until a later activation",
       {{2, "P/0", "Update",
         [] {
           Obj("R")->SetActive(true);
           Obj("R")->SetActive(false);
         }},
        {4, "P/0", "Update", [] { Obj("R")->SetActive(true); }}},
       5,
       with({"frame 2",          "10 P/-1 Update",  "10 P/0 Update", "10 R/0 Awake",  "10 R/0 OnEnable",
             "10 R/0 OnDisable", "10 Q/0 Update",   "10 P/5 Update", "frame 3",       "10 P/-1 Update",
             "10 P/0 Update",    "10 Q/0 Update",   "10 P/5 Update", "frame 4",       "10 P/-1 Update",
             "10 P/0 Update",    "10 R/0 OnEnable", "10 Q/0 Update", "10 P/5 Update", "frame 5",
             "4 R/0 Start",      "10 P/-1 Update",  "10 P/0 Update", "10 Q/0 Update", "10 R/0 Update",
             "10 P/5 Update"})},
      {"an Awake that deactivates its own object defers the object's other components",
       {{0, "P/-1", "Awake", [] { Obj("P")->SetActive(false); }},
        {2, "Q/0", "Update", [] { Obj("P")->SetActive(true); }}},
       3,
       {"0 P/-1 Awake",   "0 Q/0 Awake",     "0 Q/0 OnEnable", "0 sceneLoaded Rows", "frame 1",      "4 Q/0 Start",
        "10 Q/0 Update",  "frame 2",         "10 Q/0 Update",  "10 P/-1 OnEnable",   "10 P/0 Awake", "10 P/0 OnEnable",
        "10 P/5 Awake",   "10 P/5 OnEnable", "frame 3",        "4 P/-1 Start",       "4 P/0 Start",  "4 P/5 Start",
        "10 P/-1 Update", "10 P/0 Update",   "10 Q/0 Update",  "10 P/5 Update"}},
      {"destroy: OnDisable then OnDestroy at step 18; the handle reads null only after it",
       {{1, "P/5", "Update", [&q] { q = Obj("Q"); }},
        {2, "P/0", "Update", [&q] { Object::Destroy(q.Get()); }},
        {2, "P/5", "OnGUI", [&q] { Note(std::string("17 Q handle ") + (q ? "live" : "null")); }},
        {2, "P/5", "Update", [&q] { Note(std::string("10 Q pending ") + (q->IsPendingDestroy() ? "yes" : "no")); }},
        {3, "P/-1", "Update", [&q] { Note(std::string("10 Q handle ") + (q ? "live" : "null")); }}},
       3,
       with({"frame 2", "10 P/-1 Update", "10 P/0 Update", "10 P/5 Update", "10 Q pending yes", "17 Q handle live",
             "18 Q/0 OnDisable", "18 Q/0 OnDestroy", "frame 3", "10 P/-1 Update", "10 Q handle null", "10 P/0 Update",
             "10 P/5 Update"})},
      {"a disabled component gets OnDisable and no Update; re-enabled it resumes without a new Start",
       {{2, "P/-1", "Update", [] { Comp<LifeRec0>("P")->SetEnabled(false); }},
        {3, "P/-1", "Update", [] { Comp<LifeRec0>("P")->SetEnabled(true); }}},
       3,
       with({"frame 2", "10 P/-1 Update", "10 P/0 OnDisable", "10 Q/0 Update", "10 P/5 Update", "frame 3",
             "10 P/-1 Update", "10 P/0 OnEnable", "10 P/0 Update", "10 Q/0 Update", "10 P/5 Update"})},
      {"components added during Update start in order key, not in the order they were added",
       {{2, "P/0", "Update",
         [] {
           Obj("Q")->AddComponent<LifeRecP5>();
           Obj("Q")->AddComponent<LifeRecM1>();
         }}},
       3,
       with({"frame 2", "10 P/-1 Update", "10 P/0 Update", "10 Q/5 Awake", "10 Q/5 OnEnable", "10 Q/-1 Awake",
             "10 Q/-1 OnEnable", "10 Q/0 Update", "10 P/5 Update", "frame 3", "4 Q/-1 Start", "4 Q/5 Start",
             "10 P/-1 Update", "10 Q/-1 Update", "10 P/0 Update", "10 Q/0 Update", "10 P/5 Update", "10 Q/5 Update"})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Runtime::Create(RuntimeOptions{});
    Trace().clear();
    Recorded() = kNoPerFrameExceptUpdate;
    const std::vector<Action>* actions = &row.actions;
    Hook() = [actions](LifeRecorder& r, const std::string& cb) {
      for (const Action& a : *actions)
        if (a.frame == Runtime::Get().t.frameCount && a.who == Who(r) && a.cb == cb) a.fn();
    };
    ASSERT_TRUE(SceneManager::LoadSceneNow("Rows"));
    TracedFrames(row.frames);
    EXPECT_EQ(Trace(), row.expected);
    Hook() = nullptr;
  }
}

TEST_F(LifecycleTest, SceneSwitchDestroysTheOldSceneAndKeepsDontDestroyOnLoadRoots) {
  Recorded() = kNoPerFrameExceptUpdate;
  Hook() = [](LifeRecorder& r, const std::string& cb) {
    int64_t frame = Runtime::Get().t.frameCount;
    if (Who(r) == "K/5" && cb == "Awake") DontDestroyOnLoad(r.gameObject());
    if (Who(r) == "S/0" && cb == "Update" && frame == 2) SceneManager::LoadScene("next");
  };
  ASSERT_TRUE(SceneManager::LoadSceneNow("Switch"));
  ASSERT_TRUE(LifeSingleton::instance);
  Handle<GameObject> keeper = GameObject::Find("K");
  TracedFrames(2);
  EXPECT_TRUE(LifeSingleton::instance) << "the old scene lives until the switch is applied";
  TracedFrames(2);
  const std::vector<std::string> expected = {
      "0 S/0 Awake", "0 S/0 OnEnable", "0 K/5 Awake", "0 K/5 OnEnable", "0 sceneLoaded Switch", "frame 1",
      "4 S/0 Start", "4 K/5 Start", "10 S/0 Update", "10 K/5 Update", "frame 2", "10 S/0 Update", "10 K/5 Update",
      // Applied at step 2 of the next frame; Starts of the new scene at step 4.
      "frame 3", "2 S/0 OnDisable", "2 S/0 OnDestroy", "2 N/-1 Awake", "2 N/-1 OnEnable", "2 N/0 Awake",
      "2 N/0 OnEnable", "2 sceneLoaded Next", "4 N/-1 Start", "4 N/0 Start", "10 N/-1 Update", "10 N/0 Update",
      "10 K/5 Update", "frame 4", "10 N/-1 Update", "10 N/0 Update", "10 K/5 Update"};
  EXPECT_EQ(Trace(), expected);
  EXPECT_FALSE(LifeSingleton::instance) << "a static instance handle reads null once its scene is unloaded";
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
  ASSERT_TRUE(keeper);
  EXPECT_EQ(keeper->scene(), &rt().persistentScene());
  EXPECT_EQ(GameObject::Find("K"), keeper.Get());
}

TEST_F(LifecycleTest, AComponentDisabledInTheFileStartsOnceEnabled) {
  Recorded() = {"OnEnable", "Start", "Update"};
  ASSERT_TRUE(SceneManager::LoadSceneNow("Life"));
  TracedFrames(1);
  Trace().clear();
  Comp<LifeRec0>("B")->transform()->Find("C")->gameObject()->GetComponent<LifeRec0>()->SetEnabled(true);
  TracedFrames(1);
  const std::vector<std::string> expected = {"0 C/0 OnEnable", "frame 2",       "4 C/0 Start",   "10 A/-1 Update",
                                             "10 C/-1 Update", "10 B/0 Update", "10 C/0 Update", "10 A/5 Update"};
  EXPECT_EQ(Trace(), expected);
}

TEST_F(LifecycleTest, DontDestroyOnLoadOnAChildWarnsAndDoesNothing) {
  Recorded() = {};
  ASSERT_TRUE(SceneManager::LoadSceneNow("Life"));
  GameObject* c = GameObject::Find("C");
  ASSERT_NE(c, nullptr);
  LogCapture log;
  DontDestroyOnLoad(c);
  EXPECT_EQ(log.Count(LogLevel::Warning, "root"), 1);
  EXPECT_NE(c->scene(), &rt().persistentScene());
  EXPECT_EQ(c->transform()->parent()->gameObject()->name, "B");
}

}  // namespace
