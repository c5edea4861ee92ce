/*
 * Turns a card's content and a screen size into rectangles and font sizes, and those into 2D draw
 * commands. Coordinates are pixels with y growing upward, so the title band has the largest y.
 * LayOutCard keeps no state, so hit tests and drawing agree when given the same view and size.
 * EmitCard pairs texts with rectangles by index and needs the layout made from the very view it
 * draws.
 */
#include "engine/platform/card_layout.h"

#include <algorithm>

#include "engine/render/draw2d.h"
#include "engine/render/texture.h"

namespace eng {
namespace {
const Color kTitleColor(1, 1, 1, 1);
const Color kLineColor(0.86f, 0.88f, 0.92f, 1);
const Color kButtonColor(0.88f, 0.89f, 0.92f, 1);
const Color kButtonTextColor(0.08f, 0.09f, 0.12f, 1);
}  // namespace

CardLayout LayOutCard(const CardView& view, int width, int height) {
  const float W = static_cast<float>(std::max(1, width)), H = static_cast<float>(std::max(1, height));
  CardLayout l;
  l.backdrop = Rect(0, 0, W, H);
  l.titleSize = static_cast<int>(std::max(16.0f, H * 0.055f));
  l.lineSize = static_cast<int>(std::max(12.0f, H * 0.04f));
  l.buttonSize = l.lineSize;

  // Bands from the top down: title, image, lines; the buttons sit near the bottom edge.
  float top = H * 0.96f;
  if (!view.title.empty()) {
    l.title = Rect(W * 0.05f, H * 0.82f, W * 0.9f, H * 0.12f);
    top = H * 0.80f;
  }
  float bottom = H * 0.04f;
  if (!view.buttons.empty()) {
    const float bw = std::max(W * 0.16f, 120.0f), bh = std::max(H * 0.09f, 36.0f), gap = W * 0.03f;
    // The subtraction is unsigned and relies on the list not being empty. Three buttons on a 1280
    // pixel wide screen give 3 × 204.8 + 2 × 38.4 = 691.2, so the row starts at x = 294.4.
    const float row = bw * static_cast<float>(view.buttons.size()) + gap * static_cast<float>(view.buttons.size() - 1);
    float x = (W - row) / 2;
    for (size_t i = 0; i < view.buttons.size(); ++i, x += bw + gap) l.buttons.push_back(Rect(x, H * 0.06f, bw, bh));
    bottom = H * 0.06f + bh + H * 0.04f;
  }
  const float lineHeight = static_cast<float>(l.lineSize) * 1.5f;
  const float linesTop = bottom + lineHeight * static_cast<float>(view.lines.size());
  for (size_t i = 0; i < view.lines.size(); ++i)
    l.lines.push_back(Rect(W * 0.05f, linesTop - lineHeight * static_cast<float>(i + 1), W * 0.9f, lineHeight));
  if (view.image) {
    const float bandBottom = linesTop + H * 0.02f, bandHeight = top - bandBottom, bandWidth = W * 0.9f;
    if (bandHeight > 0) {
      const float aspect = static_cast<float>(view.image->width()) / static_cast<float>(view.image->height());
      float w = bandWidth, h = bandWidth / aspect;
      // Full width is tried first, then full height. A 2:1 image in a 1152 × 432 band would be 576
      // high, so it becomes 864 × 432.
      if (h > bandHeight) {
        h = bandHeight;
        w = h * aspect;
      }
      l.image = Rect((W - w) / 2, bandBottom + (bandHeight - h) / 2, w, h);
    }
  }
  return l;
}

void EmitCard(const CardView& view, const CardLayout& l, float order) {
  Draw2D::Quad(DrawLayer::Overlay, order, l.backdrop, view.background);
  if (view.image && l.image.width > 0) Draw2D::Quad(DrawLayer::Overlay, order + 1, l.image, Color::white(), view.image);
  if (!view.title.empty())
    Draw2D::Text(DrawLayer::Overlay, order + 2, l.title, view.title, nullptr, l.titleSize, kTitleColor,
                 TextAnchor::MiddleCenter);
  for (size_t i = 0; i < l.lines.size(); ++i)
    Draw2D::Text(DrawLayer::Overlay, order + 2, l.lines[i], view.lines[i], nullptr, l.lineSize, kLineColor,
                 TextAnchor::MiddleCenter);
  for (size_t i = 0; i < l.buttons.size(); ++i) {
    Draw2D::Quad(DrawLayer::Overlay, order + 3, l.buttons[i], kButtonColor);
    Draw2D::Text(DrawLayer::Overlay, order + 4, l.buttons[i], view.buttons[i], nullptr, l.buttonSize, kButtonTextColor,
                 TextAnchor::MiddleCenter);
  }
}

}  // namespace eng
