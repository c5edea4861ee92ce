/*
 * Draws piece images at positions computed from the swipe control's smoothValue, which counts in
 * images, not pixels. Awake fills the image slots, derives the layout from image 0 and hands the
 * swipe control its distances, limits and active area; drawing stays off if any of this fails.
 * Each OnGUI call then sets the shared GUI matrix and draws the strip or carousel, the page dots
 * and, on request, the debug boxes. The swipe control gets the same matrix, so pointer positions
 * and images share one coordinate space.
 */
#include "game/classic/editor/ImageDisplayXY.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

ENG_CLASS(ImageDisplayXY, eng::MonoBehaviour)
ENG_FIELD(swipeCtrl)
ENG_FIELD(imgRect)
ENG_FIELD(centerMatrixOnScreen)
ENG_FIELD(matrixPosition)
ENG_FIELD(matrixAngle)
ENG_FIELD(displayAll)
ENG_FIELD(dot)
ENG_FIELD(dotRelativeCenterPos)
ENG_FIELD(debug)
ENG_FIELD(debugBoxStyle)
ENG_FIELD(tex)
ENG_END()

using eng::Rect;
using eng::Vector2;
using eng::Vector3;

namespace {

constexpr const char* kPaletteImage = "Inventory/BoxBiglThin";

bool IsZero(const Rect& r) { return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0; }

float RoundEven(float v) { return eng::Mathf::Round(v); }

}  // namespace

void ImageDisplayXY::Awake() {
  // Its local position is the origin of the strip, so moving this object moves the whole strip.
  tweenObject = eng::Handle<eng::GameObject>(eng::GameObject::Create("tweenObject"));
  // Must come before the layout, which needs the size of image 0 and the number of slots.
  FillImages();
  if (!swipeCtrl) swipeCtrl = eng::Handle<SwipeControlXY>(GetComponent<SwipeControlXY>());
  if (!swipeCtrl) {
    eng::Log::Error("Piece palette without a swipe value: nothing is drawn", this);
    return;
  }
  if (img.empty() || !img[0]) {
    eng::Log::Error("Piece palette has no image 0 (" + std::string(kPaletteImage) + "): nothing is drawn", this);
    return;
  }
  // The order matters: the layout sets the pixel distances that Setup turns into drag factors, and
  // the edge rectangles are set first because Setup derives its own when the left one is still
  // zero.
  DefaultLayout(static_cast<float>(img[0]->width()), static_cast<float>(img[0]->height()));
  swipeCtrl->CalculateEdgeRectsFromActiveArea(imgRect);
  swipeCtrl->Setup();
  // Up to here the dot position is relative to the centre of imgRect; from here on it is in the
  // same coordinates as imgRect.
  dotRelativeCenterPos += imgRect.center();
  if (centerMatrixOnScreen) {
    matrixPosition.x += RoundEven(static_cast<float>(eng::Screen::width()) / 2);
    matrixPosition.y += RoundEven(static_cast<float>(eng::Screen::height()) / 2);
  }
  drawing_ = true;
}

void ImageDisplayXY::FillImages() {
  // The horizontal palette makes its slots here, one per wanted image. The vertical one keeps the
  // slots it already has, so with 20 slots and 10 wanted images the last 10 are left as they were.
  if (!vertical()) img.assign(static_cast<size_t>(std::max(totalTextures, 0)), nullptr);
  const size_t wanted = static_cast<size_t>(std::max(totalTextures, 0));
  if (img.size() < wanted)
    eng::Log::Warning("Piece palette has " + std::to_string(img.size()) + " image slots for " +
                          std::to_string(totalTextures) + " images: only its own slots are filled",
                      this);
  const size_t filled = std::min(img.size(), wanted);
  if (filled == 0) return;
  auto texture = eng::Resources::Load<eng::Texture2D>(kPaletteImage);
  // One loaded texture is shared by every filled slot.
  for (size_t i = 0; i < filled; ++i) img[i] = texture;
}

// Fills in defaults for what the scene left at zero and configures the swipe control; w and h are
// the size of image 0. The swipe distances and limits are overwritten in any case, while a
// non-zero imgRect or dot position is kept.
void ImageDisplayXY::DefaultLayout(float w, float h) {
  const int sw = eng::Screen::width();
  const int sh = eng::Screen::height();
  const float n = static_cast<float>(img.size());
  SwipeControlXY& swipe = *swipeCtrl;
  if (!vertical()) {
    if (IsZero(imgRect)) imgRect = Rect(-w / 2, -h / 2, w, h);
    swipe.pxDistBetweenValues = Vector2(w, 0);
    // Values are image indices, so 30 images give the range 0 to 29.
    swipe.maxValue = Vector2(n - 1, 0);
    swipe.SetActiveArea(expandInputArea
                            ? Rect(-static_cast<float>(sw) / 2, imgRect.y, static_cast<float>(sw), imgRect.height)
                            : imgRect);
    if (dotRelativeCenterPos == Vector2(0, 0)) dotRelativeCenterPos = Vector2(0, imgRect.height / 2 + 14);
  } else {
    // The divisions are whole-number ones: a screen 1000 pixels wide gives a rectangle of 333 by
    // 200.
    if (IsZero(imgRect)) imgRect = Rect(-w * 0.25f, -h * 0.5f, static_cast<float>(sw / 3), static_cast<float>(sw / 5));
    // One image height of dragging is one step of the value. With 20 slots the maximum below is
    // 16.
    swipe.pxDistBetweenValues = Vector2(w, h);
    // Fewer than four images would give a negative maximum.
    swipe.maxValue = Vector2(0, std::max(n - 4, 0.0f));
    swipe.SetActiveArea(expandInputArea
                            ? Rect(imgRect.x, -static_cast<float>(sh) / 2, imgRect.width * 0.5f, static_cast<float>(sh))
                            : imgRect);
    if (dotRelativeCenterPos == Vector2(0, 0)) dotRelativeCenterPos = Vector2(imgRect.width / 2 + 14, 0);
  }
}

void ImageDisplayXY::UpdateMatrix() {
  // Rebuilds the matrix only after a change. With position and angle still at 0 nothing differs
  // from the initial previous values, and the identity matrix stands.
  if (matrixAngle != previousAngle || matrixPosition.x != prevMatrixPosition.x ||
      matrixPosition.y != prevMatrixPosition.y || matrixPosition.z != prevMatrixPosition.z) {
    quat = eng::Quaternion::AngleAxis(matrixAngle, Vector3(0, 0, 1));
    matrix = eng::Matrix4x4::TRS(matrixPosition, quat, Vector3(1, 1, 1));
    previousAngle = matrixAngle;
    prevMatrixPosition = matrixPosition;
    // The swipe control inverts this matrix to map the pointer, so it has to be the one the images
    // are drawn with.
    if (swipeCtrl) swipeCtrl->matrix = matrix;
  }
  // Set on every call, not just after a change, because DrawDebug leaves the shared GUI matrix at
  // identity.
  eng::Gui::matrix = matrix;
}

void ImageDisplayXY::OnGUI() {
  if (!drawing_ || !swipeCtrl) return;
  UpdateMatrix();
  const float s = vertical() ? swipeCtrl->smoothValue.y : swipeCtrl->smoothValue.x;
  if (displayAll) {
    Vector3 origin = tweenObject ? tweenObject->transform()->localPosition() : Vector3();
    DrawStrip(s, origin.x, origin.y);
  } else {
    DrawCarousel(s);
  }
  DrawDots(s);
  if (debug) DrawDebug();
}

// Draws every image at half the size of imgRect, each its own button. With h = 300 a vertical
// strip has images 150 high at a spacing of 200, and one unit of s shifts it by 300.
void ImageDisplayXY::DrawStrip(float s, float ox, float oy) {
  const float w = imgRect.width, h = imgRect.height;
  for (size_t i = 0; i < img.size(); ++i) {
    const float fi = static_cast<float>(i);
    rect = vertical() ? Rect(ox, oy + (h / 1.5f) * fi - s * h, w * 0.5f, h * 0.5f)
                      : Rect(ox + (w / 1.5f) * fi - s * w, oy, w * 0.5f, h * 0.5f);
    eng::Gui::DrawTexture(rect, img[i]);
    if (eng::Gui::Button(rect, "sdad", eng::GuiStyle{})) {
      // checkClick reports str, so it is set first; the third image gives "Button2".
      str = "Button" + std::to_string(i);
      checkClick();
    }
  }
}

// Splits s into the nearest index r and a remainder f that gives both shift and fade. For s = 2.3,
// r is 2 and f is 0.3: horizontally image 2 is drawn 0.3 widths to the left with alpha 0.7, and
// image 3 one width further right with alpha 0.3. For s = 2.6, f is -0.4 and image 2 appears as
// the left neighbour of image 3.
void ImageDisplayXY::DrawCarousel(float s) {
  const int n = static_cast<int>(img.size());
  const float r = RoundEven(s);
  const float f = s - r;
  const int ri = static_cast<int>(r);
  const float x = imgRect.x, y = imgRect.y, w = imgRect.width, h = imgRect.height;
  // Null outside the list: a drag may pull the value slightly past either end, where there is no
  // neighbour to draw.
  auto at = [&](int i) { return i >= 0 && i < n ? img[static_cast<size_t>(i)] : nullptr; };
  auto tint = [](float a) { eng::Gui::color = eng::Color(1, 1, 1, a); };
  if (!vertical()) {
    const float x0 = x - f * w;
    if (ri >= 0 && ri < n) {
      tint(1 - std::fabs(f));
      eng::Gui::DrawTexture(Rect(x0, y, w, h), at(ri));
    }
    // The sign of f picks the one neighbour that shows; the tint for the other side is negative or
    // zero, but its draw is skipped.
    tint(-f);
    if (-f > 0 && at(ri - 1)) eng::Gui::DrawTexture(Rect(x0 - w, y, w, h), at(ri - 1));
    tint(f);
    if (f > 0 && at(ri + 1)) eng::Gui::DrawTexture(Rect(x0 + w, y, w, h), at(ri + 1));
  } else {
    const float y0 = y - f * h;
    // Images are drawn at half size, though neighbours stay a full h apart.
    const float hw = w * 0.5f, hh = h * 0.5f;
    if (ri >= 0 && ri < n) eng::Gui::DrawTexture(Rect(x, y0, hw, hh), at(ri));
    tint(-f);
    if (-f > 0 && at(ri - 1)) eng::Gui::DrawTexture(Rect(x, y0 - h, hw, hh), at(ri - 1));
    tint(f);
    if (f > 0 && at(ri + 1)) eng::Gui::DrawTexture(Rect(x, y0 + h, hw, hh), at(ri + 1));
  }
  // The GUI colour is shared state; without this reset the dots drawn next would take on the last
  // neighbour's fade.
  eng::Gui::color = eng::Color::white();
}

void ImageDisplayXY::DrawDots(float s) {
  if (dot.empty() || !dot[0]) return;
  const float dw = static_cast<float>(dot[0]->width()), dh = static_cast<float>(dot[0]->height());
  const Vector2 c = dotRelativeCenterPos;
  const int k = static_cast<int>(RoundEven(s));
  const int n = static_cast<int>(img.size());
  // A palette given one dot image marks the current page with it too.
  const auto& current = dot.size() > 1 && dot[1] ? dot[1] : dot[0];
  for (int i = 0; i < n; ++i) {
    const float fi = static_cast<float>(i);
    float px, py;
    if (!vertical()) {
      // Centres the row on c: three dots 10 wide around x = 100 start at 85, 95 and 105.
      px = c.x - dw * static_cast<float>(n) * 0.5f + fi * dw;
      py = RoundEven(c.y - dh * 0.5f);
      // Across the row each dot is rounded to a whole pixel; along it only the current one is.
      if (i == k) px = RoundEven(px);
    } else {
      px = RoundEven(c.x - dw * 0.5f);
      py = c.y - dh * static_cast<float>(n) * 0.5f + fi * dh;
      if (i == k) py = RoundEven(py);
    }
    eng::Gui::DrawTexture(Rect(px, py, dw, dh), i == k ? current : dot[0]);
  }
}

void ImageDisplayXY::DrawDebug() {
  eng::Gui::Box(Rect(-2, -2, 4, 4), "", debugBoxStyle);
  eng::Gui::Box(imgRect, "imgRect with matrix", debugBoxStyle);
  if (!vertical()) {
    eng::Gui::Box(swipeCtrl->leftEdgeRectForClickSwitch, "<<", debugBoxStyle);
    eng::Gui::Box(swipeCtrl->rightEdgeRectForClickSwitch, ">>", debugBoxStyle);
  }
  eng::Gui::Box(swipeCtrl->activeArea, "activeArea", debugBoxStyle);
  // The labels follow the mouse in screen coordinates, so the palette matrix is dropped here. This
  // is why DrawDebug comes last in OnGUI.
  eng::Gui::matrix = eng::Matrix4x4::identity();
  const Vector2 m = eng::Input::mousePosition();
  const float h = static_cast<float>(eng::Screen::height());
  // The same mapping as SwipeControlXY::MapPosition: flip y to run downwards, then undo the
  // palette matrix.
  const Vector3 mapped = swipeCtrl->matrix.inverse().MultiplyPoint3x4(Vector3(m.x, h - m.y, 0));
  auto whole = [](float v) { return std::to_string(eng::Mathf::RoundToInt(v)); };
  eng::Gui::Label(Rect(m.x + 15, h - m.y - 15, 200, 100), "screen-mouse: " + whole(m.x) + ", " + whole(m.y) +
                                                              "\nscreen-touch + gui: " + whole(m.x) + ", " +
                                                              whole(h - m.y));
  eng::Gui::Label(Rect(m.x + 15, h - m.y + 15, 200, 100), "matrix-mouse: " + whole(mapped.x) + ", " + whole(mapped.y) +
                                                              "\nmatrix-touch + gui: " + whole(mapped.x) + ", " +
                                                              whole(mapped.y));
}

void ImageDisplayXY::checkClick() {
  // The swipe control sets this flag only on a release at exactly the remembered position, so a
  // button hit that ends a drag is not reported.
  if (!SwipeControlXY::canClickable) return;
  const std::string report = "Clicked On " + str;
  eng::Log::Info(report, this);
  if (tex) tex->text = report;
}
