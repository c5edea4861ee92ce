#include "engine/core/scene_manager.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"

namespace eng {
namespace {
struct BuildEntry {
  std::string name;
  std::string path;
};

struct AsyncRead {
  std::mutex mutex;
  DocumentCache docs;
  std::vector<std::string> errors;
  bool finished = false;
  int64_t requestFrame = 0;
  int64_t awaitedFrame = -1;  // test clock: the frame whose switch step waited for the reader
  // Written by the worker; the operation shows it from the next switch step on, so its
  // progress holds still through a frame.
  std::atomic<float> progress{0};
};

struct State {
  std::vector<BuildEntry> build;
  // The one pending request: the last wins.
  int pendingIndex = -1;
  std::shared_ptr<AsyncOperation> pendingOp;
  std::shared_ptr<AsyncRead> pendingRead;
  std::thread worker;
  Event<SceneInfo, LoadSceneMode> loaded;
};
State& S() {
  static State s;
  return s;
}

void JoinWorker() {
  if (S().worker.joinable()) S().worker.join();
}

bool SameName(std::string_view a, std::string_view b) { return Resources::Lower(a) == Resources::Lower(b); }

// Applies a scene switch: builds the new scene, and only when it loaded without errors destroys
// the old one and activates the new one.
bool Switch(int index, const DocumentCache* docs) {
  State& s = S();
  const BuildEntry& e = s.build[index];
  Runtime& rt = Runtime::Get();
  nlohmann::json doc;
  std::vector<std::string> errors;
  if (!ReadDocument(e.path, doc, errors, docs)) {
    for (auto& err : errors) Log::Error(err);
    Log::Error("scene \"" + e.name + "\" not loaded");
    return false;
  }
  Scene* scene = rt.CreateScene(e.name, e.path, index);
  LoadResult r = BuildSceneObjects(e.path, doc, scene, docs);
  if (!r.ok) {
    for (auto& err : r.errors) Log::Error(err);
    Log::Error("scene \"" + e.name + "\" not loaded: " + std::to_string(r.errors.size()) + " error(s)");
    rt.DiscardScene(scene);  // the old scene stays, and nothing was switched
    return false;
  }
  rt.UnloadNonPersistent(scene);
  rt.SetActiveScene(scene);
  rt.levelLoadTime = rt.t.time;
  // Render settings and the like come with the scene file.
  ApplySceneSettings(doc);
  ActivateLoaded(r.roots);
  Log::Info("loaded scene \"" + e.name + "\"");
  s.loaded.Raise(SceneInfo{e.name, index}, LoadSceneMode::Single);
  return true;
}

int IndexOrLog(std::string_view name) {
  int i = SceneManager::BuildIndexOf(name);
  if (i < 0) Log::Error("scene \"" + std::string(name) + "\" is not in the build list");
  return i;
}

void Abandon() {
  State& s = S();
  if (s.pendingOp && !s.pendingOp->isDone()) s.pendingOp->abandoned_ = true;
  s.pendingOp.reset();
  s.pendingRead.reset();
  s.pendingIndex = -1;
}
}  // namespace

// Scene-level settings (render settings) are applied by whoever registered for them.
std::vector<std::function<void(const nlohmann::json&)>>& SceneSettingsAppliers() {
  static std::vector<std::function<void(const nlohmann::json&)>> v;
  return v;
}
void ApplySceneSettings(const nlohmann::json& doc) {
  for (auto& f : SceneSettingsAppliers()) f(doc);
}

bool SceneManager::LoadBuildList() {
  State& s = S();
  s.build.clear();
  auto text = Resources::ReadText("scenes/build.json");
  if (!text) {
    Log::Error("no build list at assets/scenes/build.json");
    return false;
  }
  nlohmann::json j;
  std::string error;
  if (!ParseJson(*text, j, error)) {
    Log::Error("assets/scenes/build.json: " + error);
    return false;
  }
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    Log::Error("assets/scenes/build.json must be {\"scenes\": [paths]}");
    return false;
  }
  for (auto& p : j["scenes"]) {
    if (!p.is_string()) {
      // A hole would shift every later build index, so the whole list is refused.
      Log::Error("assets/scenes/build.json: scenes must hold only paths, got " + p.dump());
      s.build.clear();
      return false;
    }
    std::string path = p.get<std::string>();
    s.build.push_back({Resources::BaseName(path), path});
  }
  return true;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().build.size()); }

std::string SceneManager::ScenePathByBuildIndex(int i) {
  auto& b = S().build;
  return i >= 0 && i < static_cast<int>(b.size()) ? b[i].path : "";
}

int SceneManager::BuildIndexOf(std::string_view name) {
  auto& b = S().build;
  for (size_t i = 0; i < b.size(); ++i)
    if (SameName(b[i].name, name)) return static_cast<int>(i);
  return -1;
}

SceneInfo SceneManager::GetActiveScene() {
  Scene* s = Runtime::Get().activeScene();
  return s ? SceneInfo{s->name, s->buildIndex} : SceneInfo{};
}

bool SceneManager::LoadScene(std::string_view name) {
  int i = IndexOrLog(name);
  return i >= 0 && LoadScene(i);
}

bool SceneManager::LoadScene(int index) {
  if (index < 0 || index >= sceneCountInBuildSettings()) {
    Log::Error("scene build index " + std::to_string(index) + " is out of range");
    return false;
  }
  Abandon();
  S().pendingIndex = index;
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  int i = IndexOrLog(name);
  if (i < 0) return nullptr;
  return LoadSceneAsync(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
  if (index < 0 || index >= sceneCountInBuildSettings()) {
    Log::Error("scene build index " + std::to_string(index) + " is out of range");
    return nullptr;
  }
  Abandon();
  JoinWorker();
  State& s = S();
  auto op = std::make_shared<AsyncOperation>();
  auto read = std::make_shared<AsyncRead>();
  read->requestFrame = Runtime::Get().t.frameCount;
  s.pendingIndex = index;
  s.pendingOp = op;
  s.pendingRead = read;
  std::string path = s.build[index].path;
  // The worker only reads and parses files; objects are made on the main thread.
  s.worker = std::thread([read, path] {
    std::vector<std::string> queue{path};
    size_t done = 0;
    DocumentCache docs;
    std::vector<std::string> errors;
    while (done < queue.size()) {
      std::string p = queue[done];
      nlohmann::json doc;
      if (ReadDocument(p, doc, errors)) {
        for (auto& child : PrefabPathsOf(doc))
          if (!docs.count(Resources::Lower(child)) && std::find(queue.begin(), queue.end(), child) == queue.end())
            queue.push_back(child);
        docs[Resources::Lower(p)] = std::move(doc);
      }
      ++done;
      // Nested prefabs found on the way grow the total, so the fraction alone could go back.
      float fraction = 0.9f * static_cast<float>(done) / static_cast<float>(queue.size());
      if (fraction > read->progress.load()) read->progress = fraction;
    }
    std::lock_guard lock(read->mutex);
    read->docs = std::move(docs);
    read->errors = std::move(errors);
    read->finished = true;
  });
  return op;
}

int SceneManager::Prefetch(int index) {
  if (index < 0 || index >= sceneCountInBuildSettings()) {
    Log::Error("scene build index " + std::to_string(index) + " is out of range");
    return 0;
  }
  std::vector<std::string> queue{S().build[index].path};
  int started = 0;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_object()) {
      for (const char* key : {"asset", "sprite"})
        if (auto it = j.find(key);
            it != j.end() && it->is_string() && Resources::PrefetchByExtension(it->get<std::string>()))
          ++started;
      for (auto& [k, v] : j.items()) walk(v);
    } else if (j.is_array()) {
      for (auto& v : j) walk(v);
    }
  };
  for (size_t done = 0; done < queue.size(); ++done) {
    nlohmann::json doc;
    std::vector<std::string> errors;
    if (!ReadDocument(queue[done], doc, errors)) continue;
    for (auto& child : PrefabPathsOf(doc))
      if (std::find(queue.begin(), queue.end(), child) == queue.end()) queue.push_back(child);
    walk(doc);
  }
  return started;
}

bool SceneManager::LoadSceneNow(std::string_view nameOrPath) {
  int i = BuildIndexOf(nameOrPath);
  if (i < 0) {
    Log::Error("scene \"" + std::string(nameOrPath) + "\" is not in the build list");
    return false;
  }
  Abandon();
  return Switch(i, nullptr);
}

Event<SceneInfo, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }

void SceneManager::Tick() {
  State& s = S();
  if (s.pendingIndex < 0) return;
  if (!s.pendingOp) {
    int i = s.pendingIndex;
    s.pendingIndex = -1;
    Switch(i, nullptr);
    return;
  }
  auto read = s.pendingRead;
  // Activation happens on a frame after the request, never the request's own frame.
  if (Runtime::Get().t.frameCount <= read->requestFrame) return;
  if (Runtime::Get().testClock()) {
    // Test-clock frames take no real time, so polling a reader that works in real time would
    // make the activation frame depend on the machine. The first frame after the request waits
    // for the reader here instead; that frame then runs with the files read (progress 0.9), and
    // the switch follows at the next frame, as it does on the system clock once reading ends.
    if (read->awaitedFrame < 0) {
      JoinWorker();
      read->awaitedFrame = Runtime::Get().t.frameCount;
      s.pendingOp->progress_ = read->progress.load();
      return;
    }
  } else {
    // The system clock keeps the reading in the background.
    s.pendingOp->progress_ = read->progress.load();
    std::lock_guard lock(read->mutex);
    if (!read->finished) return;
  }
  JoinWorker();
  auto op = s.pendingOp;
  int i = s.pendingIndex;
  s.pendingOp.reset();
  s.pendingRead.reset();
  s.pendingIndex = -1;
  bool ok = Switch(i, &read->docs);
  op->failed_ = !ok;
  op->progress_ = 1.0f;
  op->done_ = true;
  op->completed.Raise(op.get());
}

void SceneManager::Reset() {
  Abandon();
  JoinWorker();
}

}  // namespace eng
