/*
 * Turns a TrueType file into text metrics and glyph pictures. LoadFromFile checks the file and
 * hands its bytes to an Impl, whose font units later calls scale to a pixel size. GetGlyph looks
 * in the atlas of that size and has Rasterise draw a glyph on first use, packing rows from the
 * bottom up and doubling the atlas when it is full. That doubling changes uvs handed out earlier,
 * so a caller that keeps uvs must compare AtlasGeneration. Names go through an alias table before
 * they are tried as font files.
 */
#include "engine/render/font.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/file_bytes.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace eng {

namespace {
constexpr int kMaxAtlasSide = 4096;
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
}  // namespace

struct Font::Impl {
  // stb_truetype keeps a pointer into these bytes inside `info` and copies nothing, so they must
  // stay alive and unchanged as long as `info` is used.
  std::vector<uint8_t> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;

  struct SizeAtlas {
    std::shared_ptr<Texture2D> texture;
    std::map<uint32_t, Glyph> glyphs;
    float scale = 1;
    int side = 0;
    // The pen starts at 1 and moves on by a glyph's size plus 1, which leaves an empty pixel
    // around glyphs so that filtered sampling does not pick up a neighbour.
    int penX = 1, penY = 1, rowHeight = 0;
    uint64_t generation = 0;
  };
  std::map<int, SizeAtlas> sizes;

  // Maps the em square to px pixels: with 2048 units per em, 16 px gives 16 / 2048 = 0.0078.
  float Scale(int px) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(px)); }

  // Finds or makes the atlas of one size. Callers clamp px first, so sizes beyond the limits share
  // the atlas of the limit. At 62 px the side stays 64, at 100 px it becomes 128.
  SizeAtlas& Size(int px) {
    auto it = sizes.find(px);
    if (it != sizes.end()) return it->second;
    SizeAtlas& a = sizes[px];
    a.scale = Scale(px);
    // Room for a glyph or a few to start with; Grow doubles it when they do not fit. Most sizes
    // draw a handful of glyphs (a score, a title whose size is animated through many sizes), and
    // each atlas is held twice, here and by the GPU.
    a.side = 64;
    while (a.side < px + 2 && a.side < kMaxAtlasSide) a.side *= 2;
    a.texture = std::make_shared<Texture2D>(a.side, a.side);
    a.texture->name = "Font Texture";
    a.texture->wrapMode = TextureWrapMode::Clamp;
    ClearTransparent(*a.texture);
    return a;
  }

  // White everywhere with alpha 0: Rasterise writes alpha only, and blended edge samples stay
  // white instead of darkening.
  static void ClearTransparent(Texture2D& t) {
    auto& raw = t.rawData();
    for (size_t i = 0; i < raw.size(); i += 4) {
      raw[i] = raw[i + 1] = raw[i + 2] = 255;
      raw[i + 3] = 0;
    }
  }

  // Doubles the atlas, keeping every glyph at the same pixels; their uvs shrink accordingly.
  bool Grow(SizeAtlas& a) {
    if (a.side >= kMaxAtlasSide) return false;
    int old = a.side;
    std::vector<uint8_t> keep = a.texture->rawData();
    a.side *= 2;
    a.texture->Resize(a.side, a.side);
    ClearTransparent(*a.texture);
    auto& raw = a.texture->rawData();
    for (int y = 0; y < old; ++y)
      std::memcpy(&raw[static_cast<size_t>(y) * a.side * 4], &keep[static_cast<size_t>(y) * old * 4],
                  static_cast<size_t>(old) * 4);
    float k = static_cast<float>(old) / a.side;
    // k is 0.5: a glyph at pixel 32 of 64 has u = 0.5, and at pixel 32 of 128 it has u = 0.25.
    for (auto& [cp, g] : a.glyphs) g.uv = Rect(g.uv.x * k, g.uv.y * k, g.uv.width * k, g.uv.height * k);
    ++a.generation;
    return true;
  }

  const Glyph* Rasterise(SizeAtlas& a, uint32_t cp) {
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
    int adv = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, index, &adv, &lsb);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&info, index, a.scale, a.scale, &x0, &y0, &x1, &y1);
    int w = std::max(0, x1 - x0), h = std::max(0, y1 - y0);
    Glyph g{};
    g.advance = adv * a.scale;
    g.xOffset = static_cast<float>(x0);
    g.yOffset = static_cast<float>(-y0);
    g.width = static_cast<float>(w);
    g.height = static_cast<float>(h);
    // A glyph without pixels, such as a space, skips the atlas but is still stored for its
    // advance.
    if (w > 0 && h > 0) {
      if (w + 2 > kMaxAtlasSide || h + 2 > kMaxAtlasSide) return nullptr;
      for (;;) {
        // The row is full: start the next one above its tallest glyph. After a Grow the pen keeps
        // its place, so the current row can run on into the new width.
        if (a.penX + w + 1 > a.side) {
          a.penX = 1;
          a.penY += a.rowHeight + 1;
          a.rowHeight = 0;
        }
        if (a.penY + h + 1 <= a.side && a.penX + w + 1 <= a.side) break;
        if (!Grow(a)) {
          Log::Warning("font atlas full; glyph " + std::to_string(cp) + " is not drawn");
          return nullptr;
        }
      }
      std::vector<uint8_t> bitmap(static_cast<size_t>(w) * h);
      stbtt_MakeGlyphBitmap(&info, bitmap.data(), w, h, w, a.scale, a.scale, index);
      auto& raw = a.texture->rawData();
      for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
          // The bitmap's first row is the glyph's top; the texture's row 0 is its bottom.
          size_t dst = (static_cast<size_t>(a.penY + h - 1 - r) * a.side + a.penX + c) * 4;
          raw[dst + 3] = bitmap[static_cast<size_t>(r) * w + c];
        }
      a.texture->Apply();
      float s = static_cast<float>(a.side);
      g.uv = Rect(a.penX / s, a.penY / s, w / s, h / s);
      a.penX += w + 1;
      a.rowHeight = std::max(a.rowHeight, h);
    }
    // Map nodes do not move, so the returned pointer stays valid as glyphs are added; Grow
    // rewrites the uv behind it.
    auto [it, _] = a.glyphs.emplace(cp, g);
    return &it->second;
  }
};

Font::~Font() = default;

std::shared_ptr<Font> Font::LoadFromFile(const std::string& fullPath) {
  auto bytes = ReadFileBytes(fullPath);
  if (!bytes) {
    Log::Warning("cannot read font " + fullPath);
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->data = std::move(*bytes);
  int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    Log::Warning("font " + fullPath + " is not a TrueType font");
    return nullptr;
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  auto f = std::make_shared<Font>();
  f->impl_ = std::move(impl);
  return f;
}

std::shared_ptr<Font> Font::Default() { return Resources::Load<Font>("fonts/DejaVuSans"); }

namespace {
// The aliases of fonts/aliases.json (lower-case alias, font path) in the file's order, read once
// per asset index: every text asks for its font by name.
struct FontAliases {
  uint64_t generation = 0;
  std::vector<std::pair<std::string, std::string>> entries;
};

const FontAliases& Aliases() {
  static FontAliases table;
  if (table.generation == Resources::generation()) return table;
  table = FontAliases{};
  // Stamped before reading, so a missing or broken file is tried once per asset index, not for
  // each text.
  table.generation = Resources::generation();
  auto text = Resources::ReadText("fonts/aliases.json");
  if (!text) return table;
  nlohmann::json j;
  std::string error;
  if (!ParseJson(*text, j, error)) {
    error += "; font names are not aliased";
  } else if (!j.is_object()) {
    error = "not a JSON object; font names are not aliased";
  } else {
    for (auto& [alias, target] : j.items()) {
      if (!target.is_string()) {
        if (error.empty()) error = "/" + alias + ": must name a font file; the alias is not used";
      } else {
        table.entries.emplace_back(Resources::Lower(alias), target.get<std::string>());
      }
    }
  }
  if (!error.empty()) Log::Error("assets/fonts/aliases.json: " + error);
  return table;
}
}  // namespace

// Tries the aliases first, then the name as a font file, then Default. An alias whose font does
// not load falls through to the later steps.
std::shared_ptr<Font> Font::ByName(std::string_view name) {
  std::string key = Resources::Lower(name);
  for (const auto& [alias, target] : Aliases().entries)
    if (alias == key)
      if (auto f = Resources::Load<Font>(target)) return f;
  if (!key.empty() && !Resources::Resolve(std::string(name), Extensions(), Folder()).empty())
    if (auto f = Resources::Load<Font>(name)) return f;
  return Default();
}

static int ClampSize(int px) { return std::clamp(px, kMinPixelSize, kMaxPixelSize); }

float Font::LineHeight(int px) const {
  // Descent is normally negative, so subtracting it adds the part below the baseline: ascent 1900,
  // descent -500 and gap 0 make 2400 units.
  return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->Scale(ClampSize(px));
}

float Font::Ascent(int px) const { return impl_->ascent * impl_->Scale(ClampSize(px)); }

float Font::Kerning(uint32_t left, uint32_t right, int px) const {
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(left), static_cast<int>(right)) *
         impl_->Scale(ClampSize(px));
}

// Gives the width of the widest line from metrics alone, so measuring draws no glyph and makes no
// atlas.
float Font::MeasureWidth(std::string_view utf8, int px) const {
  px = ClampSize(px);
  float scale = impl_->Scale(px), line = 0, widest = 0;
  uint32_t prev = 0;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    uint32_t cp = c;
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (len > 1 && i + len <= utf8.size()) {
      // For the bytes C3 A9, 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9, the codepoint of é.
      cp = c & (0xff >> (len + 1));
      for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3f);
    } else if (len > 1) {
      // A sequence cut off by the end of the text counts as U+FFFD, and just one byte is consumed.
      cp = 0xfffd;
      len = 1;
    }
    i += static_cast<size_t>(len);
    if (cp == '\n') {
      widest = std::max(widest, line);
      line = 0;
      prev = 0;
      continue;
    }
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
    if (prev) line += stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(prev), static_cast<int>(cp)) * scale;
    line += adv * scale;
    prev = cp;
  }
  return std::max(widest, line);
}

const Glyph* Font::GetGlyph(uint32_t codepoint, int px) {
  Impl::SizeAtlas& a = impl_->Size(ClampSize(px));
  auto it = a.glyphs.find(codepoint);
  if (it != a.glyphs.end()) return &it->second;
  return impl_->Rasterise(a, codepoint);
}

std::shared_ptr<Texture2D> Font::Atlas(int px) { return impl_->Size(ClampSize(px)).texture; }

// Looks up without creating: 0 stands both for an atlas not made yet and for one that has not
// grown.
uint64_t Font::AtlasGeneration(int px) const {
  auto it = impl_->sizes.find(ClampSize(px));
  return it == impl_->sizes.end() ? 0 : it->second.generation;
}

namespace {
const bool prefetchable [[maybe_unused]] =
    Resources::AddPrefetcher(Font::Extensions(), [](std::string_view path) { return Resources::Prefetch<Font>(path); });
}  // namespace

}  // namespace eng
