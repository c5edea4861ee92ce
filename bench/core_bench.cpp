// Engine core costs: one frame with 1,000 idle components and with 1,000 Update components, and
// scene loads (the real Game_Main scene and a synthetic 500-object one). Figures only.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace {

using namespace eng;

// Overrides no Update, so its run gives the base cost that the BenchUpdate run is compared with.
class BenchIdle : public MonoBehaviour {
  ENG_COMPONENT(BenchIdle)
 public:
  float value = 0;
};
class BenchUpdate : public MonoBehaviour {
  ENG_COMPONENT(BenchUpdate)
 public:
  // One float addition, so the gap between the two frame benchmarks is almost wholly the cost of
  // reaching 1,000 Updates.
  void Update() override { value += 1.0f; }
  float value = 0;
};
// What a synthetic scene's objects carry: a few fields and a reference.
class BenchFields : public MonoBehaviour {
  ENG_COMPONENT(BenchFields)
 public:
  float speed = 0;
  int count = 0;
  std::string label;
  Vector3 offset;
  Handle<GameObject> target;
};
// The synthetic scene names BenchFields and its fields as strings, so a rename here has to be made
// in SyntheticAssets too.
ENG_CLASS(BenchIdle, eng::MonoBehaviour)
ENG_FIELD(value)
ENG_END()
ENG_CLASS(BenchUpdate, eng::MonoBehaviour)
ENG_FIELD(value)
ENG_END()
ENG_CLASS(BenchFields, eng::MonoBehaviour)
ENG_FIELD(speed)
ENG_FIELD(count)
ENG_FIELD(label)
ENG_FIELD(offset)
ENG_FIELD(target)
ENG_END()

template <class T>
void FrameWith1000(benchmark::State& state) {
  Log::SetStderr(false);
  Runtime& rt = Runtime::Create(RuntimeOptions{});
  for (int i = 0; i < 1000; ++i) GameObject::Create("obj" + std::to_string(i))->AddComponent<T>();
  rt.RunFrames(10);  // past the Starts
  for (auto _ : state) rt.Frame();
  // An item is one component in one frame: 200 iterations count as 200,000 items.
  state.SetItemsProcessed(state.iterations() * 1000);
  Runtime::Destroy();
  Log::SetStderr(true);
}
void BM_Frame1000IdleComponents(benchmark::State& s) { FrameWith1000<BenchIdle>(s); }
void BM_Frame1000UpdateComponents(benchmark::State& s) { FrameWith1000<BenchUpdate>(s); }
BENCHMARK(BM_Frame1000IdleComponents)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1000UpdateComponents)->Unit(benchmark::kMicrosecond);

// Setup stays outside the timed loop, and one runtime serves every iteration, so the figure covers
// repeated LoadSceneNow calls.
void LoadRepeatedly(benchmark::State& state, const std::string& assets, const std::string& scene) {
  Log::SetStderr(false);
  Project::Load(assets);
  if (!Resources::Init(assets) || !SceneManager::LoadBuildList()) {
    state.SkipWithError("assets folder not usable");
    return;
  }
  Runtime::Create(RuntimeOptions{});
  int objects = 0;
  for (auto _ : state) {
    if (!SceneManager::LoadSceneNow(scene)) {
      state.SkipWithError(("scene " + scene + " did not load").c_str());
      // The library requires leaving the loop after SkipWithError; breaking instead of returning
      // still reaches Runtime::Destroy below.
      break;
    }
  }
  // Counted once, after the last load and untimed; objects left over from earlier iterations would
  // raise the figure.
  Runtime::Get().ForEachObject([&](GameObject*) { ++objects; });
  state.counters["objects"] = objects;
  Runtime::Destroy();
  Log::SetStderr(true);
}

void BM_LoadGameMain(benchmark::State& state) {
  LoadRepeatedly(state, std::string(VELTRANO_SOURCE_DIR) + "/assets", "Game_Main");
}
BENCHMARK(BM_LoadGameMain)->Unit(benchmark::kMillisecond);

// 100 roots of 5 objects (a root and four children), each with a component whose reference
// points at a sibling subtree; written once to a temporary assets folder.
std::string SyntheticAssets() {
  namespace fs = std::filesystem;
  // The benchmark function may be entered several times while the library settles the iteration
  // count, and main asks for the path again; the static keeps it to one folder.
  static std::string dir;
  if (!dir.empty()) return dir;
  // The process id keeps simultaneous runs out of each other's folder.
  fs::path root = fs::temp_directory_path() / ("veltrano_core_bench_" + std::to_string(::getpid()));
  fs::create_directories(root / "scenes");
  nlohmann::json objects = nlohmann::json::array();
  for (int i = 0; i < 100; ++i) {
    nlohmann::json children = nlohmann::json::array();
    for (int k = 0; k < 4; ++k)
      children.push_back({{"name", "Part" + std::to_string(k)},
                          {"transform", {{"position", {k, 0.5, 0}}, {"rotation", {0, 0, 15 * k}}}},
                          {"components",
                           {{{"type", "BenchFields"},
                             {"fields",
                              {{"speed", 1.5},
                               {"count", k},
                               {"label", "part"},
                               {"offset", {0, 1, 0}},
                               {"target", {{"ref", ".."}}}}}}}}});
    // Group 0 refers to /Group1/Part2 and group 99 wraps round to /Group0/Part2. All but the last
    // point at a group listed later in the file, so the target does not exist yet if objects are
    // built in file order.
    objects.push_back(
        {{"name", "Group" + std::to_string(i)},
         {"transform", {{"position", {i * 2, 0, 0}}}},
         {"components",
          {{{"type", "BenchFields"},
            {"fields", {{"speed", 2}, {"target", {{"ref", "/Group" + std::to_string((i + 1) % 100) + "/Part2"}}}}}}}},
         {"children", children}});
  }
  // The temporary stream closes at the end of the statement, so the file is complete before any
  // load reads it.
  std::ofstream(root / "scenes" / "Synthetic.json") << nlohmann::json{{"format", 1}, {"objects", objects}}.dump();
  std::ofstream(root / "scenes" / "build.json") << R"({"scenes": ["scenes/Synthetic.json"]})";
  dir = root.string();
  return dir;
}

// The argument is evaluated before LoadRepeatedly starts, which keeps writing the files out of the
// timing.
void BM_LoadSynthetic500Objects(benchmark::State& state) { LoadRepeatedly(state, SyntheticAssets(), "Synthetic"); }
BENCHMARK(BM_LoadSynthetic500Objects)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the temporary folder can be removed after the
// last run.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  // If a filter left the synthetic benchmark out, this call creates the folder just to delete it.
  // With the error code a failed removal does not throw, and the exit status stays 0.
  std::filesystem::remove_all(SyntheticAssets(), ec);
  return 0;
}
