// A headless ride of world 1, level 1 on the real level scene with the test autopilot at the
// controls, in one run: game seconds simulated per wall second, and the whole frame against the
// raw physics step of the same bodies (the time the 2D and 3D physics modules spend in their
// FixedStep2D and FixedStep3D work, measured inside those very frames). One fixed step per frame,
// as the ride tests run.
//
// Counters: game_s_per_wall_s, frame_us and physics_step_us (means over the ride's frames),
// tick_to_physics (their ratio), frames (of one ride to the finish), and finished (1 when every
// ride reached the finish without a crash).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/io/prefs.h"
#include "game/core/MenuSession.h"
#include "game/ride/GameController.h"
#include "game/ride/LevelsManager.h"
#include "game/ride/RBike.h"
#include "tests/ride/autopilot.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Time spent between the two probes at the physics steps: the first runs before the 2D module
// (priority 100), the second after the 3D module (110), so the span holds exactly their work.
struct PhysicsClock {
  static inline bool on = false;
  static inline SteadyClock::time_point began;
  static inline double seconds = 0;
};

bool IsPhysicsStep(eng::FrameStep step) {
  return step == eng::FrameStep::FixedStep2D || step == eng::FrameStep::FixedStep3D;
}

class PhysicsProbeBefore : public eng::EngineModule {
 public:
  void OnStep(eng::FrameStep step) override {
    if (PhysicsClock::on && IsPhysicsStep(step)) PhysicsClock::began = SteadyClock::now();
  }
};
class PhysicsProbeAfter : public eng::EngineModule {
 public:
  void OnStep(eng::FrameStep step) override {
    if (PhysicsClock::on && IsPhysicsStep(step))
      PhysicsClock::seconds += std::chrono::duration<double>(SteadyClock::now() - PhysicsClock::began).count();
  }
};
ENG_MODULE(PhysicsProbeBefore, 99)
ENG_MODULE(PhysicsProbeAfter, 111)

constexpr double kStep = 0.02;
constexpr int kFrameLimit = 6000;

struct Ride {
  int frames = 0;
  bool finished = false;
  double frameSeconds = 0;    // wall time inside Runtime::Frame
};

// Loads the level scene fresh and rides it to the finish (or a crash, or the frame limit).
Ride RideOnce() {
  Ride r;
  eng::Runtime::Create(eng::RuntimeOptions{});
  eng::Runtime::Get().testClock()->SetDelta(kStep);
  MenuSession::selectedWorld = 1;
  MenuSession::SelectedLevel = 1;
  LevelsManager::levelToLoad = 0;
  if (!eng::SceneManager::LoadSceneNow("Game_Main")) {
    eng::Runtime::Destroy();
    return r;
  }
  ridetest::Autopilot pilot;
  PhysicsClock::on = true;
  for (; r.frames < kFrameLimit; ++r.frames) {
    RBike* bike = RBike::obj.Get();
    if (!bike || bike->holded != 0) break;
    if (GameController::isLevelCompleted) {
      r.finished = true;
      break;
    }
    pilot.Drive(bike);
    auto t0 = SteadyClock::now();
    eng::Runtime::Get().Frame();
    r.frameSeconds += std::chrono::duration<double>(SteadyClock::now() - t0).count();
  }
  PhysicsClock::on = false;
  eng::Runtime::Destroy();
  return r;
}

void BM_RideWorld1Level1(benchmark::State& state) {
  eng::Log::SetLevel(eng::LogLevel::Warning);  // as --log-level warning: the ride's info lines stay out of the figures
  eng::Prefs::OpenInMemory();
  if (!eng::Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets") ||
      !eng::Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets") || !eng::SceneManager::LoadBuildList()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  long frames = 0;
  double frameSeconds = 0;
  bool allFinished = true;
  int lastFrames = 0;
  PhysicsClock::seconds = 0;
  for (auto _ : state) {
    Ride r = RideOnce();
    frames += r.frames;
    frameSeconds += r.frameSeconds;
    allFinished = allFinished && r.finished;
    lastFrames = r.frames;
  }
  if (frames == 0 || frameSeconds <= 0) {
    state.SkipWithError("the ride ran no frames");
    return;
  }
  double physics = PhysicsClock::seconds;
  state.counters["game_s_per_wall_s"] = frames * kStep / frameSeconds;
  state.counters["frame_us"] = frameSeconds / frames * 1e6;
  state.counters["physics_step_us"] = physics / frames * 1e6;
  state.counters["tick_to_physics"] = physics > 0 ? frameSeconds / physics : 0;
  state.counters["frames"] = lastFrames;
  state.counters["finished"] = allFinished ? 1 : 0;
}
BENCHMARK(BM_RideWorld1Level1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
