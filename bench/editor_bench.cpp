// The level editor's frame costs, headless on the null backends with a log sink listening (every
// line is formatted, as a test or a log file would take it).
//
// BM_EditorFrame/N: a "LevelEditor" frame with N placed pieces (the scene's 13 and more copies in
// a row beyond the finish), one piece being dragged with the pointer moving, so that its snapper
// casts its rays and logs every frame. Counters: frame_us (mean) and per_piece_us, the growth per
// extra idle piece against the scene's own 13 (the 20-piece run is the reference).
// BM_PaletteFling: a palette frame during a fling: a 30-image carousel with page dots and a
// 20-button strip, nothing else in the scene; frame_us over 600 frames and growth_us, the last
// 100 frames' mean minus the first 100's.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "game/classic/editor/Drag2.h"
#include "game/classic/editor/ImageDisplayXYHorizontal.h"
#include "game/classic/editor/ImageDisplayXYVertical.h"
#include "game/classic/editor/SwipeControlXY.h"
#include "game/classic/editor/snapper.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
std::atomic<long> gLines{0};

bool LoadProject() {
  static bool ok = [] {
    eng::Prefs::OpenInMemory();
    eng::Log::SetStderr(false);
    eng::Log::AddSink([](const eng::LogEntry&) { gLines.fetch_add(1, std::memory_order_relaxed); });
    return eng::Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets") &&
           eng::Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets") && eng::SceneManager::LoadBuildList();
  }();
  return ok;
}

double TimeFrames(int n) {
  auto t0 = SteadyClock::now();
  for (int i = 0; i < n; ++i) eng::Runtime::Get().Frame();
  return std::chrono::duration<double>(SteadyClock::now() - t0).count() / n;
}

double EditorFrameSeconds(int pieces, int frames) {
  eng::Runtime::Create(eng::RuntimeOptions{});
  eng::Runtime::Get().testClock()->SetDelta(1.0 / 60.0);
  if (!eng::SceneManager::LoadSceneNow("LevelEditor")) {
    eng::Runtime::Destroy();
    return -1;
  }
  auto prefab = eng::Resources::Load<eng::Prefab>("prefabs/editor/BoxSmallThin.json");
  for (int i = 13; i < pieces && prefab; ++i) {
    eng::GameObject* g = eng::Instantiate(prefab, eng::Vector3(100.0f + 4.2f * static_cast<float>(i), 0, 0),
                                          eng::Quaternion::identity());
    g->name = "Extra" + std::to_string(i);
  }
  for (int i = 0; i < 120; ++i) eng::Runtime::Get().Frame();  // tutorial steps, settling
  eng::GameObject* dragged = eng::GameObject::Find("BoxBiglThin_3");
  if (dragged) dragged->GetComponent<Drag2>()->OnMouseDown();
  eng::Input::SimulateMousePosition({300, 200});
  eng::Input::SimulateMouseButton(0, true);
  eng::Runtime::Get().Frame();
  auto t0 = SteadyClock::now();
  for (int i = 0; i < frames; ++i) {
    eng::Input::SimulateMousePosition({300, 200.0f + static_cast<float>(i % 20)});
    eng::Runtime::Get().Frame();
  }
  const double s = std::chrono::duration<double>(SteadyClock::now() - t0).count() / frames;
  eng::Input::SimulateMouseButton(0, false);
  eng::Runtime::Get().Frame();
  eng::Runtime::Destroy();
  snapper::iammoving = {};
  return s;
}

void BM_EditorFrame(benchmark::State& state) {
  if (!LoadProject()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  const int pieces = static_cast<int>(state.range(0));
  double frame = 0, reference = 0;
  for (auto _ : state) {
    frame = EditorFrameSeconds(pieces, 300);
    reference = pieces == 20 ? frame : EditorFrameSeconds(20, 300);
  }
  if (frame < 0) {
    state.SkipWithError("LevelEditor did not load");
    return;
  }
  state.counters["frame_us"] = frame * 1e6;
  state.counters["per_piece_us"] = pieces > 20 ? (frame - reference) * 1e6 / (pieces - 20) : 0;
}
BENCHMARK(BM_EditorFrame)->Arg(20)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PaletteFling(benchmark::State& state) {
  if (!LoadProject()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  double mean = 0, growth = 0;
  for (auto _ : state) {
    eng::Runtime::Create(eng::RuntimeOptions{});
    eng::Runtime::Get().testClock()->SetDelta(1.0 / 60.0);
    auto dot = eng::Resources::Load<eng::Texture2D>("textures/ui/editor/dot.png");
    auto current = eng::Resources::Load<eng::Texture2D>("textures/ui/editor/dot_current.png");
    eng::GameObject* c = eng::GameObject::Create("Carousel");
    c->SetActive(false);
    c->AddComponent<SwipeControlXY>();
    auto* carousel = c->AddComponent<ImageDisplayXYHorizontal>();
    carousel->dot = {dot, current};
    c->SetActive(true);
    eng::GameObject* s = eng::GameObject::Create("Strip");
    s->SetActive(false);
    s->AddComponent<SwipeControlXY>();
    auto* strip = s->AddComponent<ImageDisplayXYVertical>();
    strip->displayAll = true;
    strip->dot.clear();
    s->SetActive(true);
    for (int i = 0; i < 30; ++i) eng::Runtime::Get().Frame();
    // A fling every 60 frames across the carousel (centre of the screen), released in a frame
    // with a physics step.
    double first = 0, last = 0, total = 0;
    for (int f = 0; f < 600; ++f) {
      const int k = f % 60;
      if (k == 0) {
        eng::Input::SimulateMousePosition({690, 360});
        eng::Input::SimulateMouseButton(0, true);
      } else if (k < 4) {
        eng::Input::SimulateMousePosition({690.0f - 30 * static_cast<float>(k), 360});
      } else if (k == 4) {
        eng::Input::SimulateMouseButton(0, false);
      }
      const double t = TimeFrames(1);
      total += t;
      if (f < 100) first += t;
      if (f >= 500) last += t;
    }
    mean = total / 600;
    growth = (last - first) / 100;
    eng::Runtime::Destroy();
  }
  state.counters["frame_us"] = mean * 1e6;
  state.counters["growth_us"] = growth * 1e6;
}
BENCHMARK(BM_PaletteFling)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
