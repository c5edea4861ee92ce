#pragma once
// Immediate-mode GUI, for use inside OnGUI (once per frame, step 17). Rects are pixels from the
// TOP-left corner of the screen; Gui::matrix maps them to the screen for drawing and for hits.
// Gui::color and Gui::matrix are reset at the start of every pass.
#include <memory>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/color.h"
#include "engine/core/enum_names.h"
#include "engine/core/field_traits.h"
#include "engine/core/geometry.h"
#include "engine/core/matrix4x4.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"
#include "engine/ui/text_layout.h"

namespace eng {

enum class ScaleMode { StretchToFill = 0, ScaleAndCrop = 1, ScaleToFit = 2 };

struct GuiStyleState {
  ENG_RECORD(GuiStyleState)
  std::shared_ptr<Texture2D> background;
  // A flat fill used when there is no background texture (clear: none).
  Color backgroundColor = Color::clear();
  Color textColor = Color::black();

  bool HasBackground() const { return background || backgroundColor.a > 0; }
};

struct RectOffset {
  ENG_RECORD(RectOffset)
  int left = 0, right = 0, top = 0, bottom = 0;
  // The rect shrunk by the offsets (top-left rect convention).
  Rect Remove(const Rect& r) const {
    return Rect(r.x + left, r.y + top, r.width - left - right, r.height - top - bottom);
  }
};

// A fresh style draws black text, top-left aligned, without a background.
struct GuiStyle {
  ENG_RECORD(GuiStyle)
  std::string name;
  GuiStyleState normal;
  GuiStyleState hover;         // while the pointer is over a control (when it has a background)
  GuiStyleState active;        // while a control is held (when it has a background)
  std::shared_ptr<Font> font;  // null: the skin's font
  int fontSize = 0;            // pixels; 0: the default size (14)
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wordWrap = false;
  RectOffset padding;

  static constexpr int kDefaultFontSize = 14;
};

struct GuiSkin {
  std::shared_ptr<Font> font;  // null: the default font
  GuiStyle label;
  GuiStyle button;
  GuiStyle box;

  // White labels, grey centred buttons, dark boxes with centred captions.
  static GuiSkin Default();
};

class Gui {
 public:
  // Tint of everything drawn next (reset to white each pass).
  static Color color;
  // GUI space to screen (top-left pixels), for draws and hits (reset to identity each pass).
  static Matrix4x4 matrix;
  // While false, controls draw dimmed and ignore the pointer (reset to true each pass).
  static bool enabled;
  // Lower depth draws on top of higher depth.
  static int depth;
  static GuiSkin skin;

  static void Label(const Rect& rect, const std::string& text);
  static void Label(const Rect& rect, const std::string& text, const GuiStyle& style);
  static void Label(const Rect& rect, const std::shared_ptr<Texture2D>& image);
  static void Label(const Rect& rect, const std::shared_ptr<Texture2D>& image, const GuiStyle& style);
  static void Box(const Rect& rect, const std::string& text);
  static void Box(const Rect& rect, const std::string& text, const GuiStyle& style);
  static void Box(const Rect& rect, const std::shared_ptr<Texture2D>& image);
  static void Box(const Rect& rect, const std::shared_ptr<Texture2D>& image, const GuiStyle& style);
  // True in the frame a pointer release lands inside the rect that the press hit (the first
  // button drawn under the press takes it).
  static bool Button(const Rect& rect, const std::string& text);
  static bool Button(const Rect& rect, const std::string& text, const GuiStyle& style);
  static bool Button(const Rect& rect, const std::shared_ptr<Texture2D>& image);
  static bool Button(const Rect& rect, const std::shared_ptr<Texture2D>& image, const GuiStyle& style);
  // True in every frame the pointer that pressed it is held inside it.
  static bool RepeatButton(const Rect& rect, const std::string& text);
  static bool RepeatButton(const Rect& rect, const std::string& text, const GuiStyle& style);
  static void DrawTexture(const Rect& rect, const std::shared_ptr<Texture2D>& image,
                          ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true,
                          float imageAspect = 0);

  // Names the next control drawn in this pass. A named control is placed by the control locators
  // where it was drawn in the last pass, so a key binding naming it holds its touch there, and a
  // named button is pressed by a binding's touch that begins inside it.
  static void SetNextControlName(const std::string& name);

  // Engine use (the UI module): starts and ends a pass.
  static void BeginPass();
};

class GuiUtility {
 public:
  // Adds a scale about a point (top-left screen pixels) after the current Gui::matrix.
  static void ScaleAroundPivot(const Vector2& scale, const Vector2& pivotPoint);
  // Adds a rotation (degrees, clockwise on screen) about a point (top-left screen pixels) after
  // the current Gui::matrix.
  static void RotateAroundPivot(float angle, const Vector2& pivotPoint);
  // A GUI point through Gui::matrix into screen pixels from the top-left.
  static Vector2 GUIToScreenPoint(const Vector2& guiPoint);
  static Vector2 ScreenToGUIPoint(const Vector2& screenPoint);
};

ENG_ENUM_NAMES(ScaleMode, StretchToFill, ScaleAndCrop, ScaleToFit)

}  // namespace eng
