// The bike-testing scene and the wheel-collider bike's engine sound.
//
// BM_BikeSoundFrame/<backend>: one frame of BikeSound (pitches and volumes of the idle and high
// loops from the engine speed, the gear and skid checks) on the OpenAL backend (0) or the null
// backend (1), with the loops playing; counter sound_us, the mean time of one BikeSound::Update.
// OpenAL needs a device: without one the case is skipped and says so (on a machine without sound,
// ALSOFT_DRIVERS=null gives OpenAL Soft's null output, so the AL calls are still real).
//
// BM_BikeTestingScene: a headless ride of "BikeTestingScene" at 1/60 s frames, throttle held
// through the touch zone's key binding, from the start to the helmet (whose trigger restarts the
// scene). Counters: game_s_per_wall_s; frame_us and physics3d_step_us (means over the ride's
// frames: the whole frame, and the span of the 3D physics module's fixed steps, Bullet's step with
// the wheel rays), frame_to_physics, their ratio; frames; reached (1 when the helmet was reached).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "bench/physics3d_step_clock.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_module.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/backends/null/null_audio.h"
#include "engine/audio/backends/openal/openal_audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "game/classic/ride/BikeSound.h"
#include "game/classic/ride/Pro_Bike.h"

namespace {

using benchsupport::LoadProject;
using benchsupport::Physics3DStepClock;

using SteadyClock = std::chrono::steady_clock;

void BM_BikeSoundFrame(benchmark::State& state) {
  if (!LoadProject()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  eng::Runtime::Create(eng::RuntimeOptions{});
  eng::AudioModule* audio = eng::AudioModule::Current();
  if (!audio) {
    eng::Runtime::Destroy();
    state.SkipWithError("no audio module");
    return;
  }
  if (state.range(0) == 0) {
    std::string why;
    std::unique_ptr<eng::OpenAlBackend> al = eng::OpenAlBackend::Open(why);
    if (!al) {
      eng::Runtime::Destroy();
      state.SkipWithError(("no OpenAL device: " + why).c_str());
      return;
    }
    audio->UseBackend(std::move(al));
  } else {
    audio->UseBackend(std::make_unique<eng::NullAudioBackend>());
  }
  eng::GameObject* g = eng::GameObject::Create("Pro_Bike");
  g->SetActive(false);
  g->AddComponent<eng::AudioSource>();
  auto* bike = g->AddComponent<Pro_Bike>();
  bike->MaxEngineRPM = 3000;
  bike->bikeSpeed = 30;
  bike->SetEnabled(false);  // the engine speed is set below; the drive stays out
  auto* sound = g->AddComponent<BikeSound>();
  sound->engineStartSound = eng::Resources::Load<eng::AudioClip>("audio/classic/engine_start");
  sound->gearingSound = eng::Resources::Load<eng::AudioClip>("audio/classic/engine_gear");
  sound->IdleRPM = eng::Resources::Load<eng::AudioClip>("audio/classic/engine_idle");
  sound->highRPM = eng::Resources::Load<eng::AudioClip>("audio/classic/engine_high");
  sound->skid = eng::Resources::Load<eng::AudioClip>("audio/classic/skid");
  g->SetActive(true);
  for (int i = 0; i < 70; ++i) eng::Runtime::Get().Frame();  // past the start sound: both loops play
  long calls = 0;
  double seconds = 0;
  float rpm = 0;
  for (auto _ : state) {
    rpm = rpm >= 3000 ? 0 : rpm + 37;
    bike->EngineRPM = rpm;
    auto t0 = SteadyClock::now();
    sound->Update();
    seconds += std::chrono::duration<double>(SteadyClock::now() - t0).count();
    ++calls;
    // The backend takes the new pitches and volumes in the frame's audio step.
    if (calls % 64 == 0) eng::Runtime::Get().Frame();
  }
  state.counters["sound_us"] = calls > 0 ? seconds * 1e6 / static_cast<double>(calls) : 0;
  eng::Runtime::Destroy();
}
BENCHMARK(BM_BikeSoundFrame)->Arg(0)->Arg(1);

void BM_BikeTestingScene(benchmark::State& state) {
  if (!LoadProject()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  constexpr double kStep = 1.0 / 60.0;
  long frames = 0;
  double frameSeconds = 0;
  bool reached = true;
  int lastFrames = 0;
  Physics3DStepClock::seconds = 0;
  for (auto _ : state) {
    eng::Runtime::Create(eng::RuntimeOptions{});
    eng::Runtime::Get().testClock()->SetDelta(kStep);
    if (!eng::SceneManager::LoadSceneNow("BikeTestingScene")) {
      eng::Runtime::Destroy();
      state.SkipWithError("the scene could not be loaded");
      return;
    }
    eng::Runtime::Get().Frame();
    eng::Input::SimulateControl("ForwardInput", true);
    float lastX = 1e9f;
    bool restarted = false;
    int f = 0;
    Physics3DStepClock::on = true;
    for (; f < 2400 && !restarted; ++f) {
      auto t0 = SteadyClock::now();
      eng::Runtime::Get().Frame();
      frameSeconds += std::chrono::duration<double>(SteadyClock::now() - t0).count();
      eng::GameObject* g = eng::GameObject::Find("Pro_Bike");
      if (!g) continue;
      const float x = g->transform()->position().x;
      restarted = x > lastX + 100;  // the helmet restarted the scene: the bike is back at the start
      lastX = x;
    }
    Physics3DStepClock::on = false;
    eng::Input::SimulateControl("ForwardInput", false);
    frames += f;
    lastFrames = f;
    reached = reached && restarted;
    eng::Runtime::Destroy();
  }
  if (frames == 0 || frameSeconds <= 0) {
    state.SkipWithError("the ride ran no frames");
    return;
  }
  const double perFrame = 1e6 / static_cast<double>(frames);
  state.counters["game_s_per_wall_s"] = static_cast<double>(frames) * kStep / frameSeconds;
  state.counters["frame_us"] = frameSeconds * perFrame;
  state.counters["physics3d_step_us"] = Physics3DStepClock::seconds * perFrame;
  state.counters["frame_to_physics"] = Physics3DStepClock::seconds > 0 ? frameSeconds / Physics3DStepClock::seconds : 0;
  state.counters["frames"] = lastFrames;
  state.counters["reached"] = reached ? 1 : 0;
}
BENCHMARK(BM_BikeTestingScene)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
