/*
 * Breaks text into measured lines and turns them into one draw command for each visible line.
 * Layout is the core: BestFit runs it repeatedly to search for a size, and its result goes to
 * Emit. Without a font, widths and heights fall back to fixed proportions of the size. Emit must
 * get the font and size that made the layout, because it works out the unspaced line height from
 * them again.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"

namespace eng {

namespace {

int CodepointCount(std::string_view s) {
  int n = 0;
  // UTF-8 continuation bytes look like 10xxxxxx; skipping them counts a character of several bytes
  // once.
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Anchors are numbered row by row with three columns: value 5 is column 2, row 1.
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

float TextLayout::MeasureWidth(const Font* font, std::string_view text, int pixelSize) {
  if (pixelSize <= 0 || text.empty()) return 0;
  if (font) return font->MeasureWidth(text, pixelSize);
  return 0.5f * static_cast<float>(pixelSize) * static_cast<float>(CodepointCount(text));
}

float TextLayout::LineHeight(const Font* font, int pixelSize) {
  if (pixelSize <= 0) return 0;
  if (font) return font->LineHeight(pixelSize);
  return 1.2f * static_cast<float>(pixelSize);
}

void TextLayout::Layout(const Font* font, std::string_view text, int pixelSize, float maxWidth, float lineSpacing,
                        TextLayoutResult& out) {
  out.lines.clear();
  out.widths.clear();
  out.lineHeight = LineHeight(font, pixelSize) * lineSpacing;
  out.width = 0;
  auto push = [&](std::string line) {
    float w = MeasureWidth(font, line, pixelSize);
    out.width = std::max(out.width, w);
    out.widths.push_back(w);
    out.lines.push_back(std::move(line));
  };
  size_t start = 0;
  // Empty text still yields one empty line, and a newline at the end adds an empty line after it.
  while (true) {
    size_t nl = text.find('\n', start);
    std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0 || MeasureWidth(font, para, pixelSize) <= maxWidth) {
      push(std::string(para));
    } else {
      // Greedy breaking at spaces.
      std::string line;
      size_t i = 0;
      while (i <= para.size()) {
        size_t sp = para.find(' ', i);
        std::string_view word = para.substr(i, sp == std::string_view::npos ? std::string_view::npos : sp - i);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // A word wider than maxWidth stands alone and overflows; without the empty-line test a
        // blank line would come before it. With no font, size 10 and maxWidth 30, "aaa bbb cc"
        // breaks before "bbb", since "aaa bbb" needs 35, while "bbb cc" just fits.
        if (!line.empty() && MeasureWidth(font, candidate, pixelSize) > maxWidth) {
          push(line);
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        if (sp == std::string_view::npos) break;
        i = sp + 1;
      }
      push(line);
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  out.height = out.lineHeight * static_cast<float>(out.lines.size());
}

int TextLayout::BestFit(const Font* font, std::string_view text, int minSize, int maxSize, const Rect& box, bool wrap,
                        float lineSpacing) {
  if (maxSize < minSize) std::swap(minSize, maxSize);
  // A size below 1 measures as zero and would seem to fit any box.
  minSize = std::max(minSize, 1);
  TextLayoutResult layout;
  auto fits = [&](int size) {
    Layout(font, text, size, wrap ? box.width : 0, lineSpacing, layout);
    // The slack absorbs float rounding, so an exact fit is not refused.
    return layout.height <= box.height + 0.01f && layout.width <= box.width + 0.01f;
  };
  // Binary search, which relies on larger sizes needing more room. From 10 to 40 it tries 25, then
  // 33 or 17. If nothing fits, minSize is returned.
  int lo = minSize, hi = maxSize, best = minSize;
  while (lo <= hi) {
    int mid = lo + (hi - lo) / 2;
    if (fits(mid)) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

void TextLayout::Emit(const TextLayoutResult& layout, const Rect& rect, TextAnchor alignment, const TextDrawParams& p,
                      bool truncate) {
  if (layout.lines.empty()) return;
  float rawLine = LineHeight(p.font.get(), p.fontSize);
  float top;
  // The y axis points up. For a rect from 0 to 100 and a layout 40 high, the top is 100, 70 or 40.
  switch (Row(alignment)) {
    case 0:
      top = rect.yMax();
      break;
    case 1:
      top = rect.y + (rect.height + layout.height) * 0.5f;
      break;
    default:
      top = rect.y + layout.height;
      break;
  }
  static constexpr TextAnchor kLineAnchor[3] = {TextAnchor::UpperLeft, TextAnchor::UpperCenter, TextAnchor::UpperRight};
  for (size_t i = 0; i < layout.lines.size(); ++i) {
    float lineTop = top - layout.lineHeight * static_cast<float>(i);
    // Tests the line's bottom edge; the lines below it would fall outside too, so the loop ends.
    if (truncate && lineTop - rawLine < rect.y - 0.01f) break;
    // Blank lines need no command, but their index still moves the next line down.
    if (layout.lines[i].empty()) continue;
    Draw2DCommand c;
    c.kind = Draw2DCommand::Kind::Text;
    c.layer = p.layer;
    c.order = p.order;
    c.rect = Rect(rect.x, lineTop - rawLine, rect.width, rawLine);
    c.color = p.color;
    c.text = layout.lines[i];
    c.font = p.font;
    c.fontSize = p.fontSize;
    // The rect already fixes the height, so only the column is left for the anchor to decide.
    c.alignment = kLineAnchor[Column(alignment)];
    c.hasClip = p.hasClip;
    c.clip = p.clip;
    c.hasMatrix = p.hasMatrix;
    c.matrix = p.matrix;
    Draw2D::Add(c);
  }
}

}  // namespace eng
