#pragma once
// Line breaking and placement of text shared by canvas texts, legacy screen texts and the
// immediate-mode GUI. Text is emitted one Draw2D command per line, so line spacing, best fit and
// alignment are decided here and the backend only draws single lines.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/field_traits.h"
#include "engine/core/geometry.h"
#include "engine/core/matrix4x4.h"
#include "engine/render/draw2d.h"
// Scene-file names of TextAnchor and the font field form ({"asset"} or a font name) live there.
#include "engine/render/text_mesh.h"

namespace eng {

class Font;

struct TextLayoutResult {
  std::vector<std::string> lines;
  std::vector<float> widths;  // pixels, per line
  float lineHeight = 0;       // pixels between baselines (line spacing applied)
  float width = 0;            // widest line
  float height = 0;           // lineHeight × line count
};

struct TextDrawParams {
  DrawLayer layer = DrawLayer::Canvas;
  float order = 0;
  std::shared_ptr<Font> font;
  int fontSize = 14;  // pixels
  Color color = Color::white();
  bool hasClip = false;
  Rect clip;
  bool hasMatrix = false;
  Matrix4x4 matrix = Matrix4x4::identity();
};

class TextLayout {
 public:
  // Pixels; without a font, estimates (half the size per character, 1.2 × size per line).
  static float MeasureWidth(const Font* font, std::string_view text, int pixelSize);
  static float LineHeight(const Font* font, int pixelSize);
  // Breaks at '\n' and, when maxWidth > 0, at spaces so lines fit maxWidth (a single word wider
  // than that stays whole on its line).
  static void Layout(const Font* font, std::string_view text, int pixelSize, float maxWidth, float lineSpacing,
                     TextLayoutResult& out);
  // The largest size in [minSize, maxSize] whose layout fits `box` (pixels); minSize when none.
  static int BestFit(const Font* font, std::string_view text, int minSize, int maxSize, const Rect& box, bool wrap,
                     float lineSpacing);
  // One Text command per line inside `rect` (pixels, bottom-left), placed by `alignment`.
  // With `truncate`, lines below the rect are dropped.
  static void Emit(const TextLayoutResult& layout, const Rect& rect, TextAnchor alignment, const TextDrawParams& p,
                   bool truncate = false);
};

}  // namespace eng
