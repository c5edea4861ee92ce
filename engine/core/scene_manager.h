#pragma once
// Scene loading by name or build index, at once (applied next frame) or in the background.
#include <atomic>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/scene.h"

namespace eng {

class AsyncOperation {
 public:
  float progress() const { return progress_.load(); }
  bool isDone() const { return done_; }
  bool abandoned() const { return abandoned_; }
  bool failed() const { return failed_; }
  Event<AsyncOperation*> completed;

  // Written by the scene manager.
  std::atomic<float> progress_{0};
  bool done_ = false;
  bool abandoned_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  // Reads assets/scenes/build.json ({"scenes": ["scenes/Start.json", ...]}).
  static bool LoadBuildList();
  static int sceneCountInBuildSettings();
  static std::string ScenePathByBuildIndex(int index);
  // Build index of a scene name (file base name, matched without regard to case), or -1.
  static int BuildIndexOf(std::string_view name);

  static SceneInfo GetActiveScene();
  // Single-mode loads, applied at step 2 of the next frame. An unknown scene is logged and
  // dropped (returns false).
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int buildIndex);
  // Background loads: a worker reads and parses the files, and the switch is applied at step 2
  // of the first frame after the reading ended (never the request's own frame). On the system
  // clock the reading runs in the background for as many frames as it takes. On the test clock
  // step 2 of the first frame after the request waits for the reader, so the switch is always
  // applied at step 2 of the second frame after the request. Progress (0.9 x the fraction of
  // files read) changes only at step 2; it reads 1 once the switch is applied. See
  // docs/engine.md.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Reads a scene's file and its prefabs now and starts reading the textures, sounds and fonts
  // they name in the background (Resources::Prefetch), for a scene that will be loaded soon; the
  // load itself is unchanged and builds the same objects from the same assets. Returns how many
  // readings were started; a file with errors reads what it can (its load reports them).
  static int Prefetch(int buildIndex);
  // Loads at once, outside the frame loop (start-up and tools). Returns false on errors.
  static bool LoadSceneNow(std::string_view nameOrPath);

  static Event<SceneInfo, LoadSceneMode>& sceneLoaded();

  // Called by the runtime at step 2 of each frame.
  static void Tick();
  static void Reset();  // forgets pending requests (runtime teardown)
};

// Layers that read scene-level settings from a scene file (render settings) register here.
std::vector<std::function<void(const nlohmann::json&)>>& SceneSettingsAppliers();
void ApplySceneSettings(const nlohmann::json& doc);

}  // namespace eng
