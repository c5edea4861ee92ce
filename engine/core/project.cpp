/*
 * Keeps one process-wide Settings object and serves it through Project's static getters. Load
 * first resets it to the defaults and then overlays the JSON file key by key, so a bad entry is
 * skipped, in most cases with a warning, while the rest still applies. Layer names are read before
 * the collision lists, because those lists may refer to layers by name. A missing, unreadable or
 * non-object file leaves the pure defaults and makes Load return false.
 */
#include "engine/core/project.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace eng {
namespace {
struct Settings {
  std::vector<std::string> tags{"Untagged", "MainCamera", "Respawn", "Finish", "EditorOnly", "Player"};
  std::array<std::string, 32> layers{};
  std::array<uint32_t, 32> m2d{}, m3d{};
  Vector2 g2{0, -9.81f};
  Vector3 g3{0, -9.81f, 0};
  float fixed = 0.02f;
  Settings() {
    layers[0] = "Default";
    layers[1] = "TransparentFX";
    layers[2] = "Ignore Raycast";
    layers[4] = "Water";
    layers[5] = "UI";
    // All bits set means each layer starts out colliding with all 32, itself included; the ignore
    // lists can only clear bits.
    m2d.fill(0xffffffffu);
    m3d.fill(0xffffffffu);
  }
};
Settings& S() {
  static Settings s;
  return s;
}

void ReadMatrix(const nlohmann::json& j, std::array<uint32_t, 32>& m, const char* what) {
  // A list of [layerA, layerB] pairs (names or numbers) that do not collide.
  if (!j.is_array()) {
    Log::Warning(std::string("project.json: ") + what + " must be a list of layer pairs");
    return;
  }
  for (auto& pair : j) {
    // An entry that is not a pair is skipped silently, while a pair naming a bad layer is logged
    // below.
    if (!pair.is_array() || pair.size() != 2) continue;
    int ab[2];
    for (int k = 0; k < 2; ++k) {
      // Unknown names and values of other types become -1, so the range check below rejects them
      // together with bad numbers. That check must come before the shifts, which are undefined
      // from 32 up.
      ab[k] = pair[k].is_number_integer()
                  ? pair[k].get<int>()
                  : (pair[k].is_string() ? Project::NameToLayer(pair[k].get<std::string>()) : -1);
    }
    if (ab[0] < 0 || ab[0] > 31 || ab[1] < 0 || ab[1] > 31) {
      Log::Warning(std::string("project.json: bad layer pair in ") + what);
      continue;
    }
    // Clears both directions to keep the matrix symmetric. With the default names, ["Water", 5]
    // gives 4 and 5: row 4 loses bit 5 (0xffffffdf) and row 5 loses bit 4 (0xffffffef).
    m[ab[0]] &= ~(1u << ab[1]);
    m[ab[1]] &= ~(1u << ab[0]);
  }
}
}  // namespace

// Assigns into the existing object, so references handed out by tags() and the matrix getters stay
// bound and show the new values; references to single tags may not survive.
void Project::ResetDefaults() { S() = Settings(); }

bool Project::Load(const std::string& assetsDir) {
  ResetDefaults();
  std::string path = assetsDir + "/config/project.json";
  if (!std::filesystem::exists(path)) {
    Log::Warning("no project settings at " + path + "; using defaults");
    return false;
  }
  nlohmann::json j;
  std::string error;
  if (!ReadJsonFile(path, j, error) || !j.is_object()) {
    // An empty error here means the file was read but its top level is not an object.
    Log::Error("project settings " + path + ": " + (error.empty() ? "not a JSON object" : error) + "; using defaults");
    return false;
  }
  Settings& s = S();
  auto wrongType = [&](const char* key, const char* wanted) {
    Log::Warning("project.json: " + std::string(key) + " must be " + wanted + "; keeping the default");
  };
  if (j.contains("tags") && !j["tags"].is_array()) wrongType("tags", "a list of names");
  // IsTagDefined searches the same list that is being extended, so a tag repeating a built-in or
  // an earlier entry is added once.
  if (j.contains("tags") && j["tags"].is_array())
    for (auto& t : j["tags"])
      if (t.is_string() && !IsTagDefined(t.get<std::string>())) s.tags.push_back(t.get<std::string>());
  if (j.contains("layers") && !j["layers"].is_object()) wrongType("layers", "an object of numbered names");
  if (j.contains("layers") && j["layers"].is_object())
    for (auto& [k, v] : j["layers"].items()) {
      // stoi throws on a key such as "water" or one too large for int; idx then stays -1 and the
      // range check reports it.
      int idx = -1;
      try {
        idx = std::stoi(k);
      } catch (...) {
      }
      if (idx < 0 || idx > 31 || !v.is_string()) {
        Log::Warning("project.json: bad layer entry \"" + k + "\"");
        continue;
      }
      s.layers[idx] = v.get<std::string>();
    }
  if (j.contains("ignoreCollisions2D")) ReadMatrix(j["ignoreCollisions2D"], s.m2d, "ignoreCollisions2D");
  if (j.contains("ignoreCollisions3D")) ReadMatrix(j["ignoreCollisions3D"], s.m3d, "ignoreCollisions3D");
  // Fills a local array that is copied to the setting only on success, so [0, "x"] fails at its
  // second element without leaving half a vector behind.
  auto readVec = [](const nlohmann::json& v, float* out, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
      if (!v[i].is_number()) return false;
      out[i] = v[i].get<float>();
    }
    return true;
  };
  if (j.contains("gravity2D")) {
    float g[2];
    if (readVec(j["gravity2D"], g, 2))
      s.g2 = Vector2(g[0], g[1]);
    else
      wrongType("gravity2D", "a list of 2 numbers");
  }
  if (j.contains("gravity3D")) {
    float g[3];
    if (readVec(j["gravity3D"], g, 3))
      s.g3 = Vector3(g[0], g[1], g[2]);
    else
      wrongType("gravity3D", "a list of 3 numbers");
  }
  if (j.contains("fixedDeltaTime")) {
    // A value that is not a number becomes 0.0, which falls below the minimum and so shares the
    // range warning.
    double f = j["fixedDeltaTime"].is_number() ? j["fixedDeltaTime"].get<double>() : 0.0;
    if (f >= 0.001 && f <= 0.1)
      s.fixed = static_cast<float>(f);
    else
      Log::Warning("project.json: fixedDeltaTime must be a number of seconds from 0.001 to 0.1; keeping 0.02");
  }
  return true;
}

bool Project::IsTagDefined(std::string_view tag) {
  for (auto& t : S().tags)
    if (t == tag) return true;
  return false;
}
const std::vector<std::string>& Project::tags() { return S().tags; }
// The lowest index wins when two layers share a name. Unnamed slots are skipped, so an empty name
// gives -1 rather than the first free slot.
int Project::NameToLayer(std::string_view name) {
  for (int i = 0; i < 32; ++i)
    if (!S().layers[i].empty() && S().layers[i] == name) return i;
  return -1;
}
// An empty result means either an unnamed layer or an index outside 0..31.
std::string Project::LayerToName(int layer) { return layer >= 0 && layer < 32 ? S().layers[layer] : ""; }
const std::array<uint32_t, 32>& Project::collisionMatrix2D() { return S().m2d; }
const std::array<uint32_t, 32>& Project::collisionMatrix3D() { return S().m3d; }
Vector2 Project::gravity2D() { return S().g2; }
Vector3 Project::gravity3D() { return S().g3; }
float Project::fixedDeltaTime() { return S().fixed; }

}  // namespace eng
