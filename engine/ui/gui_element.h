#pragma once
// Legacy screen GUI: textures and texts placed by their transform in screen proportions.
//
// - World x and y are proportions of the screen from the bottom-left (0..1 on screen); world z is
//   the draw order (higher on top). Parents carry children like any object.
// - Colours (alpha included) are plain 0..1 multipliers, and colour fades act on them.
// - HitTest looks at geometry only: a disabled or transparent element still answers.
#include <memory>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/color.h"
#include "engine/core/color_target.h"
#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/core/geometry.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/ui/text_layout.h"

namespace eng {

class GuiElement : public Behaviour, public ColorTarget {
  ENG_COMPONENT(GuiElement)

 public:
  Color color = Color::white();

  // Screen rect in pixels from the bottom-left, width and height non-negative.
  virtual Rect GetScreenRect() = 0;
  // Whether a screen point (pixels, bottom-left) is inside the rect: min edges inclusive, max
  // edges exclusive. Ignores enabled, active and alpha.
  bool HitTest(const Vector2& screenPoint) { return GetScreenRect().Contains(screenPoint); }
  bool HitTest(const Vector3& screenPoint) { return HitTest(screenPoint.xy()); }

  Color GetTargetColor() const override { return color; }
  void SetTargetColor(const Color& c) override { color = c; }

  void OnEnable() override;
  void OnDisable() override;

  // Engine use: adds this frame's draw commands (layer LegacyGui) for the UI's screen size
  // (Ui::screenWidth() and Ui::screenHeight()).
  virtual void Draw(float order, float screenWidth, float screenHeight) = 0;
};

class GuiTexture : public GuiElement {
  ENG_COMPONENT(GuiTexture)

 public:
  std::shared_ptr<Texture2D> texture;
  // Pixels added to the scaled placement: (x, y) offset, (width, height) extra size.
  Rect pixelInset;

  // (x·W − sx·W/2 + inset.x, y·H − sy·H/2 + inset.y, sx·W + inset.w, sy·H + inset.h) from the
  // world position and scale, normalised to a non-negative size.
  Rect GetScreenRect() override;
  void Draw(float order, float screenWidth, float screenHeight) override;

 private:
  Rect ScreenRect(float screenWidth, float screenHeight);
};

class GuiText : public GuiElement {
  ENG_COMPONENT(GuiText)

 public:
  std::string text;
  // {"asset": "fonts/x"} or a font name; null: the default font.
  std::shared_ptr<Font> font;
  int fontSize = 0;  // pixels; 0 is the default size (16)
  // Which point of the text block sits at the placement point.
  TextAnchor anchor = TextAnchor::UpperLeft;
  // How lines line up within the block.
  TextAlignment alignment = TextAlignment::Left;
  Vector2 pixelOffset;  // pixels added to the placement point
  float lineSpacing = 1;

  static constexpr int kDefaultFontSize = 16;

  std::shared_ptr<Font> activeFont();
  int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
  // The text block's rect: placed at (x·W, y·H) + pixelOffset by `anchor`.
  Rect GetScreenRect() override;
  void Draw(float order, float screenWidth, float screenHeight) override;
};

}  // namespace eng
