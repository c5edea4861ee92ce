// The classic level scene "LEVEL1" on classic level 1, ridden headless by the throttle and a pilot
// that leans by the bike's pitch (through the classic buttons' key bindings), from the scene start
// to the completion scene "NewLevelComplete".
//
// BM_ClassicRideLevel1/<hz>: frames of 1/50 s or 1/60 s. Counters as the ride bench's:
// game_s_per_wall_s; frame_us and physics3d_step_us (means over the ride's frames: the whole frame,
// and the span of the 3D physics module's fixed steps, Bullet's step with the contacts);
// frame_to_physics, their ratio; frames; finished (1 when every ride reached the completion scene).
// The ride starts with the level's intro fly-over (about 8 s) while the bike stands; ride_frames,
// ride_frame_us and ride_game_s_per_wall_s count only the frames from the intro's hand-over on.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "bench/physics3d_step_clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/physics3d/rigidbody.h"
#include "game/classic/ride/Introcam.h"
#include "game/classic/ride/Motorcycle_Controller.h"
#include "game/core/ClassicLevelSession.h"
#include "game/core/ClassicMenuSession.h"
#include "game/core/MenuSession.h"
#include "game/ride/LevelsManager.h"

namespace {

using benchsupport::LoadProject;
using benchsupport::Physics3DStepClock;

using SteadyClock = std::chrono::steady_clock;

// Nose up: lean forward; nose down: lean back (the classic ride test's pilot).
void Pilot(Motorcycle_Controller* mc, bool& forward, bool& back) {
  forward = back = false;
  if (!mc || !mc->body) return;
  float z = mc->body->transform()->eulerAngles().z;
  if (z > 180) z -= 360;
  const float ahead = z + 0.25f * mc->body->angularVelocity().z * 57.3f;
  forward = ahead > 18;
  back = ahead < -18;
}

void BM_ClassicRideLevel1(benchmark::State& state) {
  if (!LoadProject()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  const double step = 1.0 / static_cast<double>(state.range(0));
  long frames = 0, rideFrames = 0;
  double frameSeconds = 0, rideSeconds = 0;
  bool finished = true;
  int lastFrames = 0;
  Physics3DStepClock::seconds = 0;
  for (auto _ : state) {
    eng::Runtime::Create(eng::RuntimeOptions{});
    eng::Runtime::Get().testClock()->SetDelta(step);
    ClassicMenuSession::Levelnumber = 1;
    LevelsManager::levelToLoad = 0;
    MenuSession::selectedWorld = 1;
    ClassicLevelSession::savepos = {};
    if (!eng::SceneManager::LoadSceneNow("LEVEL1")) {
      eng::Runtime::Destroy();
      state.SkipWithError("the scene could not be loaded");
      return;
    }
    eng::Runtime::Get().Frame();
    eng::GameObject* g = eng::GameObject::Find("ClassicBike");
    Motorcycle_Controller* mc = g ? g->GetComponent<Motorcycle_Controller>() : nullptr;
    eng::Input::SimulateControl("Accel", true);
    bool forward = false, back = false, done = false;
    int f = 0;
    Physics3DStepClock::on = true;
    for (; f < 6000 && !done; ++f) {
      bool wantForward = false, wantBack = false;
      Pilot(mc, wantForward, wantBack);
      if (wantForward != forward) eng::Input::SimulateControl("Right", forward = wantForward);
      if (wantBack != back) eng::Input::SimulateControl("Left", back = wantBack);
      const bool riding = Introcam::nowstart;
      auto t0 = SteadyClock::now();
      eng::Runtime::Get().Frame();
      const double seconds = std::chrono::duration<double>(SteadyClock::now() - t0).count();
      frameSeconds += seconds;
      if (riding) {
        rideSeconds += seconds;
        ++rideFrames;
      }
      done = eng::SceneManager::GetActiveScene().name != "LEVEL1";
      if (done) mc = nullptr;
    }
    Physics3DStepClock::on = false;
    for (const char* c : {"Accel", "Left", "Right"}) eng::Input::SimulateControl(c, false);
    frames += f;
    lastFrames = f;
    finished = finished && done && eng::SceneManager::GetActiveScene().name == "NewLevelComplete";
    eng::Runtime::Destroy();
  }
  if (frames == 0 || frameSeconds <= 0) {
    state.SkipWithError("the ride ran no frames");
    return;
  }
  const double perFrame = 1e6 / static_cast<double>(frames);
  state.counters["game_s_per_wall_s"] = static_cast<double>(frames) * step / frameSeconds;
  state.counters["frame_us"] = frameSeconds * perFrame;
  state.counters["physics3d_step_us"] = Physics3DStepClock::seconds * perFrame;
  state.counters["frame_to_physics"] = Physics3DStepClock::seconds > 0 ? frameSeconds / Physics3DStepClock::seconds : 0;
  state.counters["frames"] = lastFrames;
  state.counters["finished"] = finished ? 1 : 0;
  state.counters["ride_frames"] = static_cast<double>(rideFrames) / static_cast<double>(state.iterations());
  state.counters["ride_frame_us"] = rideFrames > 0 ? rideSeconds * 1e6 / static_cast<double>(rideFrames) : 0;
  state.counters["ride_game_s_per_wall_s"] = rideSeconds > 0 ? static_cast<double>(rideFrames) * step / rideSeconds : 0;
}
BENCHMARK(BM_ClassicRideLevel1)->Arg(50)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
