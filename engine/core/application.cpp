/*
 * Keeps the application's identity in one record that starts with built-in defaults and is
 * overwritten key by key from JSON by LoadInfo. The getters return copies of its current content,
 * so a call made before LoadInfo sees the defaults. Options, data folder, headless state and
 * quitting go through the Runtime.
 */
#include "engine/core/application.h"

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {
namespace {
struct Info {
  std::string product = "veltrano";
  std::string identifier = "veltrano";
  std::string version = "0.1.0";
  std::string store = "https://store.example.invalid/details?id=";
};
Info& I() {
  static Info i;
  return i;
}
}  // namespace

bool Application::keepScreenOn = false;

std::string Application::productName() { return I().product; }
std::string Application::identifier() { return I().identifier; }
std::string Application::version() { return I().version; }
std::string Application::storeBaseUrl() { return I().store; }

void Application::LoadInfo(const std::string& assetsDir) {
  const std::string path = assetsDir + "/config/app.json";
  // A missing file silently leaves the defaults; one that exists but cannot be used is logged.
  if (!std::filesystem::exists(path)) return;
  nlohmann::json j;
  std::string error;
  if (!ReadJsonFile(path, j, error) || !j.is_object()) {
    Log::Error("application settings " + path + ": " + (error.empty() ? "not a JSON object" : error) +
               "; using defaults");
    return;
  }
  // Keys are independent: if version is a number, a warning is logged, version stays "0.1.0" and
  // the other keys still apply.
  auto str = [&](const char* k, std::string& out) {
    if (!j.contains(k)) return;
    if (j[k].is_string())
      out = j[k].get<std::string>();
    else
      Log::Warning("app.json: " + std::string(k) + " must be a string; keeping \"" + out + "\"");
  };
  str("productName", I().product);
  str("identifier", I().identifier);
  str("version", I().version);
  str("storeBaseUrl", I().store);
}

std::string Application::persistentDataPath() { return Runtime::Get().options().dataDir; }

std::string Application::Option(std::string_view name) {
  auto& o = Runtime::Get().options().options;
  auto it = o.find(std::string(name));
  return it == o.end() ? "" : it->second;
}

bool Application::isHeadless() { return Runtime::Get().options().headless; }

void Application::Quit() {
  Runtime& rt = Runtime::Get();
  // Objects in hierarchy order; the components of each in order key.
  rt.ForEachActive([&rt](GameObject* g) {
    // Each handle is resolved just before its call, since an earlier handler may have destroyed
    // this component.
    for (auto& h : Runtime::ComponentsInOrderKey(g))
      if (Component* comp = h.Get(); comp && !comp->IsPendingDestroy())
        rt.SafeCall(comp, "OnApplicationQuit", [comp] { comp->OnApplicationQuit(); });
  });
  // Raised only after the handlers have run; Quit then returns to its caller.
  rt.quitRequested = true;
  rt.exitCode = 0;
}

// An empty variable counts as unset. For "veltrano", HOME=/home/u gives
// /home/u/.local/share/veltrano; with neither variable set the result is
// /tmp/.local/share/veltrano.
std::string DefaultDataDir(const std::string& identifier) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/" + identifier;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share/" + identifier;
}

}  // namespace eng
