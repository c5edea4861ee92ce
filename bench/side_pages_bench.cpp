// The menu scene's settings, like-us and login pages, the backdrop's road pieces and the play
// button's highlight: what they add to the menu scene's load, and what a screen photo costs.
//
// BM_MenuSceneLoad: one headless build of "MENU_VELTRANO" from its parsed file (objects made,
// fields and references set, Awake and OnEnable), then its first frame (Starts, first Update,
// render on the null backend), in a fresh runtime per iteration; argument 1 is the shipped scene,
// 0 a variant without those objects (made in memory from the same file), 2 a variant without the
// cross-promotion objects (the overlay camera and its layout, the two banners of the main page,
// the more-games icon with its sparks and the badge). Counters: build_ms and first_frame_ms,
// means over the iterations.
//
// BM_PhotoCapture: one frame of a 1280 x 720 headless runtime that takes a photo (the strip read
// at the end of the frame and encoded as PNG), against the same frame without one (argument 0).
// BM_PhotoPngEncode: the encoding of a 732 x 720 RGB strip alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/io/prefs.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "game/core/MenuSession.h"
#include "game/core/capture.h"

namespace {

using SteadyClock = std::chrono::steady_clock;
double Ms(SteadyClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
const std::string kAssets = std::string(VELTRANO_SOURCE_DIR) + "/assets";

bool SetUpProject() {
  eng::Log::SetLevel(eng::LogLevel::Warning);
  eng::Prefs::OpenInMemory();
  return eng::Resources::Init(kAssets) && eng::Project::Load(kAssets) && eng::SceneManager::LoadBuildList();
}

// The menu scene without the three pages, the road pieces, the main page's side buttons and the
// play button's highlight, and without the references to them.
nlohmann::json WithoutSidePages(nlohmann::json doc) {
  const std::set<std::string> pages = {"SettingsPage", "LikeUsPage", "LogInPage", "MenuRoads"};
  const std::set<std::string> buttons = {"SettingsButton", "LikeUsButton", "LogInButton"};
  auto& objects = doc["objects"];
  for (auto it = objects.begin(); it != objects.end();)
    it = it->contains("name") && pages.count((*it)["name"].get<std::string>()) ? objects.erase(it) : it + 1;
  auto refersToRemoved = [&](const nlohmann::json& v) {
    if (!v.is_object() || !v.contains("ref")) return false;
    const std::string path = v["ref"].get<std::string>();
    for (const auto& p : pages)
      if (path.rfind("/" + p, 0) == 0) return true;
    for (const auto& b : buttons)
      if (path.find("/" + b) != std::string::npos) return true;
    return false;
  };
  for (auto& o : objects) {
    if (o.value("name", "") == "MainPage") {
      auto& children = o["children"];
      for (auto it = children.begin(); it != children.end();)
        it = buttons.count(it->value("name", "")) ? children.erase(it) : it + 1;
      for (auto& child : children)
        if (child.value("name", "") == "PlayButton") {
          auto& comps = child["components"];
          for (auto it = comps.begin(); it != comps.end();)
            it = it->value("type", "") == "ButtonHighLightScript" ? comps.erase(it) : it + 1;
        }
    }
    if (!o.contains("components")) continue;
    for (auto& c : o["components"]) {
      if (!c.contains("fields")) continue;
      auto& fields = c["fields"];
      for (auto it = fields.begin(); it != fields.end();) {
        if (refersToRemoved(*it)) {
          it = fields.erase(it);
          continue;
        }
        if (it->is_array()) {
          auto& list = *it;
          for (auto e = list.begin(); e != list.end();) e = refersToRemoved(*e) ? list.erase(e) : e + 1;
        }
        ++it;
      }
    }
  }
  return doc;
}

// The menu scene without the cross-promotion objects and the references to them.
nlohmann::json WithoutCrossPromotion(nlohmann::json doc) {
  const std::set<std::string> tops = {"MenuOverlayCamera", "MoreGamesLayout"};
  const std::set<std::string> children = {"Game1", "Game2", "MoreGamesIcon", "MoreGamesBadge"};
  auto& objects = doc["objects"];
  for (auto it = objects.begin(); it != objects.end();)
    it = tops.count(it->value("name", "")) ? objects.erase(it) : it + 1;
  auto refersToRemoved = [&](const nlohmann::json& v) {
    if (!v.is_object() || !v.contains("ref")) return false;
    const std::string path = v["ref"].get<std::string>();
    for (const auto& t : tops)
      if (path.rfind("/" + t, 0) == 0) return true;
    for (const auto& c : children) {
      const std::string last = "/" + c;
      const bool endsThere =
          path.size() >= last.size() && path.compare(path.size() - last.size(), last.size(), last) == 0;
      if (endsThere || path.find(last + "/") != std::string::npos || path.find(last + ":") != std::string::npos)
        return true;
    }
    return false;
  };
  for (auto& o : objects) {
    if (o.contains("children")) {
      auto& list = o["children"];
      for (auto it = list.begin(); it != list.end();)
        it = children.count(it->value("name", "")) ? list.erase(it) : it + 1;
    }
    if (!o.contains("components")) continue;
    for (auto& c : o["components"]) {
      if (!c.contains("fields")) continue;
      auto& fields = c["fields"];
      for (auto it = fields.begin(); it != fields.end();) {
        if (refersToRemoved(*it)) {
          it = fields.erase(it);
          continue;
        }
        if (it->is_array()) {
          auto& list = *it;
          for (auto e = list.begin(); e != list.end();) e = refersToRemoved(*e) ? list.erase(e) : e + 1;
        }
        ++it;
      }
    }
  }
  return doc;
}

void BM_MenuSceneLoad(benchmark::State& state) {
  if (!SetUpProject()) {
    state.SkipWithError("the project's assets could not be loaded");
    return;
  }
  nlohmann::json shipped;
  std::string error;
  if (!eng::ReadJsonFile(kAssets + "/scenes/MENU_VELTRANO.json", shipped, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const nlohmann::json doc = state.range(0) == 1   ? shipped
                             : state.range(0) == 2 ? WithoutCrossPromotion(shipped)
                                                   : WithoutSidePages(shipped);
  std::string firstError;
  double build = 0, first = 0;
  int n = 0;
  bool ok = true;
  for (auto _ : state) {
    state.PauseTiming();
    eng::Runtime::Create(eng::RuntimeOptions{});
    MenuSession::startwithPage = 0;
    eng::Scene* scene = eng::Runtime::Get().CreateScene("MENU_VELTRANO", "scenes/MENU_VELTRANO.json", 1);
    eng::Runtime::Get().SetActiveScene(scene);
    state.ResumeTiming();
    const auto t0 = SteadyClock::now();
    eng::LoadResult r = eng::BuildSceneObjects("scenes/MENU_VELTRANO.json", doc, scene);
    if (r.ok) eng::ActivateLoaded(r.roots);
    const auto t1 = SteadyClock::now();
    eng::Runtime::Get().Frame();
    const auto t2 = SteadyClock::now();
    state.PauseTiming();
    if (!r.ok && firstError.empty() && !r.errors.empty()) firstError = r.errors[0];
    ok = ok && r.ok;
    build += Ms(t1 - t0);
    first += Ms(t2 - t1);
    ++n;
    eng::Runtime::Destroy();
    state.ResumeTiming();
  }
  if (!ok) state.SkipWithError(("the scene did not build: " + firstError).c_str());
  state.counters["top_objects"] = static_cast<double>(doc["objects"].size());
  state.counters["build_ms"] = build / n;
  state.counters["first_frame_ms"] = first / n;
}
BENCHMARK(BM_MenuSceneLoad)->ArgName("variant")->Arg(0)->Arg(1)->Arg(2)->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_PhotoCapture(benchmark::State& state) {
  eng::Log::SetLevel(eng::LogLevel::Warning);
  eng::Runtime::Create(eng::RuntimeOptions{});
  auto* cam = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
  cam->clearFlags = eng::CameraClearFlags::SolidColor;
  auto* photographer = eng::GameObject::Create("Photo")->AddComponent<capture>();
  eng::Runtime::Get().Frame();
  const bool take = state.range(0) == 1;
  for (auto _ : state) {
    if (take) photographer->StartCoroutine(photographer->Capturedata1(0));
    eng::Runtime::Get().Frame();
    state.PauseTiming();
    if (take && capture::Photosarray[0].empty()) state.SkipWithError("no photo taken");
    capture::ResetStore();
    state.ResumeTiming();
  }
  eng::Runtime::Destroy();
}
BENCHMARK(BM_PhotoCapture)->ArgName("photo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PhotoPngEncode(benchmark::State& state) {
  eng::Texture2D strip(732, 720, eng::TextureFormat::RGB24);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 732; x += 3) strip.SetPixel(x, y, eng::Color(x / 732.0f, y / 720.0f, 0.5f));
  size_t bytes = 0;
  for (auto _ : state) bytes = strip.EncodeToPNG().size();
  state.counters["png_kb"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(BM_PhotoPngEncode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
