#pragma once
// Lays text out into glyph quads: lines break at '\n' and, with a wrap width, between words.
// Quads are in pixels relative to the top-left corner of the text block, y up (so lines run
// downward into negative y).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace eng {

class Font;

struct GlyphQuad {
  Rect rect;  // pixels
  Rect uv;    // in the font atlas of the laid-out size
};

struct TextBlock {
  float width = 0;   // widest line, pixels
  float height = 0;  // lines × line height, pixels
  int lines = 0;
};

// hAlign: 0 left, 1 centre, 2 right, within alignWidth (the widest line when <= 0).
TextBlock LayoutText(Font& font, std::string_view utf8, int pixelSize, float wrapWidth, float alignWidth, int hAlign,
                     float lineSpacing, std::vector<GlyphQuad>& out);

// Next codepoint of a UTF-8 string from `i` (advanced); bad bytes give U+FFFD.
uint32_t NextCodepoint(std::string_view s, size_t& i);

}  // namespace eng
