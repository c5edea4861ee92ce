/*
 * Turns immediate-mode GUI calls into Draw2D quads and text, and works out button results during
 * the same calls. Drawing goes through DrawContent, using the tint, matrix and depth that Gui
 * holds at that moment, so these must be set before the call they should affect. Buttons go
 * through Control, which keeps the press in the UI module's state between passes. Controls and
 * texts are recognised by their place in the call order, so a steady order lets a press find its
 * button and a text its stored layout.
 */
#include "engine/ui/gui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/ui/ui_module.h"

namespace eng {

ENG_RECORD_DEF(GuiStyleState)
ENG_FIELD(background)
ENG_FIELD(backgroundColor)
ENG_FIELD(textColor)
ENG_END()

ENG_RECORD_DEF(RectOffset)
ENG_FIELD(left)
ENG_FIELD(right)
ENG_FIELD(top)
ENG_FIELD(bottom)
ENG_END()

ENG_RECORD_DEF(GuiStyle)
ENG_FIELD(name)
ENG_FIELD(normal)
ENG_FIELD(hover)
ENG_FIELD(active)
ENG_FIELD(font)
ENG_FIELD(fontSize)
ENG_FIELD(alignment)
ENG_FIELD(wordWrap)
ENG_FIELD(padding)
ENG_END()

Color Gui::color = Color::white();
Matrix4x4 Gui::matrix = Matrix4x4::identity();
bool Gui::enabled = true;
// BeginPass leaves depth and skin alone, so a value set in one pass still holds in the next.
int Gui::depth = 0;
GuiSkin Gui::skin = GuiSkin::Default();

GuiSkin GuiSkin::Default() {
  GuiSkin s;
  s.label.name = "label";
  s.label.normal.textColor = Color::white();
  s.label.wordWrap = true;
  s.button.name = "button";
  s.button.normal.textColor = Color::white();
  s.button.normal.backgroundColor = Color(0.25f, 0.25f, 0.25f, 0.9f);
  // Control switches to a whole state, text colour included, so hover and active need their own
  // white; a fresh state has black text.
  s.button.hover.textColor = Color::white();
  s.button.hover.backgroundColor = Color(0.33f, 0.33f, 0.33f, 0.9f);
  s.button.active.textColor = Color::white();
  s.button.active.backgroundColor = Color(0.15f, 0.15f, 0.15f, 0.9f);
  s.button.alignment = TextAnchor::MiddleCenter;
  s.button.padding = RectOffset{};
  s.button.padding.left = s.button.padding.right = 6;
  s.button.padding.top = s.button.padding.bottom = 3;
  s.box.name = "box";
  s.box.normal.textColor = Color::white();
  s.box.normal.backgroundColor = Color(0, 0, 0, 0.5f);
  s.box.alignment = TextAnchor::UpperCenter;
  s.box.padding.left = s.box.padding.right = s.box.padding.top = s.box.padding.bottom = 4;
  return s;
}

namespace {

// Borrows the caller's arguments for the length of one call. A null member means that kind of
// content is absent.
struct Content {
  const std::string* text = nullptr;
  const std::shared_ptr<Texture2D>* image = nullptr;
};

float ScreenH() { return static_cast<float>(Ui::screenHeight()); }

// GUI rect (top-left origin) to Draw2D (bottom-left origin).
Rect ToBottomLeft(const Rect& r) { return Rect(r.x, ScreenH() - r.y - r.height, r.width, r.height); }

// Gui::matrix acts in top-left pixels; commands are bottom-left, so it is conjugated by the flip.
bool CommandMatrix(Matrix4x4& out) {
  // On false the output is left untouched, and the caller stores the result as hasMatrix.
  if (Gui::matrix.isIdentity()) return false;
  Matrix4x4 flip = Matrix4x4::identity();
  // The flip maps y to height - y and is its own inverse, so it stands on both sides. On a 600
  // pixel high screen, a GUI move of 10 down takes bottom-left y 560 to 40, then 50, then back to
  // 550.
  flip(1, 1) = -1;
  flip(1, 3) = ScreenH();
  out = flip * Gui::matrix * flip;
  return true;
}

Color Tinted(const Color& c) {
  Color out = c * Gui::color;
  // Quads and text both take their colour from here, so a disabled control fades as a whole.
  if (!Gui::enabled) out.a *= 0.5f;
  return out;
}

void EmitQuad(const Rect& guiRect, const Color& c, const std::shared_ptr<Texture2D>& texture, const Rect& uv) {
  Draw2DCommand cmd;
  cmd.kind = Draw2DCommand::Kind::Quad;
  cmd.layer = DrawLayer::ImmediateGui;
  // Depth is negated because lower depth must end up on top: depth 2 becomes order -2, beneath
  // depth 0.
  cmd.order = static_cast<float>(-Gui::depth);
  // On a 600 pixel high screen, a rect at y 10 with height 30 lands at y 560.
  cmd.rect = ToBottomLeft(guiRect);
  cmd.color = Tinted(c);
  cmd.texture = texture;
  cmd.uv = uv;
  cmd.hasMatrix = CommandMatrix(cmd.matrix);
  if (cmd.color.a <= 0) return;
  Draw2D::Add(cmd);
}

const std::shared_ptr<Font>& StyleFont(const GuiStyle& style) {
  // Static because the function returns a reference, which must outlive the call. The null font
  // sends EmitText on to DefaultFont.
  static const std::shared_ptr<Font> none;
  if (style.font) return style.font;
  if (Gui::skin.font) return Gui::skin.font;
  return none;
}

std::shared_ptr<Font> DefaultFont(UiModule* m) {
  if (!m) return Font::Default();
  // A load of the same path answers the same font until the asset cache is reset; a missing font
  // is asked for (and logged) again.
  UiModule::ImState& im = m->im;
  if (!im.defaultFont || im.defaultFontGeneration != Resources::generation()) {
    im.defaultFont = Font::Default();
    im.defaultFontGeneration = Resources::generation();
  }
  return im.defaultFont;
}

// The line layout of a text of this pass: the last pass's layout of the text drawn at the same
// place in the pass when it was made from the same font, text, size and wrap width (layout reads
// only the font's metrics).
const TextLayoutResult& PassLayout(UiModule* m, const std::shared_ptr<Font>& font, const std::string& text,
                                   int pixelSize, float maxWidth, TextLayoutResult& scratch) {
  // Without a module there is nowhere to keep layouts. The result is then the caller's scratch,
  // which must outlive the returned reference.
  if (!m) {
    TextLayout::Layout(font.get(), text, pixelSize, maxWidth, 1, scratch);
    return scratch;
  }
  UiModule::ImState& im = m->im;
  // Each call takes the next slot, so the same text in the same place finds its old layout. One
  // entry at most is added here, so textCount must never run past the size of texts.
  const size_t k = im.textCount++;
  if (k == im.texts.size()) im.texts.emplace_back();
  UiModule::ImState::TextEntry& e = im.texts[k];
  // Any difference rebuilds the slot, including the smallest change of wrap width. The text is
  // compared last, after the cheaper tests.
  if (e.font != font || e.pixelSize != pixelSize || e.maxWidth != maxWidth || e.text != text) {
    TextLayout::Layout(font.get(), text, pixelSize, maxWidth, 1, e.layout);
    e.font = font;
    e.text = text;
    e.pixelSize = pixelSize;
    e.maxWidth = maxWidth;
  }
  return e.layout;
}

void EmitText(const Rect& guiRect, const std::string& text, const GuiStyle& style, const GuiStyleState& state) {
  if (text.empty()) return;
  UiModule* m = UiModule::Current();
  TextDrawParams p;
  p.layer = DrawLayer::ImmediateGui;
  p.order = static_cast<float>(-Gui::depth);
  p.font = StyleFont(style);
  if (!p.font) p.font = DefaultFont(m);
  p.fontSize = style.fontSize > 0 ? style.fontSize : GuiStyle::kDefaultFontSize;
  p.color = Tinted(state.textColor);
  // Leaves before PassLayout, so invisible text takes no slot. When a text fades out, those after
  // it move up one slot and are laid out again if they differ from what it held.
  if (p.color.a <= 0) return;
  p.hasMatrix = CommandMatrix(p.matrix);
  Rect inner = style.padding.Remove(guiRect);
  TextLayoutResult scratch;
  // Width 0 is passed for styles that do not wrap. The layout is emitted at once, before another
  // text can touch the slots.
  const TextLayoutResult& layout = PassLayout(m, p.font, text, p.fontSize, style.wordWrap ? inner.width : 0, scratch);
  TextLayout::Emit(layout, ToBottomLeft(inner), style.alignment, p);
}

// An image drawn as content: at its own size, scaled down to fit, placed by the alignment.
void EmitImage(const Rect& guiRect, const std::shared_ptr<Texture2D>& image, const GuiStyle& style) {
  if (!image || image->width() <= 0 || image->height() <= 0) return;
  Rect inner = style.padding.Remove(guiRect);
  float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
  // Capped at 1, so small images are never enlarged. A 64x32 image in a 32x32 area gets 0.5 and is
  // drawn at 32x16.
  float k = std::min({1.0f, inner.width / w, inner.height / h});
  // Padding larger than the rect leaves a zero or negative area, and so no image.
  if (!(k > 0)) return;
  w *= k;
  h *= k;
  // Relies on TextAnchor being numbered row by row in a 3x3 grid. Value 4 gives column 1 and row
  // 1, half of the free space each way: a 32x16 image in a 32x32 area starts 8 pixels down.
  int column = static_cast<int>(style.alignment) % 3, row = static_cast<int>(style.alignment) / 3;
  float x = inner.x + (inner.width - w) * 0.5f * static_cast<float>(column);
  float y = inner.y + (inner.height - h) * 0.5f * static_cast<float>(row);
  EmitQuad(Rect(x, y, w, h), Color::white(), image, Rect(0, 0, 1, 1));
}

// A texture takes precedence over the flat colour and is drawn in white, so only Gui::color and
// the disabled fade alter it.
void DrawBackground(const Rect& r, const GuiStyleState& state) {
  if (state.background)
    EmitQuad(r, Color::white(), state.background, Rect(0, 0, 1, 1));
  else if (state.backgroundColor.a > 0)
    EmitQuad(r, state.backgroundColor, nullptr, Rect(0, 0, 1, 1));
}

void DrawContent(const Rect& r, const Content& content, const GuiStyle& style, const GuiStyleState& state) {
  // The three parts share one order value, so they are emitted from back to front.
  DrawBackground(r, state);
  if (content.image) EmitImage(r, *content.image, style);
  if (content.text) EmitText(r, *content.text, style, state);
}

// Gives the upright box around the transformed rect, in top-left screen pixels. All four corners
// are needed, since under a rotation any of them can be the outermost.
Rect ScreenBounds(const Rect& r) {
  Vector3 c[4] = {Gui::matrix.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0)),
                  Gui::matrix.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0)),
                  Gui::matrix.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0)),
                  Gui::matrix.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0))};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool NearlySame(const Rect& a, const Rect& b) {
  return std::fabs(a.x - b.x) < 0.5f && std::fabs(a.y - b.y) < 0.5f && std::fabs(a.width - b.width) < 0.5f &&
         std::fabs(a.height - b.height) < 0.5f;
}

// Button fires once, on release; Repeat fires in each frame of the hold.
enum class ControlKind { Button, Repeat };

// A press claims the first button drawn under it; that button (same place in the pass, or the
// same rect on screen) answers the release.
// A binding's touch that began inside a named control this frame (bottom-left pixels).
bool BindingPressIn(const Rect& screenTopLeft) {
  // Touch positions are bottom-left pixels, so the rect is flipped before the test.
  const Rect bl = ToBottomLeft(screenTopLeft);
  for (const Touch& t : Input::touches())
    if (t.fingerId >= Input::kBindingFingerIdBase && t.phase == TouchPhase::Began && bl.Contains(t.position))
      return true;
  return false;
}

// Handles one button for this pass: takes its place in the order, claims or recognises the press,
// decides whether it fires, then draws it in the matching state. Without a module it is only drawn
// and returns false.
bool Control(const Rect& r, const Content& content, const GuiStyle& style, ControlKind kind) {
  UiModule* m = UiModule::Current();
  bool inside = false, isHot = false, fire = false;
  if (m) {
    UiModule::ImState& im = m->im;
    // Counted even when disabled or without a pointer, so toggling a control does not renumber
    // those after it.
    int ordinal = im.ordinal++;
    Rect screen = ScreenBounds(r);
    // The name is cleared once used, so it applies to a single control. Its box is stored in
    // bottom-left pixels.
    if (!im.nextName.empty()) {
      im.named[im.nextName] = ToBottomLeft(screen);
      im.nextName.clear();
      // A binding's touch fires the button as it begins, without waiting for a release and without
      // needing a pointer.
      if (Gui::enabled && kind == ControlKind::Button && BindingPressIn(screen)) fire = true;
    }
    if (im.hasPointer && Gui::enabled) {
      // Without a matrix the pointer is already in GUI space (the inverse would only flip the sign
      // of a zero, which no containment test sees).
      const Vector2 local = Gui::matrix.isIdentity()
                                ? im.position
                                : Gui::matrix.inverse().MultiplyPoint3x4(Vector3(im.position.x, im.position.y, 0)).xy();
      inside = r.Contains(local);
      // The hasHot test gives the press to the first button drawn under it; later ones that
      // overlap find it taken.
      if (im.down && !im.hasHot && inside) {
        im.hasHot = true;
        im.hot = ordinal;
        im.hotRect = screen;
        im.fired = false;
      }
      // Either match is enough: the place survives a button that moves, and the rect survives
      // controls added or removed before it. Should two buttons match, fired lets only the first
      // one answer the release.
      isHot = im.hasHot && (im.hot == ordinal || NearlySame(im.hotRect, screen));
      if (kind == ControlKind::Button) {
        fire = fire || (isHot && im.up && inside && !im.fired);
      } else {
        // Down counts as well as held, so the frame of the press already returns true.
        fire = fire || (isHot && (im.held || im.down) && inside && !im.fired);
      }
      if (fire && kind == ControlKind::Button) im.fired = true;
    }
  }
  // Active needs the press to be this control's and the pointer still inside. Hover is withheld
  // while another control owns the press. A state without a background is passed over, so a held
  // button with no active background can still show hover.
  const GuiStyleState* state = &style.normal;
  if (isHot && inside && m && (m->im.held || m->im.down) && style.active.HasBackground())
    state = &style.active;
  else if (inside && !(m && m->im.hasHot && !isHot) && style.hover.HasBackground())
    state = &style.hover;
  DrawContent(r, content, style, *state);
  return fire;
}

}  // namespace

void Gui::SetNextControlName(const std::string& name) {
  // A second call before the next control replaces the first name. Without a module the name is
  // dropped.
  if (UiModule* m = UiModule::Current()) m->im.nextName = name;
}

namespace {

// Named immediate-mode controls where the last pass drew them.
const int namedLocator [[maybe_unused]] =
    Input::AddNamedControlLocator([](std::string_view name) -> std::optional<Vector2> {
      // Registration happens during static initialisation, so the module is looked up at each call
      // and a missing one gives no position.
      UiModule* m = UiModule::Current();
      if (!m) return std::nullopt;
      auto it = m->im.lastNamed.find(std::string(name));
      if (it == m->im.lastNamed.end()) return std::nullopt;
      return it->second.center();
    });

}  // namespace

void Gui::BeginPass() {
  color = Color::white();
  matrix = Matrix4x4::identity();
  enabled = true;
}

void Gui::Label(const Rect& r, const std::string& text) { Label(r, text, skin.label); }
void Gui::Label(const Rect& r, const std::string& text, const GuiStyle& style) {
  // Labels and boxes skip Control: they take no ordinal, ignore the pointer and leave a pending
  // control name for the next button.
  DrawContent(r, Content{&text, nullptr}, style, style.normal);
}
void Gui::Label(const Rect& r, const std::shared_ptr<Texture2D>& image) { Label(r, image, skin.label); }
void Gui::Label(const Rect& r, const std::shared_ptr<Texture2D>& image, const GuiStyle& style) {
  DrawContent(r, Content{nullptr, &image}, style, style.normal);
}

void Gui::Box(const Rect& r, const std::string& text) { Box(r, text, skin.box); }
void Gui::Box(const Rect& r, const std::string& text, const GuiStyle& style) {
  DrawContent(r, Content{&text, nullptr}, style, style.normal);
}
void Gui::Box(const Rect& r, const std::shared_ptr<Texture2D>& image) { Box(r, image, skin.box); }
void Gui::Box(const Rect& r, const std::shared_ptr<Texture2D>& image, const GuiStyle& style) {
  DrawContent(r, Content{nullptr, &image}, style, style.normal);
}

bool Gui::Button(const Rect& r, const std::string& text) { return Button(r, text, skin.button); }
bool Gui::Button(const Rect& r, const std::string& text, const GuiStyle& style) {
  return Control(r, Content{&text, nullptr}, style, ControlKind::Button);
}
bool Gui::Button(const Rect& r, const std::shared_ptr<Texture2D>& image) { return Button(r, image, skin.button); }
bool Gui::Button(const Rect& r, const std::shared_ptr<Texture2D>& image, const GuiStyle& style) {
  return Control(r, Content{nullptr, &image}, style, ControlKind::Button);
}

bool Gui::RepeatButton(const Rect& r, const std::string& text) { return RepeatButton(r, text, skin.button); }
bool Gui::RepeatButton(const Rect& r, const std::string& text, const GuiStyle& style) {
  return Control(r, Content{&text, nullptr}, style, ControlKind::Repeat);
}

void Gui::DrawTexture(const Rect& r, const std::shared_ptr<Texture2D>& image, ScaleMode scaleMode, bool,
                      float imageAspect) {
  if (!image || image->width() <= 0 || image->height() <= 0) return;
  // A positive imageAspect overrides the image's own proportions.
  float aspect =
      imageAspect > 0 ? imageAspect : static_cast<float>(image->width()) / static_cast<float>(image->height());
  Rect dst = r;
  Rect uv(0, 0, 1, 1);
  // An empty rect skips the aspect maths, which would divide by zero.
  if (r.width > 0 && r.height > 0) {
    float rectAspect = r.width / r.height;
    // A 2:1 image in a 100x100 rect becomes 100x50, centred. ScaleAndCrop keeps the rect and
    // narrows the texture window instead: width 0.5 starting at 0.25. StretchToFill matches
    // neither branch and keeps both whole.
    if (scaleMode == ScaleMode::ScaleToFit) {
      Vector2 c = r.center();
      if (aspect > rectAspect)
        dst.height = r.width / aspect;
      else
        dst.width = r.height * aspect;
      dst.SetCenter(c);
    } else if (scaleMode == ScaleMode::ScaleAndCrop) {
      if (aspect > rectAspect) {
        uv.width = rectAspect / aspect;
        uv.x = (1 - uv.width) * 0.5f;
      } else {
        uv.height = aspect / rectAspect;
        uv.y = (1 - uv.height) * 0.5f;
      }
    }
  }
  EmitQuad(dst, Color::white(), image, uv);
}

void GuiUtility::ScaleAroundPivot(const Vector2& scale, const Vector2& pivot) {
  // The rightmost factor acts first: the current matrix, then the pivot moved to the origin, the
  // scale, and the move back. With scale 2 and pivot 100, a point at 110 goes to 10, 20, then 120.
  Gui::matrix = Matrix4x4::Translate(Vector3(pivot.x, pivot.y, 0)) * Matrix4x4::Scale(Vector3(scale.x, scale.y, 1)) *
                Matrix4x4::Translate(Vector3(-pivot.x, -pivot.y, 0)) * Gui::matrix;
}

// Composed in the same order as the scale. A 90 degree turn about the origin takes (1, 0) to (0,
// 1), which lies below it on screen.
void GuiUtility::RotateAroundPivot(float angle, const Vector2& pivot) {
  // In top-left space a positive z turn reads clockwise on screen.
  Gui::matrix = Matrix4x4::Translate(Vector3(pivot.x, pivot.y, 0)) * Matrix4x4::Rotate(Quaternion::Euler(0, 0, angle)) *
                Matrix4x4::Translate(Vector3(-pivot.x, -pivot.y, 0)) * Gui::matrix;
}

Vector2 GuiUtility::GUIToScreenPoint(const Vector2& p) {
  return Gui::matrix.MultiplyPoint3x4(Vector3(p.x, p.y, 0)).xy();
}

Vector2 GuiUtility::ScreenToGUIPoint(const Vector2& p) {
  // Needs an invertible Gui::matrix; a scale of 0 on x or y cannot be undone.
  return Gui::matrix.inverse().MultiplyPoint3x4(Vector3(p.x, p.y, 0)).xy();
}

}  // namespace eng
