#include "engine/render/material.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace eng {

std::shared_ptr<Material> Material::LoadFromFile(const std::string& fullPath) {
  std::ifstream in(fullPath);
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  auto m = std::make_shared<Material>();
  m->name = Resources::BaseName(Resources::BaseName(fullPath));  // drops ".mat.json"
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("material " + fullPath + " is not valid JSON; using a plain white material");
    return m;
  }
  auto color = [&](const char* k, Color& out) {
    if (!j.contains(k)) return;
    const auto& v = j[k];
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
      float f[4] = {1, 1, 1, 1};
      for (size_t i = 0; i < v.size(); ++i)
        if (v[i].is_number()) f[i] = v[i].get<float>();
      out = Color(f[0], f[1], f[2], f[3]);
    } else if (v.is_string()) {
      if (!Color::TryParseHex(v.get<std::string>(), out)) Log::Warning("material " + fullPath + ": bad colour " + k);
    }
  };
  auto vec2 = [&](const char* k, Vector2& out) {
    if (j.contains(k) && j[k].is_array() && j[k].size() == 2 && j[k][0].is_number() && j[k][1].is_number())
      out = Vector2(j[k][0].get<float>(), j[k][1].get<float>());
  };
  if (j.contains("shader") && j["shader"].is_string()) m->shader = j["shader"].get<std::string>();
  color("color", m->color);
  color("skyTop", m->skyTop);
  color("skyHorizon", m->skyHorizon);
  vec2("textureScale", m->mainTextureScale);
  vec2("textureOffset", m->mainTextureOffset);
  if (j.contains("transparent") && j["transparent"].is_boolean()) m->transparent = j["transparent"].get<bool>();
  if (j.contains("renderQueue") && j["renderQueue"].is_number_integer()) m->renderQueue_ = j["renderQueue"].get<int>();
  if (j.contains("mainTexture") && j["mainTexture"].is_string()) {
    m->mainTexture = Resources::Load<Texture2D>(j["mainTexture"].get<std::string>());
    if (!m->mainTexture) Log::Warning("material " + fullPath + ": texture not found");
  }
  return m;
}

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
