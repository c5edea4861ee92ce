// Frame cost of the render layer: 500 mesh renderers, 20 particle systems and 100 2D texts at
// 1280 x 720. Run under a display for the GL figures, e.g.
//   xvfb-run -a -s "-screen 0 1280x720x24" ./build/render_bench
// Counters per frame: submit_ms (our code building and sorting the lists), backend_ms (inside the
// backend: state changes, uploads, draw calls, including our own CPU-built geometry), finish_ms
// (waiting for the driver to finish the frame), ours_share = submit / (submit + backend + finish).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/render/font.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_module.h"
#include "engine/render/render_settings.h"

using namespace eng;

namespace {

// Draws a hundred short labels in every GUI pass, the 2D text load of the benchmark. It owns no
// defaults: BuildScene has to set the font and all the labels before the first frame runs.
class BenchHud : public MonoBehaviour {
  ENG_COMPONENT(BenchHud)
 public:
  void OnGUI() override {
    for (int i = 0; i < 100; ++i) {
      // Ten columns 125 apart and ten rows 70 apart: label 37 lands at x = 7 * 125 + 5 = 880, y =
      // 3 * 70 + 10 = 220. The last one, 99, ends at 1250 x 670, so the whole grid fits the 1280 x
      // 720 screen.
      float x = static_cast<float>((i % 10) * 125 + 5), y = static_cast<float>((i / 10) * 70 + 10);
      Draw2D::Text(DrawLayer::Canvas, 0, Rect(x, y, 120, 30), labels[i], font, 18, Color::white(),
                   TextAnchor::MiddleLeft);
    }
  }
  std::string labels[100];
  std::shared_ptr<Font> font;
};
ENG_CLASS(BenchHud, MonoBehaviour)
ENG_END()

void BuildScene() {
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform()->SetPosition(Vector3(0, 4, -30));
  camObj->AddComponent<Camera>();
  GameObject::Create("Sun")->AddComponent<Light>()->intensity = 0.8f;
  auto sky = std::make_shared<Material>("Sky");
  sky->shader = "Sky";
  RenderSettings::skybox = sky;
  RenderSettings::fog = true;
  std::shared_ptr<Material> mats[8];
  for (int i = 0; i < 8; ++i) {
    mats[i] = std::make_shared<Material>("Mat" + std::to_string(i));
    // Hues run from 0 to 0.875; stopping short of 1 keeps the last material from repeating the red
    // of the first.
    mats[i]->color = Color::HSVToRGB(i / 8.0f, 0.7f, 0.9f);
  }
  std::shared_ptr<Mesh> meshes[3] = {Mesh::Box(Vector3::one()), Mesh::Cylinder(0.5f, 1, 24), Mesh::Sphere(0.5f, 16, 8)};
  // A wall 50 wide and 10 high at seven depths; piece 499 sits at (24, 7, 7). As 3 and 8 share no
  // factor, the pieces go through all 24 pairs of mesh and material, and neighbours in creation
  // order differ in both, which gives the sorting real work.
  for (int i = 0; i < 500; ++i) {
    GameObject* g = GameObject::Create("piece" + std::to_string(i));
    g->transform()->SetPosition(
        Vector3(static_cast<float>(i % 50) - 25, static_cast<float>(i / 50) - 2, 5.0f + (i % 7)));
    g->AddComponent<MeshFilter>()->mesh = meshes[i % 3];
    g->AddComponent<MeshRenderer>()->SetSharedMaterial(mats[i % 8]);
  }
  for (int i = 0; i < 20; ++i) {
    GameObject* g = GameObject::Create("fx" + std::to_string(i));
    g->transform()->SetPosition(Vector3(static_cast<float>(i * 2 - 20), 6, 0));
    g->transform()->SetEulerAngles(Vector3(-90, 0, 0));
    auto* p = g->AddComponent<ParticleSystem>();
    // At 60 particles a second living 1.5 s, a system levels off near 90, well under its cap of
    // 200, so the cap does not shape the load.
    p->main.startLifetime = 1.5f;
    p->main.startSpeed = 3;
    p->main.startSize = 0.4f;
    p->main.maxParticles = 200;
    p->emission.rateOverTime = 60;
  }
  auto* hud = GameObject::Create("hud")->AddComponent<BenchHud>();
  hud->font = Font::Default();
  // Multiples of 37, up to "Coins 3663", make every label a different string.
  for (int i = 0; i < 100; ++i) hud->labels[i] = "Coins " + std::to_string(i * 37);
}

void RunRenderFrames(benchmark::State& state, bool wantGl) {
  Log::SetLevel(LogLevel::Warning);
  RuntimeOptions o;
  o.assetsDir = VELTRANO_SOURCE_DIR "/assets";
  o.screenWidth = 1280;
  o.screenHeight = 720;
  if (wantGl) o.options["render"] = "gl";
  Resources::Init(o.assetsDir);
  Runtime& rt = Runtime::Create(o);
  RenderModule& rm = *RenderModule::Current();
  // Checked before the scene is built; the runtime is still destroyed on this way out, as the next
  // benchmark creates its own.
  if (wantGl && !rm.hasPixels()) {
    state.SkipWithError("no OpenGL context (run under a display, e.g. xvfb-run)");
    Runtime::Destroy();
    return;
  }
  BuildScene();
  rt.RunFrames(30);  // warm: particles fill up, meshes and glyphs are uploaded
  double submit = 0, backend = 0, finish = 0;
  for (auto _ : state) {
    rt.Frame();
    // The clock starts after Frame returns, so finish holds the wait in glFinish alone, and next
    // to nothing on the null backend.
    auto t = std::chrono::steady_clock::now();
    if (wantGl) glFinish();
    finish += std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
    submit += rm.stats().submitSeconds;
    backend += rm.stats().backendSeconds;
  }
  double n = static_cast<double>(state.iterations());
  state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["submit_ms"] = submit / n * 1e3;
  state.counters["backend_ms"] = backend / n * 1e3;
  state.counters["finish_ms"] = finish / n * 1e3;
  // With 1 ms submit, 2 ms backend and 1 ms finish this gives 0.25.
  state.counters["ours_share"] = submit / (submit + backend + finish);
  // The two counts below are those of the last frame, not means, and are read while the runtime
  // that rm came from still exists.
  state.counters["draw_items"] = rm.stats().drawItems;
  state.counters["texts_2d"] = rm.stats().commands2D;
  Runtime::Destroy();
  // The sky and fog set by BuildScene are static and would outlive the runtime.
  RenderSettings::ResetDefaults();
}

void BM_FrameGl(benchmark::State& state) { RunRenderFrames(state, true); }
void BM_FrameNullBackend(benchmark::State& state) { RunRenderFrames(state, false); }

// Wall time is needed here: CPU time would leave out the time the thread spends blocked on the
// driver, and fps would come out too high.
BENCHMARK(BM_FrameGl)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_FrameNullBackend)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

}  // namespace

BENCHMARK_MAIN();
