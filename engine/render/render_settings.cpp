/*
 * Keeps the scene-wide sky, fog and ambient values as static state and fills them from a scene
 * document. Static initialisation appends one callback to the scene settings appliers. When called
 * with a document, it first resets every value and then overrides those whose keys hold a usable
 * type, so a missing or mistyped key leaves the default and not the previous scene's value.
 */
#include "engine/render/render_settings.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

namespace eng {

// ResetDefaults repeats these initial values; a default changed in one place only would differ
// before and after the first reset.
std::shared_ptr<Material> RenderSettings::skybox;
bool RenderSettings::fog = false;
Color RenderSettings::fogColor{0.5f, 0.5f, 0.5f, 1};
float RenderSettings::fogDensity = 0.01f;
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
float RenderSettings::fogStartDistance = 0;
float RenderSettings::fogEndDistance = 300;
Color RenderSettings::ambientSkyColor{0.212f, 0.227f, 0.259f, 1};

void RenderSettings::ResetDefaults() {
  skybox.reset();
  fog = false;
  fogColor = Color(0.5f, 0.5f, 0.5f, 1);
  fogDensity = 0.01f;
  fogMode = FogMode::ExponentialSquared;
  fogStartDistance = 0;
  fogEndDistance = 300;
  ambientSkyColor = Color(0.212f, 0.227f, 0.259f, 1);
}

namespace {
// Accepts three or four numbers. With three, alpha keeps its preset 1, so [0.2, 0.4, 0.6] gives
// (0.2, 0.4, 0.6, 1). Another size or a non-number element returns the whole fallback, never a
// half-read colour. Values are not clamped here.
Color ReadColor(const nlohmann::json& v, Color fallback) {
  if (!v.is_array() || v.size() < 3 || v.size() > 4) return fallback;
  float f[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number()) return fallback;
    f[i] = v[i].get<float>();
  }
  return Color(f[0], f[1], f[2], f[3]);
}

// {"renderSettings": {"skybox": "materials/sky_w1", "fog": true, "fogColor": [...], "fogDensity": 0.01,
//  "fogMode": "linear"|"exponential"|"exponentialSquared", "fogStart": 10, "fogEnd": 200, "ambientSkyColor": [...]}}
bool RegisterApplier() {
  SceneSettingsAppliers().push_back([](const nlohmann::json& doc) {
    // Comes before the checks so that a document without the block also drops the last scene's sky
    // and fog.
    RenderSettings::ResetDefaults();
    if (!doc.is_object() || !doc.contains("renderSettings")) return;
    const auto& r = doc["renderSettings"];
    if (!r.is_object()) {
      Log::Warning("renderSettings must be an object; defaults kept");
      return;
    }
    if (r.contains("skybox") && r["skybox"].is_string()) {
      RenderSettings::skybox = Resources::Load<Material>(r["skybox"].get<std::string>());
    }
    if (r.contains("fog") && r["fog"].is_boolean()) RenderSettings::fog = r["fog"].get<bool>();
    if (r.contains("fogColor")) RenderSettings::fogColor = ReadColor(r["fogColor"], RenderSettings::fogColor);
    if (r.contains("fogDensity") && r["fogDensity"].is_number())
      RenderSettings::fogDensity = r["fogDensity"].get<float>();
    if (r.contains("fogStart") && r["fogStart"].is_number())
      RenderSettings::fogStartDistance = r["fogStart"].get<float>();
    if (r.contains("fogEnd") && r["fogEnd"].is_number()) RenderSettings::fogEndDistance = r["fogEnd"].get<float>();
    // An unknown string selects ExponentialSquared without a warning, the same mode the reset
    // left.
    if (r.contains("fogMode") && r["fogMode"].is_string()) {
      std::string m = r["fogMode"].get<std::string>();
      if (m == "linear")
        RenderSettings::fogMode = FogMode::Linear;
      else if (m == "exponential")
        RenderSettings::fogMode = FogMode::Exponential;
      else
        RenderSettings::fogMode = FogMode::ExponentialSquared;
    }
    if (r.contains("ambientSkyColor"))
      RenderSettings::ambientSkyColor = ReadColor(r["ambientSkyColor"], RenderSettings::ambientSkyColor);
  });
  return true;
}
// Initialising this constant is what adds the applier; its value is not needed afterwards.
const bool registered [[maybe_unused]] = RegisterApplier();
}  // namespace

}  // namespace eng
