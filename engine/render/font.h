#pragma once
// TrueType fonts (stb_truetype): metrics for layout and glyph atlases for drawing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/resources.h"
#include "engine/render/texture.h"

namespace eng {

struct Glyph {
  Rect uv;        // in the atlas texture, 0..1
  float xOffset;  // pixels from the pen position to the glyph's left edge
  float yOffset;  // pixels from the baseline up to the glyph's top edge
  float width, height;
  float advance;
};

class Font : public Asset {
 public:
  static std::vector<std::string> Extensions() { return {".ttf"}; }
  static std::string Folder() { return "fonts"; }
  static std::shared_ptr<Font> LoadFromFile(const std::string& fullPath);
  // A font by name through assets/fonts/aliases.json; unknown names give DejaVu Sans.
  static std::shared_ptr<Font> ByName(std::string_view name);
  static std::shared_ptr<Font> Default();

  // Metrics in pixels for a font size in pixels.
  float LineHeight(int pixelSize) const;
  float Ascent(int pixelSize) const;
  float MeasureWidth(std::string_view utf8, int pixelSize) const;
  // Extra advance between two codepoints, pixels (usually negative or 0).
  float Kerning(uint32_t left, uint32_t right, int pixelSize) const;
  // Grows whenever the atlas of a size is enlarged and its glyph uvs move.
  uint64_t AtlasGeneration(int pixelSize) const;

  // Glyphs of one pixel size, rasterised on demand into an atlas texture.
  const Glyph* GetGlyph(uint32_t codepoint, int pixelSize);
  std::shared_ptr<Texture2D> Atlas(int pixelSize);

  ~Font() override;
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
