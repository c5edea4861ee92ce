// Held frames (Runtime::holdGame, set while a full-screen card such as a video splash shows): only
// the input poll, the Held step, rendering, the end-of-frame step and presenting run; no game
// callback, queue drain or scene switch, and game time stands still while real time goes on.
#include "core_test_support.h"
#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"

using namespace eng;
using coretest::Note;
using coretest::Trace;

namespace {

void At(const std::string& what) { Note(std::to_string(Runtime::Get().phase) + " " + what); }

class HeldPhases : public MonoBehaviour {
  ENG_COMPONENT(HeldPhases)
 public:
  void Start() override {
    StartCoroutine(EveryFrame());
    StartCoroutine(EveryEndOfFrame());
    InvokeRepeating("Called", 0, 0.01f);
  }
  void FixedUpdate() override { At("FixedUpdate"); }
  void Update() override { At("Update"); }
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
  Coroutine EveryEndOfFrame() {
    for (;;) {
      co_await WaitForEndOfFrame{};
      At("co-eof");
    }
  }
};
ENG_CLASS(HeldPhases, eng::MonoBehaviour)
ENG_METHOD(Called)
ENG_END()

class HeldFrameTest : public coretest::RuntimeTest {};

TEST_F(HeldFrameTest, OnlyInputRenderingAndPresentingRun) {
  GameObject::Create("probe")->AddComponent<HeldPhases>();
  Frames(3);
  coretest::StepHook() = [](FrameStep s) { At(coretest::StepName(s)); };
  MainThread::Post([] { At("main-thread"); });
  const float time = Time::time(), unscaled = Time::unscaledTime(), real = Time::realtimeSinceStartup();
  const int64_t frames = Time::frameCount();

  rt().holdGame = true;
  Trace().clear();
  Frames(2);
  const std::vector<std::string> held = {"1 HoldCheck", "3 InputPoll",   "17 Held",
                                         "19 Render",   "20 EndOfFrame", "21 Present"};
  std::vector<std::string> expected = held;
  expected.insert(expected.end(), held.begin(), held.end());
  EXPECT_EQ(Trace(), expected);
  EXPECT_EQ(Time::time(), time);
  EXPECT_EQ(Time::unscaledTime(), unscaled);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_EQ(Time::unscaledDeltaTime(), 0.0f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), real + 2.0f / 60.0f, 1e-6);
  EXPECT_EQ(Time::frameCount(), frames + 2);
  EXPECT_EQ(MainThread::Pending(), 1u);

  // Released: the next frame is a whole one, its clock one frame on from where time stood.
  rt().holdGame = false;
  Trace().clear();
  Frames(1);
  EXPECT_NE(std::find(Trace().begin(), Trace().end(), "6 main-thread"), Trace().end());
  EXPECT_NE(std::find(Trace().begin(), Trace().end(), "10 Update"), Trace().end());
  EXPECT_NEAR(Time::time(), time + 1.0f / 60.0f, 1e-6);
}

// What holds the game may let go at the HoldCheck step of a frame's clock; that frame is then a
// whole one, so the hold's end costs no frame that shows neither the hold nor the game.
TEST_F(HeldFrameTest, AHoldReleasedAtTheHoldCheckLetsThatFrameRunTheGame) {
  GameObject::Create("probe")->AddComponent<HeldPhases>();
  Frames(3);
  int checks = 0;
  coretest::StepHook() = [&checks](FrameStep s) {
    At(coretest::StepName(s));
    if (s == FrameStep::HoldCheck && ++checks == 2) Runtime::Get().holdGame = false;
  };
  const float time = Time::time();
  rt().holdGame = true;
  Frames(1);  // held: the check keeps the hold
  EXPECT_EQ(Time::time(), time);
  Trace().clear();
  Frames(1);  // released at its check
  EXPECT_EQ(Trace().front(), "1 HoldCheck");
  EXPECT_NE(std::find(Trace().begin(), Trace().end(), "10 Update"), Trace().end());
  EXPECT_EQ(std::find(Trace().begin(), Trace().end(), "17 Held"), Trace().end());
  EXPECT_NEAR(Time::time(), time + 1.0f / 60.0f, 1e-6);
  Trace().clear();
  Frames(1);  // no hold: no check
  EXPECT_EQ(std::find(Trace().begin(), Trace().end(), "1 HoldCheck"), Trace().end());
  EXPECT_EQ(checks, 2);
}

}  // namespace
