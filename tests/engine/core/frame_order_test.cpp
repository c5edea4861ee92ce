// The frame loop: every phase recorded against the numbered steps, fixed-step counts per delta,
// and how time scale and the delta cap reach the clocks.
#include <cmath>

#include "core_test_support.h"
#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"

using namespace eng;
using coretest::Note;
using coretest::StepProbeModule;
using coretest::Trace;

namespace {

// The one probe module of this test program.
ENG_MODULE(StepProbeModule, 1000)

// A module that names its steps: the tweens, the held frame's step and presenting.
std::function<void(FrameStep)>& MaskedHook() {
  static std::function<void(FrameStep)> hook;
  return hook;
}
class MaskedProbeModule : public EngineModule {
 public:
  uint32_t Steps() const override {
    return StepBit(FrameStep::Tweens) | StepBit(FrameStep::Held) | StepBit(FrameStep::Present);
  }
  void OnStep(FrameStep step) override {
    if (MaskedHook()) MaskedHook()(step);
  }
};
// Ahead of the probe module, so that at its steps it is called first.
ENG_MODULE(MaskedProbeModule, 999)

void At(const std::string& what) { Note(std::to_string(Runtime::Get().phase) + " " + what); }

class FrameDoomed : public MonoBehaviour {
  ENG_COMPONENT(FrameDoomed)
 public:
  void OnDestroy() override { At("OnDestroy"); }
};

class FramePhases : public MonoBehaviour {
  ENG_COMPONENT(FramePhases)
 public:
  void Start() override {
    At("Start");
    StartCoroutine(EveryFrame());
    StartCoroutine(EveryFixedStep());
    StartCoroutine(EveryEndOfFrame());
  }
  void FixedUpdate() override { At("FixedUpdate"); }
  void Update() override {
    At("Update");
    Invoke("Called", 0);
    MainThread::Post([] { At("main-thread"); });
    GameObject* doomed = GameObject::Create("doomed");
    doomed->AddComponent<FrameDoomed>();
    Object::Destroy(doomed);
  }
  void LateUpdate() override { At("LateUpdate"); }
  void OnGUI() override { At("OnGUI"); }
  void Called() { At("Called"); }

 private:
  Coroutine EveryFrame() {
    for (;;) {
      co_await NextFrame{};
      At("co-next");
    }
  }
  Coroutine EveryFixedStep() {
    for (;;) {
      co_await WaitForFixedUpdate{};
      At(std::string("co-fixed") + (Time::inFixedTimeStep() ? "" : " outside the fixed phase"));
    }
  }
  Coroutine EveryEndOfFrame() {
    for (;;) {
      co_await WaitForEndOfFrame{};
      At("co-eof");
    }
  }
};

ENG_CLASS(FrameDoomed, eng::MonoBehaviour)
ENG_END()
ENG_CLASS(FramePhases, eng::MonoBehaviour)
ENG_METHOD(Called)
ENG_END()

// Counts fixed steps and keeps the clocks seen in each phase.
class FrameClocks : public MonoBehaviour {
  ENG_COMPONENT(FrameClocks)
 public:
  void FixedUpdate() override {
    ++fixedSteps;
    fixedTimes.push_back(Time::time());
    fixedDeltaOk = fixedDeltaOk && Time::deltaTime() == Time::fixedDeltaTime() && Time::inFixedTimeStep();
  }
  void Update() override {
    updateDelta = Time::deltaTime();
    updateTime = Time::time();
  }
  int fixedSteps = 0;
  std::vector<float> fixedTimes;
  bool fixedDeltaOk = true;
  float updateDelta = -1, updateTime = -1;
};
ENG_CLASS(FrameClocks, eng::MonoBehaviour)
ENG_END()

class FrameOrderTest : public coretest::RuntimeTest {};

TEST_F(FrameOrderTest, PhasesRunInTheNumberedOrder) {
  rt().testClock()->SetDelta(0.04);  // two fixed steps a frame
  coretest::StepHook() = [](FrameStep s) { At(coretest::StepName(s)); };
  GameObject::Create("probe")->AddComponent<FramePhases>();
  Frames(1);
  ASSERT_GE(Trace().size(), 2u);
  EXPECT_EQ(Trace()[0], "3 InputPoll");
  EXPECT_EQ(Trace()[1], "4 Start");
  Trace().clear();
  Frames(1);
  const std::vector<std::string> fixedStep = {"5 FixedUpdate", "5 PushTransforms", "5 Step2D",     "5 Step3D",
                                              "5 WriteBack",   "5 Dispatch2D",     "5 Dispatch3D", "5 co-fixed"};
  std::vector<std::string> expected = {"3 InputPoll"};
  expected.insert(expected.end(), fixedStep.begin(), fixedStep.end());
  expected.insert(expected.end(), fixedStep.begin(), fixedStep.end());
  for (const char* s : {"6 main-thread", "7 Interpolate", "9 PointerEvents", "10 Update", "11 Called", "12 co-next",
                        "13 Tweens", "14 Animators", "15 LateUpdate", "16 Particles", "17 GuiBegin", "17 OnGUI",
                        "17 GuiEnd", "18 OnDestroy", "19 Render", "20 co-eof", "20 EndOfFrame", "21 Present"})
    expected.push_back(s);
  EXPECT_EQ(Trace(), expected);
}

// A module that names its steps is called at those only, before the later module there; one that
// names none is called at every step.
TEST_F(FrameOrderTest, AModuleIsCalledOnlyAtTheStepsItNames) {
  rt().testClock()->SetDelta(0.04);
  coretest::StepHook() = [](FrameStep s) { Note(coretest::StepName(s)); };
  MaskedHook() = [](FrameStep s) { Note(std::string("masked ") + coretest::StepName(s)); };
  Frames(1);
  rt().holdGame = true;
  Frames(1);
  MaskedHook() = nullptr;
  std::vector<std::string> expected = {"InputPoll"};
  for (int i = 0; i < 2; ++i)
    for (const char* s : {"PushTransforms", "Step2D", "Step3D", "WriteBack", "Dispatch2D", "Dispatch3D"})
      expected.push_back(s);
  for (const char* s : {"Interpolate", "PointerEvents", "masked Tweens", "Tweens", "Animators", "Particles", "GuiBegin",
                        "GuiEnd", "Render", "EndOfFrame", "masked Present", "Present"})
    expected.push_back(s);
  for (const char* s :
       {"HoldCheck", "InputPoll", "masked Held", "Held", "Render", "EndOfFrame", "masked Present", "Present"})
    expected.push_back(s);
  EXPECT_EQ(Trace(), expected);
}

TEST_F(FrameOrderTest, FixedStepsPerFrameAndTheDeltaCap) {
  struct Row {
    double delta;
    std::vector<int> stepsPerFrame;  // over the first frames
    float gameDelta;                 // Time.deltaTime in Update
  };
  const Row rows[] = {
      {1.0 / 60.0, {0, 1, 1, 1, 1, 1}, 1.0f / 60.0f},
      {0.05, {2, 3, 2, 3}, 0.05f},
      // 0.5 s of real time is capped at 0.333 s of game time; the rest is dropped.
      {0.5, {16, 17, 16}, Time::kMaximumDeltaTime},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("delta " + std::to_string(row.delta));
    NewRuntime(row.delta);
    auto* c = GameObject::Create("clocks")->AddComponent<FrameClocks>();
    std::vector<int> steps;
    for (size_t i = 0; i < row.stepsPerFrame.size(); ++i) {
      int before = c->fixedSteps;
      rt().Frame();
      steps.push_back(c->fixedSteps - before);
      EXPECT_FLOAT_EQ(c->updateDelta, row.gameDelta);
      EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(),
                      std::min<float>(static_cast<float>(row.delta), Time::kMaximumDeltaTime));
    }
    EXPECT_EQ(steps, row.stepsPerFrame);
    EXPECT_TRUE(c->fixedDeltaOk);
    // The k-th step sees the time of its own step, never later than the frame's.
    for (size_t k = 0; k < c->fixedTimes.size(); ++k) EXPECT_NEAR(c->fixedTimes[k], 0.02 * (k + 1), 1e-4) << k;
    ASSERT_FALSE(c->fixedTimes.empty());
    EXPECT_LE(c->fixedTimes.back(), c->updateTime + 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), row.delta * row.stepsPerFrame.size(), 1e-5);
  }
}

TEST_F(FrameOrderTest, TimeScaleAppliesFromTheNextFrame) {
  rt().testClock()->SetDelta(0.05);
  auto* c = GameObject::Create("clocks")->AddComponent<FrameClocks>();
  Frames(1);
  Time::SetTimeScale(0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  // Table: scale set before the frame → Update's delta, fixed steps in that frame.
  struct Row {
    float scale;
    float delta;
    int steps;
    float storedScale;
  };
  const Row rows[] = {{0.5f, 0.025f, 1, 0.5f},
                      {0.0f, 0.0f, 0, 0.0f},
                      {-2.0f, 0.0f, 0, 0.0f},
                      {NAN, 0.0f, 0, 0.0f},
                      {1.0f, 0.05f, 3, 1.0f}};
  for (const Row& r : rows) {
    SCOPED_TRACE("scale " + std::to_string(r.scale));
    Time::SetTimeScale(r.scale);
    EXPECT_FLOAT_EQ(Time::timeScale(), r.storedScale);
    float unscaledBefore = Time::unscaledTime();
    int before = c->fixedSteps;
    Frames(1);
    EXPECT_FLOAT_EQ(c->updateDelta, r.delta);
    EXPECT_FLOAT_EQ(Time::unscaledTime() - unscaledBefore, 0.05f);
    EXPECT_EQ(c->fixedSteps - before, r.steps);
  }
}

TEST_F(FrameOrderTest, AScaleChangedInsideAFrameWaitsForTheNextFrame) {
  rt().testClock()->SetDelta(0.05);
  auto* c = GameObject::Create("clocks")->AddComponent<FrameClocks>();
  Frames(1);
  coretest::StepHook() = [](FrameStep s) {
    if (s == FrameStep::PointerEvents) Time::SetTimeScale(0.0f);  // step 9, before Update
  };
  int before = c->fixedSteps;
  Frames(1);
  EXPECT_FLOAT_EQ(c->updateDelta, 0.05f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  coretest::StepHook() = nullptr;
  Frames(1);
  EXPECT_FLOAT_EQ(c->updateDelta, 0.0f);
  EXPECT_EQ(c->fixedSteps - before, 3);  // 0.1 s of game time in total: 5 steps of which the first frame had 2
}

}  // namespace
