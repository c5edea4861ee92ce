/*
 * Starts and stops a runtime around each test and steps it frame by frame on a test clock, so game
 * time depends on the frames run and not on real time. The trace is one list shared by the whole
 * program, which is why it is cleared on both sides of a test.
 */
#include "support/runtime_test.h"

#include <memory>

#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace testsupport {

std::string FixtureDir(const std::string& name) { return std::string(VELTRANO_FIXTURES) + "/" + name; }
std::string AssetsDir() { return std::string(VELTRANO_SOURCE_DIR) + "/assets"; }

std::vector<std::string>& Trace() {
  static std::vector<std::string> trace;
  return trace;
}
void Note(const std::string& line) { Trace().push_back(line); }

void ExpectNoErrors(const eng::LogCapture& log) {
  for (const eng::LogEntry& e : log.Entries()) EXPECT_NE(e.level, eng::LogLevel::Error) << e.message;
}

// Defaults are restored before BeforeRuntime(), so settings loaded there survive into the runtime.
void RuntimeTest::SetUp() {
  eng::Project::ResetDefaults();
  Trace().clear();
  BeforeRuntime();
  // A failed ASSERT in BeforeRuntime() only returns from that function, so it has to be checked
  // for here.
  if (HasFatalFailure()) return;
  NewRuntime(FrameDelta(), Options());
}

// GoogleTest also calls this when SetUp() stopped early.
void RuntimeTest::TearDown() {
  eng::Runtime::Destroy();
  Trace().clear();
}

void RuntimeTest::NewRuntime(double frameDelta, const eng::RuntimeOptions& options) {
  eng::Runtime::Create(options, std::make_unique<eng::TestClock>(frameDelta));
}

void RuntimeTest::SetDelta(double seconds) { rt().testClock()->SetDelta(seconds); }

void RuntimeTest::Frames(int n) {
  for (int i = 0; i < n; ++i) rt().Frame();
}

void RuntimeTest::RunFor(float seconds) {
  // The 1e-5 tolerance absorbs float rounding, which could otherwise cost an extra frame.
  float end = eng::Time::time() + seconds;
  while (eng::Time::time() < end - 1e-5f) rt().Frame();
}

void RuntimeTest::RunUntil(float t) {
  while (eng::Time::time() < t - 1e-5f) rt().Frame();
}

// The condition is tested before each frame, so one that already holds runs none, and once more
// after the last.
bool RuntimeTest::FramesUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    rt().Frame();
  }
  return done();
}

void RuntimeTest::UseAssetsAt(const std::string& dir) {
  ASSERT_TRUE(eng::Resources::Init(dir)) << dir;
  ASSERT_TRUE(eng::SceneManager::LoadBuildList()) << dir;
}

void RuntimeTest::UseProjectAssets() {
  ASSERT_TRUE(eng::Resources::Init(AssetsDir()));
  eng::Project::Load(AssetsDir());
  ASSERT_TRUE(eng::SceneManager::LoadBuildList());
}

}  // namespace testsupport
