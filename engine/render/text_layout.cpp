/*
 * Decodes UTF-8 and places glyphs in two stages. The first walks the text with a pen, appending
 * quads relative to their line's baseline and noting each line's width and first quad. The second,
 * once the widest line is known, shifts every line for alignment and moves it down to its
 * baseline.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"

namespace eng {

// Needs i < s.size(). Each call advances i by at least one byte, so a loop over damaged text still
// ends.
uint32_t NextCodepoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
  if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
    ++i;
    return 0xfffd;
  }
  // Keeps the payload bits of the lead byte. For C3 A9 the mask is 0x1f, leaving 3, and the loop
  // gives (3 << 6) | 0x29 = 0xE9.
  uint32_t cp = len == 1 ? c : (c & (0xff >> (len + 1)));
  for (int k = 1; k < len; ++k) {
    unsigned char cc = static_cast<unsigned char>(s[i + k]);
    if ((cc & 0xc0) != 0x80) {
      // Steps over the lead byte only, so the byte that broke the sequence is decoded afresh.
      ++i;
      return 0xfffd;
    }
    cp = (cp << 6) | (cc & 0x3f);
  }
  i += static_cast<size_t>(len);
  return cp;
}

TextBlock LayoutText(Font& font, std::string_view text, int px, float wrapWidth, float alignWidth, int hAlign,
                     float lineSpacing, std::vector<GlyphQuad>& out) {
  TextBlock block;
  float lineH = font.LineHeight(px) * (lineSpacing > 0 ? lineSpacing : 1);
  float ascent = font.Ascent(px);
  // Quads already in `out` belong to the caller and are left alone; line indices count from here.
  size_t lineStart = out.size();
  float pen = 0;
  uint32_t prev = 0;
  // Start of the current word in `out` and the pen there, for moving a word that overflows.
  size_t wordStart = out.size();
  float wordPen = 0;
  // Scratch kept between calls so that laying out the frame's texts allocates nothing once warm.
  thread_local std::vector<float> lineWidths;
  thread_local std::vector<size_t> lineStarts;
  lineWidths.clear();
  lineStarts.clear();
  auto endLine = [&](float width) {
    lineWidths.push_back(width);
    lineStarts.push_back(lineStart);
    lineStart = out.size();
    ++block.lines;
  };
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = NextCodepoint(text, i);
    if (cp == '\r') continue;
    if (cp == '\n') {
      endLine(pen);
      pen = 0;
      prev = 0;
      wordStart = out.size();
      wordPen = 0;
      continue;
    }
    const Glyph* g = font.GetGlyph(cp, px);
    if (!g) continue;
    if (prev) pen += font.Kerning(prev, cp, px);
    if (cp == ' ') {
      pen += g->advance;
      wordStart = out.size();
      wordPen = pen;
      prev = cp;
      continue;
    }
    // With wrap width 50 and advances of 10, "abc defg" overflows at e with the pen at 50. The
    // word began at 40, so d moves back to x 0 and e follows at 10. The pen > 0 test lets a glyph
    // wider than the wrap width stand alone on a line.
    if (wrapWidth > 0 && pen + g->advance > wrapWidth && pen > 0) {
      if (wordPen > 0 && wordStart > lineStart) {
        // Move the current word to a new line.
        float shift = wordPen;
        float width = 0;
        // Measured to the right edge of the quads, which leaves out the space before the moved
        // word.
        for (size_t k = lineStart; k < wordStart; ++k) width = std::max(width, out[k].rect.xMax());
        std::vector<GlyphQuad> word(out.begin() + static_cast<long>(wordStart), out.end());
        // The word is cut off before endLine, which takes out.size() as the start of the next
        // line, and put back after it.
        out.resize(wordStart);
        endLine(width);
        for (auto& q : word) {
          q.rect.x -= shift;
          out.push_back(q);
        }
        pen -= shift;
      } else {
        // The word already starts its line, so it is broken between glyphs.
        endLine(pen);
        pen = 0;
      }
      wordStart = lineStart;
      wordPen = 0;
    }
    if (g->width > 0 && g->height > 0) {
      GlyphQuad q;
      q.rect = Rect(std::round(pen + g->xOffset), g->yOffset - g->height, g->width, g->height);
      q.uv = g->uv;
      out.push_back(q);
    }
    pen += g->advance;
    prev = cp;
  }
  // The last line has no '\n' to close it; empty text therefore counts as one line.
  endLine(pen);
  // End marker, so that the quads of line l run from lineStarts[l] up to lineStarts[l + 1].
  lineStarts.push_back(out.size());
  for (float w : lineWidths) block.width = std::max(block.width, w);
  block.height = block.lines * lineH;
  float areaW = alignWidth > 0 ? alignWidth : block.width;
  for (int l = 0; l < block.lines; ++l) {
    // For an area of 100 and a line of 60, centre shifts by 20 and right by 40. Rounding keeps
    // glyphs on whole pixels.
    float dx = hAlign == 1 ? (areaW - lineWidths[l]) * 0.5f : hAlign == 2 ? areaW - lineWidths[l] : 0;
    dx = std::round(dx);
    float baseline = std::round(-(ascent + l * lineH));
    for (size_t k = lineStarts[l]; k < lineStarts[l + 1]; ++k) {
      out[k].rect.x += dx;
      out[k].rect.y += baseline;
    }
  }
  return block;
}

}  // namespace eng
