/*
 * Works out how many pixels a canvas unit covers, sizes a root canvas to the screen with that
 * scale, and lets masks refuse pointer hits. Canvases join the current UiModule while enabled.
 * LayoutRoot asks ScaleFor, which prefers an enabled CanvasScaler on the same object and otherwise
 * uses the canvas's own factor. The scaler remembers its last answer together with its inputs.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_module.h"

namespace eng {

ENG_CLASS_NAMED(Canvas, "Canvas", Behaviour)
ENG_SINGLE()
ENG_FIELD(sortingOrder)
ENG_FIELD(overrideSorting)
ENG_FIELD(scaleFactor)
ENG_END()

ENG_CLASS_NAMED(CanvasScaler, "CanvasScaler", Behaviour)
ENG_SINGLE()
ENG_FIELD(uiScaleMode)
ENG_FIELD(referenceResolution)
ENG_FIELD(screenMatchMode)
ENG_FIELD(matchWidthOrHeight)
ENG_FIELD(scaleFactor)
ENG_END()

ENG_CLASS_NAMED(CanvasGroup, "CanvasGroup", Behaviour)
ENG_FIELD(alpha)
ENG_FIELD(interactable)
ENG_FIELD(blocksRaycasts)
ENG_FIELD(ignoreParentGroups)
ENG_END()

ENG_CLASS_NAMED(Mask, "Mask", Behaviour)
ENG_FIELD(showMaskGraphic)
ENG_END()

ENG_CLASS_NAMED(RectMask2D, "RectMask2D", Behaviour)
ENG_END()

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so the canvas does not count itself; one Canvas on an ancestor is enough
  // to make this one nested.
  for (Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

float Canvas::effectiveScale() const {
  return ScaleFor(static_cast<float>(Ui::screenWidth()), static_cast<float>(Ui::screenHeight()));
}

float Canvas::ScaleFor(float screenWidth, float screenHeight) const {
  if (CanvasScaler* s = scaler_.Get(gameObject()); s && s->enabled()) return s->ComputeScale(screenWidth, screenHeight);
  // Zero, negative and NaN factors become 1, because LayoutRoot divides by the result.
  return scaleFactor > 0 ? scaleFactor : 1.0f;
}

void Canvas::Awake() { gameObject()->GetOrAddComponent<RectTransform>(); }

void Canvas::OnEnable() {
  if (UiModule* m = UiModule::Current()) m->AddCanvas(this);
}

void Canvas::OnDisable() {
  if (UiModule* m = UiModule::Current()) m->RemoveCanvas(this);
}

void Canvas::LayoutRoot(int screenWidth, int screenHeight) {
  RectTransform* rt = rect_.Get(gameObject());
  // Awake normally adds the RectTransform; this covers a canvas laid out without one.
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  if (!rt) return;
  float s = ScaleFor(static_cast<float>(screenWidth), static_cast<float>(screenHeight));
  rt->SetDrivenByCanvas(true);
  // With both anchors at the same point the parent's size adds nothing, so sizeDelta is the full
  // size. A 1600×1200 screen at scale 2 gives 800×600 units centred at pixel (800, 600).
  rt->anchorMin = Vector2();
  rt->anchorMax = Vector2();
  rt->pivot = Vector2(0.5f, 0.5f);
  rt->sizeDelta = Vector2(static_cast<float>(screenWidth) / s, static_cast<float>(screenHeight) / s);
  Transform* t = transform();
  Vector3 centre(screenWidth * 0.5f, screenHeight * 0.5f, 0);
  // Position, rotation and scale are written only when they differ, so an unchanged screen causes
  // no transform writes.
  if (t->position() != centre) t->SetPosition(centre);
  if (t->rotation() != Quaternion::identity()) t->SetRotation(Quaternion::identity());
  // The parent's scale (if any) is divided out so the canvas ends up at exactly s.
  Vector3 parentScale = t->parent() ? t->parent()->lossyScale() : Vector3(1, 1, 1);
  // A parent axis scaled to practically zero is treated as 1 to avoid dividing by it.
  auto safe = [](float v) { return std::fabs(v) > 1e-12f ? v : 1.0f; };
  Vector3 local(s / safe(parentScale.x), s / safe(parentScale.y), s / safe(parentScale.z));
  if (t->localScale() != local) t->SetLocalScale(local);
}

float CanvasScaler::ComputeScale(float w, float h) const {
  Computed& c = computed_;
  // The fields are public and can change without notice, so each input is compared on every call.
  // A new setting that Compute reads must be added to this test and to Computed.
  if (c.valid && c.w == w && c.h == h && c.mode == uiScaleMode && c.reference.x == referenceResolution.x &&
      c.reference.y == referenceResolution.y && c.match == screenMatchMode &&
      c.matchWidthOrHeight == matchWidthOrHeight && c.scaleFactor == scaleFactor)
    return c.scale;
  // Positional initialisation: the order must match the members of Computed, with the scale last.
  c = Computed{true,         w, h, uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight, scaleFactor,
               Compute(w, h)};
  return c.scale;
}

float CanvasScaler::Compute(float w, float h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  float rw = referenceResolution.x, rh = referenceResolution.y;
  // Written as negated comparisons so that NaN is caught along with zero and negative sizes,
  // before the division and the logarithms.
  if (!(rw > 0) || !(rh > 0) || !(w > 0) || !(h > 0)) return 1.0f;
  float sx = w / rw, sy = h / rh;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      // For 1600×600 against 800×600 the ratios are 2 and 1. Expand takes 1, giving 1600×600
      // units, never less than the reference; Shrink takes 2, giving 800×300, never more.
      return std::min(sx, sy);
    case ScreenMatchMode::Shrink:
      return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      float m = matchWidthOrHeight < 0 ? 0.0f : (matchWidthOrHeight > 1 ? 1.0f : matchWidthOrHeight);
      // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at m = 0.5 give 1, where a
      // plain average would give 1.25.
      float lw = std::log(sx), lh = std::log(sy);
      return std::exp(lw + (lh - lw) * m);
    }
  }
}

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const Camera*) {
  // An inactive or disabled mask, or one without a RectTransform, refuses nothing.
  if (!IsActiveAndEnabled()) return true;
  RectTransform* rt = GetComponent<RectTransform>();
  return !rt || rt->worldRect().Contains(screenPoint);
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, const Camera*) {
  if (!IsActiveAndEnabled()) return true;
  RectTransform* rt = GetComponent<RectTransform>();
  return !rt || rt->worldRect().Contains(screenPoint);
}

}  // namespace eng
