/*
 * Places legacy GUI elements in screen pixels and queues their draw commands. An element joins the
 * current UI module when enabled and leaves it when disabled. Each Draw works out the element's
 * pixel rect, returns early when nothing would show, and otherwise submits to the LegacyGui layer
 * with the order it was given.
 */
#include "engine/ui/gui_element.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_module.h"

namespace eng {

ENG_CLASS_NAMED(GuiElement, "GuiElement", Behaviour)
ENG_FIELD(color)
ENG_END()

ENG_CLASS_NAMED(GuiTexture, "GuiTexture", GuiElement)
ENG_FIELD(texture)
ENG_FIELD(pixelInset)
ENG_END()

ENG_CLASS_NAMED(GuiText, "GuiText", GuiElement)
ENG_FIELD(text)
ENG_FIELD(font)
ENG_FIELD(fontSize)
ENG_FIELD(anchor)
ENG_FIELD(alignment)
ENG_FIELD(pixelOffset)
ENG_FIELD(lineSpacing)
ENG_END()

namespace {
bool OnScreen(const Rect& r, float screenWidth, float screenHeight) {
  return r.Overlaps(Rect(0, 0, screenWidth, screenHeight));
}
}  // namespace

void GuiElement::OnEnable() {
  if (UiModule* m = UiModule::Current()) m->AddGuiElement(this);
}

void GuiElement::OnDisable() {
  if (UiModule* m = UiModule::Current()) m->RemoveGuiElement(this);
}

// ---- GuiTexture ---------------------------------------------------------------------------

Rect GuiTexture::GetScreenRect() {
  return ScreenRect(static_cast<float>(Ui::screenWidth()), static_cast<float>(Ui::screenHeight()));
}

Rect GuiTexture::ScreenRect(float W, float H) {
  Vector3 p = transform()->position();
  Vector3 s = transform()->lossyScale();
  // Scale is centred on the position, but pixelInset.width and height grow the rect from its min
  // corner. With W = 800, p.x = 0.5, s.x = 0.25 and an inset x of 10 and width of 20, x is 400 -
  // 100 + 10 = 310 and the width is 220.
  Rect r(p.x * W - s.x * W * 0.5f + pixelInset.x, p.y * H - s.y * H * 0.5f + pixelInset.y, s.x * W + pixelInset.width,
         s.y * H + pixelInset.height);
  return r.Normalized();
}

void GuiTexture::Draw(float order, float W, float H) {
  if (!texture) return;
  Rect r = ScreenRect(W, H);
  if (color.a <= 0 || !OnScreen(r, W, H)) return;
  Draw2D::Quad(DrawLayer::LegacyGui, order, r, color, texture);
}

// ---- GuiText ------------------------------------------------------------------------------

std::shared_ptr<Font> GuiText::activeFont() { return font ? font : Font::Default(); }

Rect GuiText::GetScreenRect() {
  float W = static_cast<float>(Ui::screenWidth()), H = static_cast<float>(Ui::screenHeight());
  Vector3 p = transform()->position();
  Vector2 at(p.x * W + pixelOffset.x, p.y * H + pixelOffset.y);
  std::shared_ptr<Font> f = activeFont();
  TextLayoutResult layout;
  TextLayout::Layout(f.get(), text, effectiveFontSize(), 0, lineSpacing, layout);
  // Empty text collapses to a zero-size rect at the placement point.
  float w = text.empty() ? 0 : layout.width, h = text.empty() ? 0 : layout.height;
  // The anchor value is read as a 3 by 3 grid, row by row from the top. Value 5 gives column 2 and
  // row 1, so the block ends at at.x and is centred on at.y.
  int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
  float x = at.x - w * 0.5f * static_cast<float>(column);
  float y = row == 0 ? at.y - h : (row == 1 ? at.y - h * 0.5f : at.y);
  return Rect(x, y, w, h);
}

void GuiText::Draw(float order, float W, float H) {
  if (text.empty() || color.a <= 0) return;
  // This rect uses the Ui screen size, so W and H must match it for the visibility test to hold.
  Rect box = GetScreenRect();
  if (!OnScreen(box, W, H)) return;
  TextDrawParams p;
  p.layer = DrawLayer::LegacyGui;
  p.order = order;
  p.font = activeFont();
  p.fontSize = effectiveFontSize();
  p.color = color;
  TextLayoutResult layout;
  TextLayout::Layout(p.font.get(), text, p.fontSize, 0, lineSpacing, layout);
  static constexpr TextAnchor kByAlignment[3] = {TextAnchor::UpperLeft, TextAnchor::UpperCenter,
                                                 TextAnchor::UpperRight};
  TextLayout::Emit(layout, box, kByAlignment[static_cast<int>(alignment) % 3], p);
}

}  // namespace eng
