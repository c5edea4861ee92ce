// The menu loop's scene switches on the test clock: the menu scene loads "Game_Main" through the
// loading overlay, as the showroom's play button does, and the level loads the menu again, as its
// home buttons do. Each switch is measured cold (the asset cache emptied just before the request,
// so every file the new scene needs is read and parsed again, as on the first trip of a run) and
// warm (the same trip again with the cache kept).
//
// Counters, means over the iterations: frames (from the request to the new scene's first frame,
// that frame included), to_first_frame_ms (wall time from the request to the end of that frame),
// read_ms (the frame after the request, which waits for the background reader on the test clock),
// activation_ms (the switch itself: the new scene's objects built, fields and references set,
// Awake and OnEnable; from the start of the frame to sceneLoaded) and first_frame_ms (the whole
// frame the switch happens in: the switch, the Starts and the first Update, render and the rest);
// the smallest and largest activation and time to the first frame are given too.
//
// BM_LevelSelectionFrame: one headless frame of world 1's level selection with all 15 tiles
// unlocked and armed, every tile asking for a scale tween each frame (µs per frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "game/core/MenuSession.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/loading.h"
#include "game/menu/AllMenuController_Veltrano.h"
#include "game/menu/LevelButtonsCreator_QX.h"
#include "game/menu/LevelSelection_Veltrano.h"
#include "game/menu/SelectWorld_QX.h"
#include "game/ride/LevelsManager.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

constexpr int kFrameLimit = 60;

bool SetUpProject() {
  eng::Log::SetLevel(eng::LogLevel::Warning);  // as --log-level warning: info lines stay out of the figures
  eng::Prefs::OpenInMemory();
  return eng::Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets") &&
         eng::Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets") && eng::SceneManager::LoadBuildList();
}

struct Switch {
  bool ok = false;
  int frames = 0;
  double toFirstFrame = 0, read = 0, activation = 0, firstFrame = 0;
};

// Requests `scene` through the loading overlay and runs frames until it is the active scene.
Switch LoadThroughOverlay(const std::string& scene, bool cold) {
  Switch s;
  SteadyClock::time_point frameBegan, loaded;
  bool seen = false;
  int handler = eng::SceneManager::sceneLoaded().Add([&](eng::SceneInfo info, eng::LoadSceneMode) {
    if (info.name != scene || seen) return;
    seen = true;
    loaded = SteadyClock::now();
  });
  if (cold) eng::Resources::ClearCache();
  auto requested = SteadyClock::now();
  loading::LoadTheLevel(scene);
  for (int f = 0; f < kFrameLimit && !seen; ++f) {
    frameBegan = SteadyClock::now();
    eng::Runtime::Get().Frame();
    auto ended = SteadyClock::now();
    ++s.frames;
    if (f == 0) s.read = Ms(ended - frameBegan);
    if (seen) {
      s.activation = Ms(loaded - frameBegan);
      s.firstFrame = Ms(ended - frameBegan);
      s.toFirstFrame = Ms(ended - requested);
    }
  }
  eng::SceneManager::sceneLoaded().Remove(handler);
  s.ok = seen && eng::SceneManager::GetActiveScene().name == scene;
  return s;
}

void RunFrames(int n) {
  for (int i = 0; i < n; ++i) eng::Runtime::Get().Frame();
}

struct Sums {
  Switch total;
  int n = 0;
  bool ok = true;
  double activationMin = 1e9, activationMax = 0, toFirstFrameMin = 1e9, toFirstFrameMax = 0;
  void Add(const Switch& s) {
    ok = ok && s.ok;
    activationMin = std::min(activationMin, s.activation);
    activationMax = std::max(activationMax, s.activation);
    toFirstFrameMin = std::min(toFirstFrameMin, s.toFirstFrame);
    toFirstFrameMax = std::max(toFirstFrameMax, s.toFirstFrame);
    total.frames += s.frames;
    total.toFirstFrame += s.toFirstFrame;
    total.read += s.read;
    total.activation += s.activation;
    total.firstFrame += s.firstFrame;
    ++n;
  }
  void Report(benchmark::State& state) const {
    if (!ok || n == 0) {
      state.SkipWithError("a switch did not reach its scene");
      return;
    }
    state.counters["frames"] = static_cast<double>(total.frames) / n;
    state.counters["to_first_frame_ms"] = total.toFirstFrame / n;
    state.counters["read_ms"] = total.read / n;
    state.counters["activation_ms"] = total.activation / n;
    state.counters["first_frame_ms"] = total.firstFrame / n;
    state.counters["activation_min_ms"] = activationMin;
    state.counters["activation_max_ms"] = activationMax;
    state.counters["to_first_frame_min_ms"] = toFirstFrameMin;
    state.counters["to_first_frame_max_ms"] = toFirstFrameMax;
  }
};

// One trip per iteration in a fresh runtime: the menu, then the level, then the menu again; the
// direction measured is the benchmark's first argument (0 menu to level, 1 level to menu), the
// second says cold (1) or warm (0, a trip already made in this runtime).
void BM_MenuLoopSwitch(benchmark::State& state) {
  if (!SetUpProject()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  const bool toMenu = state.range(0) == 1;
  const bool cold = state.range(1) == 1;
  Sums sums;
  for (auto _ : state) {
    state.PauseTiming();
    eng::Runtime::Create(eng::RuntimeOptions{});
    MenuSession::startwithPage = 0;
    bool ok = eng::SceneManager::LoadSceneNow("MENU_VELTRANO");
    RunFrames(10);
    // A warm trip measures the second one of the runtime.
    const int trips = cold ? 1 : 2;
    for (int trip = 0; ok && trip < trips; ++trip) {
      const bool measured = trip == trips - 1;
      MenuSession::selectedWorld = 1;
      MenuSession::SelectedLevel = 1;
      LevelsManager::levelToLoad = 0;
      Switch in = LoadThroughOverlay("Game_Main", measured && cold && !toMenu);
      RunFrames(30);
      Switch out = LoadThroughOverlay("MENU_VELTRANO", measured && cold && toMenu);
      RunFrames(30);
      ok = in.ok && out.ok;
      if (measured) sums.Add(toMenu ? out : in);
      if (!ok) sums.ok = false;
    }
    if (!ok) sums.ok = false;
    eng::Runtime::Destroy();
    state.ResumeTiming();
  }
  sums.Report(state);
}
BENCHMARK(BM_MenuLoopSwitch)
    ->ArgNames({"to_menu", "cold"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_LevelSelectionFrame(benchmark::State& state) {
  if (!SetUpProject()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  eng::Runtime::Create(eng::RuntimeOptions{});
  MenuSession::startwithPage = 5;  // no page opened by the controller: the row is opened below
  PlayerPrefManager::setIntVal(PlayerPrefManager::levels_Wa_Unlocked, 15);
  auto* ctl =
      eng::SceneManager::LoadSceneNow("MENU_VELTRANO") ? eng::FindObjectOfType<AllMenuController_Veltrano>() : nullptr;
  SelectWorld_QX* worlds = ctl ? ctl->selectWorldRef.Get() : nullptr;
  LevelSelection_Veltrano* page = ctl ? ctl->lvlScriptRef.Get() : nullptr;
  if (!worlds || !page) {
    eng::Runtime::Destroy();
    state.SkipWithError("the menu scene has no world or level selection");
    return;
  }
  RunFrames(1);
  worlds->Open();
  worlds->OpenLevelSelection(1);
  RunFrames(120);  // the row built, the tiles armed and their tweens under way
  LevelButtonsCreator_QX* row = page->levelButtonsCreatorRef.Get();
  const size_t tiles = row ? row->lvlButtons.size() : 0;
  for (auto _ : state) eng::Runtime::Get().Frame();
  state.counters["tiles"] = static_cast<double>(tiles);
  eng::Runtime::Destroy();
  if (tiles != 15) state.SkipWithError("the row does not hold 15 tiles");
}
BENCHMARK(BM_LevelSelectionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
