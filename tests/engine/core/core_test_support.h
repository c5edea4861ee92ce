#pragma once
// Shared by the core tests: the runtime fixture on a fixture assets folder, and an engine module
// that lets a test watch the numbered steps of a frame.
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
#include "support/runtime_test.h"

namespace coretest {

inline std::string FixtureDir(const std::string& name) { return testsupport::FixtureDir("core/" + name); }

using testsupport::Note;
using testsupport::Trace;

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
    case FrameStep::HoldCheck:
      return "HoldCheck";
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

// The runtime fixture with the frame-step hook put back after each test.
class RuntimeTest : public testsupport::RuntimeTest {
 protected:
  void TearDown() override {
    testsupport::RuntimeTest::TearDown();
    StepHook() = nullptr;
  }
  // Points the asset index at tests/fixtures/core/<name> and reads its build list.
  static void UseFixture(const std::string& name) { UseAssetsAt(FixtureDir(name)); }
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
