#pragma once
// Materials: colour, main texture with offset and scale, render queue. Shared materials are
// assets (a change reaches every user); renderers make per-renderer instances on first write.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/field_traits.h"
#include "engine/core/resources.h"
#include "engine/core/vector.h"
#include "engine/render/texture.h"

namespace eng {

class Material : public Asset {
 public:
  // Asset files are JSON: {"shader": "Standard", "color": [r,g,b,a], "mainTexture": "textures/x.png",
  // "textureScale": [sx, sy], "textureOffset": [ox, oy], "renderQueue": 2000, "transparent": false,
  // "skyTop": [...], "skyHorizon": [...]} (the last two for sky materials).
  static std::vector<std::string> Extensions() { return {".mat.json", ".json"}; }
  static std::string Folder() { return "materials"; }
  static std::shared_ptr<Material> LoadFromFile(const std::string& fullPath);

  Material() = default;
  explicit Material(std::string n) { name = std::move(n); }
  // A copy named "<name> (Instance)".
  static std::shared_ptr<Material> Instance(const Material& source);

  std::string shader = "Standard";  // "Standard", "Unlit", "Sky", "Particles"
  Color color = Color::white();
  std::shared_ptr<Texture2D> mainTexture;
  Vector2 mainTextureOffset{0, 0};
  Vector2 mainTextureScale{1, 1};
  bool transparent = false;
  int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : (transparent ? 3000 : 2000); }
  void SetRenderQueue(int q) { renderQueue_ = q; }
  // Sky gradient for "Sky" materials.
  Color skyTop{0.35f, 0.55f, 0.9f, 1};
  Color skyHorizon{0.85f, 0.9f, 1.0f, 1};

  void SetTextureOffset(const std::string& property, const Vector2& offset);  // "_MainTex"
  Vector2 GetTextureOffset(const std::string& property) const;
  void SetColor(const std::string& property, const Color& c);  // "_Color"
  Color GetColor(const std::string& property) const;

  // How the shader named by `shader` draws, worked out again only when the name changes.
  struct ShaderKind {
    bool lit = true;
    bool additive = false;
  };
  const ShaderKind& shaderKind() const {
    if (kindKnown_ && SameText(kindOf_, shader)) return shaderKind_;
    return WorkOutShaderKind();
  }

 private:
  const ShaderKind& WorkOutShaderKind() const;
  // Whether two strings hold the same characters. Names of 4 to 16 characters (most shader
  // names) are compared as two words each, which may overlap, without a library call.
  static bool SameText(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char *p = a.data(), *q = b.data();
    if (n >= 8 && n <= 16) return SameEnds<uint64_t>(p, q, n);
    if (n >= 4 && n < 8) return SameEnds<uint32_t>(p, q, n);
    return std::char_traits<char>::compare(p, q, n) == 0;
  }
  // Whether n characters (sizeof(Word) <= n <= 2 * sizeof(Word)) agree: the first and the last
  // word of each, which cover them all.
  template <class Word>
  static bool SameEnds(const char* p, const char* q, size_t n) {
    Word p0, p1, q0, q1;
    std::memcpy(&p0, p, sizeof(Word));
    std::memcpy(&q0, q, sizeof(Word));
    std::memcpy(&p1, p + n - sizeof(Word), sizeof(Word));
    std::memcpy(&q1, q + n - sizeof(Word), sizeof(Word));
    return ((p0 ^ q0) | (p1 ^ q1)) == 0;
  }

  int renderQueue_ = -1;
  mutable std::string kindOf_;  // the shader name shaderKind_ was worked out for
  mutable bool kindKnown_ = false;
  mutable ShaderKind shaderKind_;
};

}  // namespace eng
