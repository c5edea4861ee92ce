// The classic menu on the null backend and the test clock.
//
// BM_ClassicMenuLoad: the synchronous load of "Menu" (as the classic splash does it), cold (the
// asset cache emptied first, so every file is read and parsed again) and warm; counters load_ms
// (the switch: objects built, fields and references set, Awake) and first_frame_ms (the frame
// after it: the Starts with the menu's fades and the scaling of every GUI texture).
//
// BM_ClassicTileTapSlides: the frame of a tap on level tile 1 and the 60 slide frames after it
// (the level page out, the upgrade page and shop buttons in); counters mean_us and p99_us over
// every measured frame.
//
// BM_ClassicTapHitTests: one tap's hit tests by every tap handler of the menu (tiles, 45 items,
// Buy, the main page, daily, options, settings, upgrade page and pager buttons), on a point that
// hits nothing, so every rectangle is tested (µs per tap).
//
// BM_ChapterDragFrame: one frame of the chapter carousel while a drag moves 7 pixels a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/ui/gui_element.h"
#include "game/classic/menus/Menu.h"
#include "game/classic/menus/Menu_Orlek.h"
#include "game/classic/menus/SelectLevelNew.h"
#include "game/classic/menus/SettingsBtns.h"
#include "game/classic/menus/UpgradePageNew.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
double Us(SteadyClock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

bool SetUpProject() {
  eng::Log::SetLevel(eng::LogLevel::Warning);
  eng::Prefs::OpenInMemory();
  return eng::Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets") &&
         eng::Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets") && eng::SceneManager::LoadBuildList();
}

void RunFrames(int n) {
  for (int i = 0; i < n; ++i) eng::Runtime::Get().Frame();
}

eng::Vector2 Centre(const char* name) {
  eng::GameObject* g = eng::GameObject::Find(name);
  if (!g) return {};
  eng::Rect r = g->GetComponent<eng::GuiElement>()->GetScreenRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

void BM_ClassicMenuLoad(benchmark::State& state) {
  if (!SetUpProject()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  const bool cold = state.range(0) == 1;
  double load = 0, first = 0;
  int n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    eng::Runtime::Create(eng::RuntimeOptions{});
    if (!cold) {  // a warm load: the menu's files were read by an earlier visit
      eng::SceneManager::LoadSceneNow("Menu");
      RunFrames(2);
      eng::SceneManager::LoadSceneNow("Chapters");
    }
    RunFrames(1);
    if (cold) eng::Resources::ClearCache();
    state.ResumeTiming();
    const auto t0 = SteadyClock::now();
    const bool ok = eng::SceneManager::LoadSceneNow("Menu");
    const auto t1 = SteadyClock::now();
    eng::Runtime::Get().Frame();
    const auto t2 = SteadyClock::now();
    state.PauseTiming();
    if (!ok) state.SkipWithError("the menu scene did not load");
    load += Us(t1 - t0) / 1000;
    first += Us(t2 - t1) / 1000;
    ++n;
    eng::Runtime::Destroy();
    state.ResumeTiming();
  }
  state.counters["load_ms"] = load / std::max(1, n);
  state.counters["first_frame_ms"] = first / std::max(1, n);
}
BENCHMARK(BM_ClassicMenuLoad)->ArgName("cold")->Arg(1)->Arg(0)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_ClassicTileTapSlides(benchmark::State& state) {
  if (!SetUpProject()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  eng::Runtime::Create(eng::RuntimeOptions{});
  if (!eng::SceneManager::LoadSceneNow("Menu")) {
    eng::Runtime::Destroy();
    state.SkipWithError("the menu scene did not load");
    return;
  }
  RunFrames(120);
  std::vector<double> frames;
  for (auto _ : state) {
    state.PauseTiming();
    Menu_Orlek::MenuDown();
    Menu_Orlek::upgradePageDown();
    Menu_Orlek::levelSelectionUp();
    RunFrames(90);
    eng::Input::SimulateMousePosition(Centre("Level1"));
    eng::Input::SimulateMouseButton(0, true);
    state.ResumeTiming();
    for (int i = 0; i < 61; ++i) {
      if (i == 1) eng::Input::SimulateMouseButton(0, false);
      const auto t0 = SteadyClock::now();
      eng::Runtime::Get().Frame();
      frames.push_back(Us(SteadyClock::now() - t0));
    }
  }
  std::sort(frames.begin(), frames.end());
  double sum = 0;
  for (double f : frames) sum += f;
  state.counters["mean_us"] = frames.empty() ? 0 : sum / frames.size();
  state.counters["p99_us"] = frames.empty() ? 0 : frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  eng::Runtime::Destroy();
}
BENCHMARK(BM_ClassicTileTapSlides)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_ClassicTapHitTests(benchmark::State& state) {
  if (!SetUpProject()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  eng::Runtime::Create(eng::RuntimeOptions{});
  eng::SceneManager::LoadSceneNow("Menu");
  RunFrames(120);
  Menu* menu = eng::FindObjectOfType<Menu>();
  MenuBtns* buttons = eng::FindObjectOfType<MenuBtns>();
  SettingsBtns* options = eng::FindObjectOfType<SettingsBtns>();
  SettingsPageNew* settings = eng::FindObjectOfType<SettingsPageNew>();
  UpgradePageNew* upgrade = eng::FindObjectOfType<UpgradePageNew>();
  SelectLevelNew* pager = eng::FindObjectOfType<SelectLevelNew>();
  if (!menu || !buttons || !options || !settings || !upgrade || !pager) {
    eng::Runtime::Destroy();
    state.SkipWithError("the menu scene lacks a tap handler");
    return;
  }
  Menu_Orlek::InOptionsActive = true;  // the options buttons are tested too
  const eng::Vector2 nowhere(3, 3);
  for (auto _ : state) {
    menu->clickcontrol(nowhere);
    buttons->BtnClicks(nowhere);
    options->BtnClicksdown(nowhere);
    settings->BtnClicks(nowhere);
    upgrade->BtnClicks(nowhere);
    pager->BtnClicks(nowhere);
  }
  eng::Runtime::Destroy();
}
BENCHMARK(BM_ClassicTapHitTests)->Unit(benchmark::kMicrosecond);

void BM_ChapterDragFrame(benchmark::State& state) {
  if (!SetUpProject()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  eng::Runtime::Create(eng::RuntimeOptions{});
  eng::SceneManager::LoadSceneNow("Chapters");
  RunFrames(2);
  float x = 900;
  eng::Input::SimulateMousePosition({x, 360});
  eng::Input::SimulateMouseButton(0, true);
  RunFrames(1);
  int dir = -1;
  for (auto _ : state) {
    x += 7 * dir;
    if (x < 100 || x > 1200) dir = -dir;
    eng::Input::SimulateMousePosition({x, 360});
    eng::Runtime::Get().Frame();
  }
  eng::Runtime::Destroy();
}
BENCHMARK(BM_ChapterDragFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
