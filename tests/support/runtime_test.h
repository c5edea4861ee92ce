#pragma once
// The runtime fixture every test program links: a fresh headless runtime per test (null window,
// audio and render backends) on a test clock, frames run on that clock, the project's assets or a
// fixture folder as the asset index, a trace the recorders of a test write into, and checks on
// captured log lines. Folder fixtures derive from RuntimeTest and add what their tests share.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace testsupport {

// tests/fixtures/<name>.
std::string FixtureDir(const std::string& name);
// The project's assets folder.
std::string AssetsDir();

// What the recorders and probes of a test write, in call order; empty when a RuntimeTest starts
// and cleared again when it ends.
std::vector<std::string>& Trace();
void Note(const std::string& line);

// Fails the running test once for every error line in `log`.
void ExpectNoErrors(const eng::LogCapture& log);

class RuntimeTest : public ::testing::Test {
 public:
  static constexpr double kFrameDelta = 1.0 / 60.0;

 protected:
  // Puts the project settings back to their defaults, clears the trace, runs BeforeRuntime() and
  // starts a runtime with Options() on a test clock of FrameDelta() seconds per frame.
  void SetUp() override;
  // Destroys the runtime and clears the trace.
  void TearDown() override;

  // Set-up that must come before the runtime starts (asset index, project settings, stores).
  virtual void BeforeRuntime() {}
  virtual double FrameDelta() const { return kFrameDelta; }
  virtual eng::RuntimeOptions Options() const { return {}; }

  // Replaces the running runtime (if any) by a fresh one.
  static void NewRuntime(double frameDelta = kFrameDelta, const eng::RuntimeOptions& options = {});
  static eng::Runtime& rt() { return eng::Runtime::Get(); }
  static void SetDelta(double seconds);

  static void Frames(int n = 1);
  // Runs frames until at least `seconds` of game time have passed.
  static void RunFor(float seconds);
  // Runs frames until game time reaches `t` (seconds since the runtime started).
  static void RunUntil(float t);
  // Runs frames until `done` holds, at most `maxFrames`; returns whether it held.
  static bool FramesUntil(const std::function<bool()>& done, int maxFrames = 100000);

  // Points the asset index at `dir` and reads its build list.
  static void UseAssetsAt(const std::string& dir);
  // The project's assets: asset index, project settings and build list.
  static void UseProjectAssets();
};

}  // namespace testsupport
