/*
 * Draws a text graphic and answers how much room it wants. Draw works out a font size, a box and
 * the draw parameters, takes the lines from a one-entry layout cache and hands them all to
 * TextLayout::Emit. The preferred sizes are measured in canvas units, while drawing lays out in
 * pixels unless the element is rotated. The font may be null throughout, and the layout code copes
 * with that.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace eng {

ENG_CLASS_NAMED(Text, "Text", Graphic)
ENG_FIELD(text)
ENG_FIELD(font)
ENG_FIELD(fontSize)
ENG_FIELD(alignment)
ENG_FIELD(resizeTextForBestFit)
ENG_FIELD(resizeTextMinSize)
ENG_FIELD(resizeTextMaxSize)
ENG_FIELD(lineSpacing)
ENG_FIELD(horizontalOverflow)
ENG_FIELD(verticalOverflow)
ENG_END()

// Canvas text starts dark grey, as authors of component-engine scenes expect.
Text::Text() { color = Color(0.19607843f, 0.19607843f, 0.19607843f, 1); }

std::shared_ptr<Font> Text::activeFont() { return font ? font : Font::Default(); }

int Text::EffectiveFontSize() {
  if (!resizeTextForBestFit) return fontSize;
  RectTransform* rt = rectTransform();
  if (!rt) return fontSize;
  std::shared_ptr<Font> f = activeFont();
  Rect r = rt->rect();
  // The search runs in canvas units, like the rect; Draw scales the result to pixels afterwards.
  return TextLayout::BestFit(f.get(), text, resizeTextMinSize, resizeTextMaxSize, r,
                             horizontalOverflow == HorizontalWrapMode::Wrap, lineSpacing);
}

float Text::preferredWidth() {
  std::shared_ptr<Font> f = activeFont();
  TextLayoutResult layout;
  // A maxWidth of 0 turns wrapping off, so the result is the width of the widest paragraph.
  TextLayout::Layout(f.get(), text, fontSize, 0, lineSpacing, layout);
  return layout.width;
}

float Text::preferredHeight() {
  std::shared_ptr<Font> f = activeFont();
  RectTransform* rt = rectTransform();
  // With wrapping, the height depends on the rect's current width, so the width must be settled
  // before this is asked.
  float maxWidth = (rt && horizontalOverflow == HorizontalWrapMode::Wrap) ? rt->rect().width : 0;
  TextLayoutResult layout;
  TextLayout::Layout(f.get(), text, fontSize, maxWidth, lineSpacing, layout);
  return layout.height;
}

void Text::Draw(const GraphicDrawContext& ctx) {
  if (text.empty()) return;
  RectTransform* rt = rectTransform();
  if (!rt) return;
  std::shared_ptr<Font> f = activeFont();
  Rect local = ctx.hasRect ? ctx.rect : rt->rect();
  int size = EffectiveFontSize();
  if (size <= 0) return;

  // Lay out in pixels: canvas units times the element's scale on screen.
  const Matrix4x4& m = transform()->localToWorldMatrix();
  bool axisAligned = std::fabs(m(0, 1)) < 1e-6f && std::fabs(m(1, 0)) < 1e-6f;
  Vector3 scale = transform()->lossyScale();
  float sy = std::fabs(scale.y) > 1e-6f ? std::fabs(scale.y) : 1.0f;
  TextDrawParams p;
  p.layer = DrawLayer::Canvas;
  p.order = ctx.order;
  p.font = f;
  p.color = drawColor();
  p.color.a *= ctx.alpha;
  p.hasClip = ctx.hasClip;
  p.clip = ctx.clip;
  // Fully faded text leaves before the cost of a layout.
  if (p.color.a <= 0) return;
  Rect box;
  if (axisAligned) {
    float x0 = m(0, 0) * local.xMin() + m(0, 3), x1 = m(0, 0) * local.xMax() + m(0, 3);
    float y0 = m(1, 1) * local.yMin() + m(1, 3), y1 = m(1, 1) * local.yMax() + m(1, 3);
    // A negative scale swaps the edges, so they are sorted again.
    box = Rect::MinMaxRect(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    // Size 14 at scale 1.5 gives 21 pixels. The floor of 1 matters because a tiny scale could
    // round to 0, which measures as nothing.
    p.fontSize = std::max(1, static_cast<int>(std::lround(size * sy)));
  } else {
    // Rotated text is laid out in the element's own space and turned by its matrix.
    box = local;
    p.fontSize = size;
    p.hasMatrix = true;
    p.matrix = m;
  }
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  const TextLayoutResult& layout = DrawLayout(f, p.fontSize, wrap ? box.width : 0);
  TextLayout::Emit(layout, box, alignment, p, verticalOverflow == VerticalWrapMode::Truncate);
}

// The returned reference points into drawn_ and its contents change at the next call with other
// inputs.
const TextLayoutResult& Text::DrawLayout(const std::shared_ptr<Font>& f, int pixelSize, float maxWidth) {
  // Layout reads only the font's metrics, never its atlas, so these inputs decide it.
  LayoutCache& c = drawn_;
  // The text is compared last, after the cheaper checks have had their chance to settle it.
  if (!c.valid || c.font != f || c.pixelSize != pixelSize || c.maxWidth != maxWidth || c.lineSpacing != lineSpacing ||
      c.text != text) {
    TextLayout::Layout(f.get(), text, pixelSize, maxWidth, lineSpacing, c.layout);
    c.valid = true;
    // Holding the font keeps it alive, so a new font cannot turn up at the same address and pass
    // for the cached one.
    c.font = f;
    c.text = text;
    c.pixelSize = pixelSize;
    c.maxWidth = maxWidth;
    c.lineSpacing = lineSpacing;
  }
  return c.layout;
}

}  // namespace eng
