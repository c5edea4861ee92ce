#pragma once
// Shared by the core tests: a fresh runtime per test (optionally on a fixture assets folder), a
// callback log, and an engine module that lets a test watch the numbered steps of a frame.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/vector.h"

namespace coretest {

inline std::string FixtureDir(const std::string& name) { return std::string(VELTRANO_FIXTURES) + "/core/" + name; }

// What the recorders and probes of a test write, in call order.
inline std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}
inline void Note(const std::string& line) { Trace().push_back(line); }

// Called by the probe module at every module step while set; tests reset it in TearDown.
inline std::function<void(eng::FrameStep)>& StepHook() {
  static std::function<void(eng::FrameStep)> hook;
  return hook;
}

inline const char* StepName(eng::FrameStep s) {
  using eng::FrameStep;
  switch (s) {
    case FrameStep::InputPoll:
      return "InputPoll";
    case FrameStep::FixedPushTransforms:
      return "PushTransforms";
    case FrameStep::FixedStep2D:
      return "Step2D";
    case FrameStep::FixedStep3D:
      return "Step3D";
    case FrameStep::FixedWriteBack:
      return "WriteBack";
    case FrameStep::FixedDispatch2D:
      return "Dispatch2D";
    case FrameStep::FixedDispatch3D:
      return "Dispatch3D";
    case FrameStep::Interpolate:
      return "Interpolate";
    case FrameStep::PointerEvents:
      return "PointerEvents";
    case FrameStep::Tweens:
      return "Tweens";
    case FrameStep::Animators:
      return "Animators";
    case FrameStep::Particles:
      return "Particles";
    case FrameStep::GuiBegin:
      return "GuiBegin";
    case FrameStep::GuiEnd:
      return "GuiEnd";
    case FrameStep::Render:
      return "Render";
    case FrameStep::EndOfFrame:
      return "EndOfFrame";
    case FrameStep::Present:
      return "Present";
    case FrameStep::Held:
      return "Held";
  }
  return "?";
}

// Scene switches the modules were told about.
inline int& SceneSwitchCount() {
  static int count = 0;
  return count;
}

// Registered with ENG_MODULE by one .cpp of each test program.
class StepProbeModule : public eng::EngineModule {
 public:
  void OnStep(eng::FrameStep step) override {
    if (StepHook()) StepHook()(step);
  }
  void OnSceneSwitched() override { ++SceneSwitchCount(); }
};

// A fresh runtime with the 1/60 s test clock for each test.
class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Project::ResetDefaults();
    Trace().clear();
    eng::Runtime::Create(eng::RuntimeOptions{});
  }
  void TearDown() override {
    eng::Runtime::Destroy();
    StepHook() = nullptr;
    Trace().clear();
  }
  eng::Runtime& rt() { return eng::Runtime::Get(); }
  // Points the asset index at tests/fixtures/core/<name> and reads its build list.
  static void UseFixture(const std::string& name) {
    ASSERT_TRUE(eng::Resources::Init(FixtureDir(name)));
    ASSERT_TRUE(eng::SceneManager::LoadBuildList());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) rt().Frame();
  }
  // Runs frames writing "frame N" into the trace before each.
  void TracedFrames(int n) {
    for (int i = 0; i < n; ++i) {
      Note("frame " + std::to_string(rt().t.frameCount + 1));
      rt().Frame();
    }
  }
};

inline ::testing::AssertionResult Near(const eng::Vector3& a, const eng::Vector3& b, float tol = 1e-4f) {
  if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << a << " vs " << b;
}

}  // namespace coretest
