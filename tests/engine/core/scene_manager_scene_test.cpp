// The scene manager: requests made inside frames, the last one winning, background loads and
// their progress, and requests that fail.
#include <thread>

#include "core_test_support.h"
#include "engine/core/class_registry.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

using namespace eng;
using coretest::Note;
using coretest::Trace;

namespace {

class MgrProbe : public MonoBehaviour {
  ENG_COMPONENT(MgrProbe)
 public:
  // Runs once, from the Update of the first probe that gets there.
  static std::function<void()>& OnUpdate() {
    // One slot is shared by every probe, whatever scene it lives in. It outlives a single test, so
    // TearDown has to empty it.
    static std::function<void()> fn;
    return fn;
  }
  void Awake() override { Note(gameObject()->name + " Awake"); }
  void OnDestroy() override { Note(gameObject()->name + " OnDestroy"); }
  void Update() override {
    // The callback is taken out and the slot emptied before the call. A moved-from std::function
    // has an unspecified state, hence the explicit null. Because the slot is empty by then, a
    // second probe updating in the same frame does not run the callback again, and the callback
    // itself may store a new one.
    if (auto fn = std::move(OnUpdate())) {
      OnUpdate() = nullptr;
      fn();
    }
  }
};
ENG_CLASS(MgrProbe, eng::MonoBehaviour)
ENG_END()

class SceneManagerTest : public coretest::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    UseFixture("manager");
    // Every switch is recorded as name and frame, such as "Three@3", so a test can check which
    // scene came, when it came and how often. The handler captures this, which is why TearDown
    // must remove it.
    loadedId_ = SceneManager::sceneLoaded().Add([this](SceneInfo s, LoadSceneMode mode) {
      loads.push_back(s.name + "@" + std::to_string(Runtime::Get().t.frameCount));
      EXPECT_EQ(mode, LoadSceneMode::Single);
      int step = Runtime::Get().phase;
      EXPECT_TRUE(step == 2 || step == 0) << "a switch is applied at step 2 (or outside frames), not " << step;
    });
    // This load runs outside the frames, and one frame follows it. A test's first Frames(1) is
    // therefore frame 2, and a request made in it is applied in frame 3. The set-up's own load and
    // notes are then cleared away.
    ASSERT_TRUE(SceneManager::LoadSceneNow("One"));
    Frames(1);
    loads.clear();
    Trace().clear();
  }
  void TearDown() override {
    SceneManager::sceneLoaded().Remove(loadedId_);
    // Test callbacks capture local variables by reference. One that never ran would otherwise stay
    // in the static slot and be called in a later test, after those variables are gone.
    MgrProbe::OnUpdate() = nullptr;
    RuntimeTest::TearDown();
  }
  // Runs frames (yielding to the reader thread between them) until `done`, at most `limit`.
  int FramesUntil(const std::function<bool()>& done, int limit = 200000) {
    // Returns the number of frames run, which is 0 if the condition already holds. Reaching the
    // limit is not reported as a failure, so the caller has to check its condition again
    // afterwards.
    int n = 0;
    while (!done() && n < limit) {
      Frames(1);
      ++n;
      std::this_thread::yield();
    }
    return n;
  }
  std::vector<std::string> loads;
  int loadedId_ = 0;
};

TEST_F(SceneManagerTest, TheLastRequestOfAFrameWinsAndLoadsOnce) {
  MgrProbe::OnUpdate() = [] {
    EXPECT_TRUE(SceneManager::LoadScene("Two"));
    EXPECT_TRUE(SceneManager::LoadScene(2));
  };
  Frames(1);
  EXPECT_TRUE(loads.empty()) << "applied at the next frame, not in the requesting one";
  // One frame would be enough for the switch. The further two would reveal a second load, had the
  // request for "Two" only been delayed.
  Frames(3);
  EXPECT_EQ(loads, (std::vector<std::string>{"Three@3"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Three");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
  // The first note being the old object's OnDestroy shows that the old scene is torn down before
  // any object of the new scene wakes.
  EXPECT_EQ(Trace().front(), "OneObj OnDestroy");
  for (const std::string& line : Trace()) EXPECT_EQ(line.find("TwoObj"), std::string::npos) << line;
}

TEST_F(SceneManagerTest, ASyncRequestAbandonsAnEarlierAsyncOne) {
  std::shared_ptr<AsyncOperation> op;
  MgrProbe::OnUpdate() = [&] {
    op = SceneManager::LoadSceneAsync("Two");
    SceneManager::LoadScene("Three");
  };
  Frames(1);
  ASSERT_NE(op, nullptr);
  FramesUntil([&] { return !loads.empty(); });
  // The extra frames give the abandoned background load time to come through, which would add a
  // second entry to the list.
  Frames(5);
  EXPECT_EQ(loads, (std::vector<std::string>{"Three@3"}));
  // An abandoned operation is not done either, so code that waits on isDone alone would wait on it
  // without end. That is why the loop above waits for a recorded load instead.
  EXPECT_TRUE(op->abandoned());
  EXPECT_FALSE(op->isDone());
}

TEST_F(SceneManagerTest, AnAsyncRequestAfterASyncOneWins) {
  std::shared_ptr<AsyncOperation> op;
  MgrProbe::OnUpdate() = [&] {
    SceneManager::LoadScene("Two");
    op = SceneManager::LoadSceneAsync("Three");
  };
  Frames(1);
  ASSERT_NE(op, nullptr);
  FramesUntil([&] { return op->isDone(); });
  Frames(3);
  ASSERT_EQ(loads.size(), 1u);
  // Finding the text at position 0 is a prefix test. The frame number is left open because it
  // depends on when the background read finishes.
  EXPECT_EQ(loads[0].rfind("Three@", 0), 0u) << loads[0];
  EXPECT_FALSE(op->abandoned());
}

TEST_F(SceneManagerTest, AsyncProgressAndActivationOnALaterFrame) {
  std::shared_ptr<AsyncOperation> op;
  int64_t requestFrame = -1;
  int completions = 0;
  MgrProbe::OnUpdate() = [&] {
    op = SceneManager::LoadSceneAsync("three");
    requestFrame = Time::frameCount();
    // A failed ASSERT returns only from this lambda, not from the test. The same check is
    // therefore repeated after the frame, before the operation is used there.
    ASSERT_NE(op, nullptr);
    op->completed.Add([&](AsyncOperation* o) {
      ++completions;
      EXPECT_EQ(o, op.get());
      EXPECT_TRUE(o->isDone());
    });
    EXPECT_FALSE(op->isDone());
    EXPECT_LE(op->progress(), 0.9f);
  };
  Frames(1);
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->isDone()) << "never activated in the request's frame";
  EXPECT_TRUE(loads.empty());
  float last = op->progress();
  // The condition also checks progress on each poll. The comparison stops once the operation is
  // done, so the final jump from at most 0.9 to 1.0 does not break the upper bound.
  int frames = FramesUntil([&] {
    float p = op->progress();
    if (!op->isDone()) {
      EXPECT_GE(p, last) << "progress never goes back";
      EXPECT_LE(p, 0.9f);
      last = p;
    }
    return op->isDone();
  });
  ASSERT_TRUE(op->isDone()) << "not done after " << frames << " frames";
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(completions, 1);
  ASSERT_EQ(loads.size(), 1u);
  int64_t loadedFrame = std::stoll(loads[0].substr(loads[0].find('@') + 1));
  EXPECT_GT(loadedFrame, requestFrame);
  EXPECT_EQ(loads[0].substr(0, 5), "Three");
  EXPECT_NE(GameObject::Find("FromA2/C"), nullptr);
  Frames(3);
  EXPECT_EQ(loads.size(), 1u);
}

TEST_F(SceneManagerTest, FailedAndUnknownRequestsAreLoggedAndDropped) {
  LogCapture log;
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_FALSE(SceneManager::LoadScene(17));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
  // LoadScene and LoadSceneAsync each log the unknown name once, which makes 2. The index 17 is
  // reported separately.
  EXPECT_EQ(log.Count(LogLevel::Error, "Nowhere"), 2);
  EXPECT_EQ(log.Count(LogLevel::Error, "17"), 1);
  Frames(2);
  EXPECT_TRUE(loads.empty());
  EXPECT_EQ(SceneManager::GetActiveScene().name, "One");

  // An unknown name does not cancel the request before it.
  ASSERT_TRUE(SceneManager::LoadScene("Two"));
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  // One frame is enough here because the request was made between frames, so the next frame
  // applies it.
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
  loads.clear();

  // A background load of a broken file fails; the old scene stays.
  Handle<GameObject> two = GameObject::Find("TwoObj");
  auto op = SceneManager::LoadSceneAsync("Broken");
  // A known scene with a broken file still yields an operation, while an unknown name gives null
  // at once. The failure shows later, when isDone and failed are both true.
  ASSERT_NE(op, nullptr);
  FramesUntil([&] { return op->isDone(); });
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(loads.empty());
  EXPECT_TRUE(two);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
  EXPECT_EQ(log.Count(LogLevel::Error, "scenes/Broken.json: /Bad:NoSuchType"), 1);
}

TEST_F(SceneManagerTest, ALoadKeepsTimeScaleAndRestartsTheLevelClock) {
  rt().testClock()->SetDelta(0.25);
  Frames(2);
  Time::SetTimeScale(0.5f);
  Frames(2);
  EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), Time::time()) << "the first scene loaded at time 0";
  SceneManager::LoadScene("Two");
  Frames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f) << "the level clock starts with the switch's frame";
  Frames(1);
  // One frame of 0.25 s at a time scale of 0.5 advances the level clock by 0.125 s. This shows
  // that the clock runs on scaled time and that the scale survived the load.
  EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.125f);
}

}  // namespace

namespace {

// Writes Time::timeSinceLevelLoad of every fixed step and frame, with the number of the load.
class LevelClockProbe : public MonoBehaviour {
  ENG_COMPONENT(LevelClockProbe)
 public:
  struct Sample {
    int load;
    bool fixed;
    int64_t frame;
    float value;
  };
  static std::vector<Sample>& Samples() {
    static std::vector<Sample> s;
    return s;
  }
  // The test sets this number, and each sample copies it. Samples can then be grouped by level
  // without asking the scene manager.
  static inline int load = 0;
  void FixedUpdate() override { Samples().push_back({load, true, Time::frameCount(), Time::timeSinceLevelLoad()}); }
  void Update() override { Samples().push_back({load, false, Time::frameCount(), Time::timeSinceLevelLoad()}); }
};
ENG_CLASS(LevelClockProbe, eng::MonoBehaviour)
ENG_END()

TEST_F(SceneManagerTest, TheLevelClockNeverReadsNegativeNorGoesBackWithinALevel) {
  struct Row {
    double frameDelta;
    float timeScale;
  };
  // Frames longer than the fixed step run fixed steps in the switch's own frame, whose step
  // times lie before the frame time the level clock starts from.
  const Row rows[] = {{1.0 / 60.0, 1}, {0.03, 1}, {0.05, 1}, {0.25, 0.5f}, {0.1, 2}};
  for (const Row& row : rows) {
    SCOPED_TRACE("frame " + std::to_string(row.frameDelta) + " s at scale " + std::to_string(row.timeScale));
    rt().testClock()->SetDelta(row.frameDelta);
    Time::SetTimeScale(row.timeScale);
    GameObject* probe = GameObject::Create("Probe");
    // The probe has to survive the three switches, so that a single component samples the clock on
    // both sides of each one.
    DontDestroyOnLoad(probe);
    probe->AddComponent<LevelClockProbe>();
    LevelClockProbe::Samples().clear();
    LevelClockProbe::load = 0;
    // From the second row on, "Two" is already active when the first of these loads runs, so
    // reloading the current scene is covered as well.
    const char* scenes[] = {"Two", "One", "Two"};
    for (int i = 0; i < 3; ++i) {
      Frames(2);
      ASSERT_TRUE(SceneManager::LoadScene(scenes[i]));
      // The number changes between frames, just before the frame that applies the switch, so no
      // sample of the old level gets the new number.
      LevelClockProbe::load = i + 1;
      Frames(3);
    }
    int fixedInLoadFrames = 0;
    const auto& samples = LevelClockProbe::Samples();
    ASSERT_FALSE(samples.empty());
    int64_t loadFrame = -1;  // the first frame of the current level, the switch's frame
    for (size_t k = 0; k < samples.size(); ++k) {
      const auto& s = samples[k];
      bool sameLevel = k > 0 && samples[k - 1].load == s.load;
      // The first sample with a new load number marks the switch's frame. It may come from a fixed
      // step or from Update, and both carry the same frame count.
      if (!sameLevel) loadFrame = s.frame;
      EXPECT_GE(s.value, 0.0f) << "load " << s.load << ", frame " << s.frame << (s.fixed ? ", fixed step" : "");
      if (sameLevel) {
        EXPECT_GE(s.value, samples[k - 1].value) << "load " << s.load << ", frame " << s.frame;
      }
      // Load 0 is skipped because its level began before the probe existed, so its first sample is
      // not the start of the level clock.
      if (s.load == 0 || s.frame != loadFrame) continue;
      if (s.fixed)
        ++fixedInLoadFrames;
      else
        EXPECT_FLOAT_EQ(s.value, 0.0f) << "the switch's frame starts the level clock";
    }
    // Only a scaled frame longer than 0.02 s is sure to hold a fixed step. The first row, 1/60 s
    // or about 0.0167 s, may have none in the switch's frame, while 0.25 s at scale 0.5 gives
    // 0.125 s.
    if (row.frameDelta * row.timeScale > 0.02) {
      EXPECT_GT(fixedInLoadFrames, 0) << "the switch's frame runs fixed steps";
    }
    // The probe outlives scene loads, so without this each row would leave one more behind, and
    // the next row's samples would mix several probes.
    Object::Destroy(probe);
    Frames(1);
  }
}

}  // namespace
