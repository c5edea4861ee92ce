/*
 * Reads materials from JSON files and gives access to their shader kind and properties.
 * LoadFromFile starts from a default material and overwrites just the settings that the file gives
 * in a usable form, so it returns a material even when the file cannot be read. The property calls
 * know one texture name and one colour name.
 */
#include "engine/render/material.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace eng {

std::shared_ptr<Material> Material::LoadFromFile(const std::string& fullPath) {
  nlohmann::json j;
  std::string error;
  auto m = std::make_shared<Material>();
  m->name = Resources::BaseName(Resources::BaseName(fullPath));  // drops ".mat.json"
  if (!ReadJsonFile(fullPath, j, error) || !j.is_object()) {
    Log::Error("material " + fullPath + ": " + (error.empty() ? "not a JSON object" : error) +
               "; using a plain white material");
    return m;
  }
  // Numbers are within the float range here: the reader refuses files holding others.
  auto color = [&](const char* k, Color& out) {
    if (!j.contains(k)) return;
    const auto& v = j[k];
    // A value that is not 3 or 4 numbers is tried as a hex string instead. [0.2, 0.4, 0.6] leaves
    // f[3] at 1 and so comes out opaque.
    bool numbers = v.is_array() && (v.size() == 3 || v.size() == 4);
    for (size_t i = 0; numbers && i < v.size(); ++i) numbers = v[i].is_number();
    if (numbers) {
      float f[4] = {1, 1, 1, 1};
      for (size_t i = 0; i < v.size(); ++i) f[i] = v[i].get<float>();
      out = Color(f[0], f[1], f[2], f[3]);
    } else if (!v.is_string() || !Color::TryParseHex(v.get<std::string>(), out)) {
      Log::Warning("material " + fullPath + ": " + k + " must be [r, g, b(, a)] or \"#RRGGBB\"; keeping the default");
    }
  };
  auto vec2 = [&](const char* k, Vector2& out) {
    if (!j.contains(k)) return;
    if (j[k].is_array() && j[k].size() == 2 && j[k][0].is_number() && j[k][1].is_number())
      out = Vector2(j[k][0].get<float>(), j[k][1].get<float>());
    else
      Log::Warning("material " + fullPath + ": " + k + " must be a list of 2 numbers; keeping the default");
  };
  if (j.contains("shader") && j["shader"].is_string()) m->shader = j["shader"].get<std::string>();
  color("color", m->color);
  color("skyTop", m->skyTop);
  color("skyHorizon", m->skyHorizon);
  vec2("textureScale", m->mainTextureScale);
  vec2("textureOffset", m->mainTextureOffset);
  if (j.contains("transparent") && j["transparent"].is_boolean()) m->transparent = j["transparent"].get<bool>();
  // An integer is required: 3000 is taken, while 3000.0 leaves the default.
  if (j.contains("renderQueue") && j["renderQueue"].is_number_integer()) m->renderQueue_ = j["renderQueue"].get<int>();
  if (j.contains("mainTexture") && j["mainTexture"].is_string()) {
    m->mainTexture = Resources::Load<Texture2D>(j["mainTexture"].get<std::string>());
    if (!m->mainTexture) Log::Warning("material " + fullPath + ": texture not found");
  }
  return m;
}

// Judges the shader by its name and records in kindOf_ which name the answer belongs to. The
// search is case-sensitive: "Unlit/Color" is not lit, as it holds "lit" but not "Lit", while
// "Mobile/Diffuse" is.
const Material::ShaderKind& Material::WorkOutShaderKind() const {
  const std::string& s = shader;
  shaderKind_.additive = s.find("Additive") != std::string::npos;
  shaderKind_.lit =
      s == "Standard" || s == "Diffuse" || s.find("Lit") != std::string::npos || s.find("Diffuse") != std::string::npos;
  kindOf_ = shader;
  kindKnown_ = true;
  return shaderKind_;
}

// Makes a separate material, so recolouring it leaves the source alone. An instance of an instance
// carries the suffix twice.
std::shared_ptr<Material> Material::Instance(const Material& source) {
  auto m = std::make_shared<Material>(source);
  m->name = source.name + " (Instance)";
  return m;
}

void Material::SetTextureOffset(const std::string& property, const Vector2& offset) {
  if (property == "_MainTex")
    mainTextureOffset = offset;
  else
    Log::Warning("material " + name + " has no texture property " + property);
}

// An unknown property gives a default Vector2 without a warning, unlike SetTextureOffset.
Vector2 Material::GetTextureOffset(const std::string& property) const {
  return property == "_MainTex" ? mainTextureOffset : Vector2();
}

void Material::SetColor(const std::string& property, const Color& c) {
  if (property == "_Color")
    color = c;
  else
    Log::Warning("material " + name + " has no colour property " + property);
}

Color Material::GetColor(const std::string& property) const { return property == "_Color" ? color : Color::white(); }

}  // namespace eng
