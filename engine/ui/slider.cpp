/*
 * Maps between a value, the pointer and the anchors of child rects for two draggable controls. A
 * drag arrives as a screen point, becomes a fraction of the container's length and passes through
 * Set, which limits the value, redraws and then tells listeners. UpdateVisuals goes the other way,
 * from the stored value to anchors. Both controls work along one axis chosen by direction and
 * mirror the fraction for reversed directions.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"

namespace eng {

ENG_CLASS_NAMED(Slider, "Slider", Selectable)
ENG_FIELD(fillRect)
ENG_FIELD(handleRect)
ENG_FIELD(direction)
ENG_FIELD(minValue)
ENG_FIELD(maxValue)
ENG_FIELD(wholeNumbers)
ENG_FIELD_NAMED("value", value_)
ENG_FIELD(onValueChanged)
ENG_METHOD(SetValue)
ENG_END()

ENG_CLASS_NAMED(Scrollbar, "Scrollbar", Selectable)
ENG_FIELD(handleRect)
ENG_FIELD(direction)
ENG_FIELD(numberOfSteps)
ENG_FIELD_NAMED("value", value_)
ENG_FIELD_NAMED("size", size_)
ENG_FIELD(onValueChanged)
ENG_METHOD(SetValue)
ENG_END()

namespace {

int AxisOf(SliderDirection d) {
  return (d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft) ? 0 : 1;
}
// Local coordinates grow rightward and upward, so the directions that run left or down are the
// mirrored ones.
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

// Anchors are shares of the parent's rect: the chosen axis gets lo to hi, the other spans the
// whole parent.
void SetAnchorsAlong(RectTransform* rt, int axis, float lo, float hi) {
  Vector2 mn(0, 0), mx(1, 1);
  mn[axis] = lo;
  mx[axis] = hi;
  rt->anchorMin = mn;
  rt->anchorMax = mx;
  rt->Sync();
}

}  // namespace

// ---- Slider -------------------------------------------------------------------------------

float Slider::normalizedValue() const {
  if (Mathf::Approximately(minValue, maxValue)) return 0;
  return Mathf::InverseLerp(minValue, maxValue, value_);
}

// Works with swapped limits too: minValue 10, maxValue 0 and n = 0.25 give 7.5, which Set accepts
// because it sorts the limits.
void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(minValue, maxValue, n)); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Mathf::Clamp(v, lo, hi);
  if (wholeNumbers) v = Mathf::Round(v);
  // An unchanged value raises no event but still lays out the rects, since the limits or the
  // direction may have changed.
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::OnEnable() {
  // The stored value may lie outside the limits; it is brought into range without an event.
  Set(value_, false);
  Selectable::OnEnable();
}

void Slider::UpdateVisuals() {
  Selectable::UpdateVisuals();
  float n = normalizedValue();
  int axis = AxisOf(direction);
  bool rev = Reversed(direction);
  // The fill grows from the starting end: n = 0.3 covers 0 to 0.3, or 0.7 to 1 when reversed.
  if (RectTransform* f = fillRect.Get()) {
    if (rev)
      SetAnchorsAlong(f, axis, 1 - n, 1);
    else
      SetAnchorsAlong(f, axis, 0, n);
  }
  if (RectTransform* h = handleRect.Get()) {
    float at = rev ? 1 - n : n;
    SetAnchorsAlong(h, axis, at, at);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The pointer is measured in the rect whose shares the anchors are, so the handle's parent comes
  // first, then the fill's, then the control's own rect.
  RectTransform* container = nullptr;
  if (RectTransform* h = handleRect.Get()) container = h->parentRect();
  if (!container)
    if (RectTransform* f = fillRect.Get()) container = f->parentRect();
  if (!container) container = GetComponent<RectTransform>();
  if (!container) return;
  Vector2 local;
  if (!container->ScreenPointToLocalPoint(e.position, local)) return;
  Rect r = container->rect();
  int axis = AxisOf(direction);
  float length = r.size()[axis];
  // The negated test also refuses a NaN length, which a plain comparison with zero would let
  // through.
  if (!(length > 0)) return;
  // On a track from -80 to 80, a pointer at -40 gives 40 / 160 = 0.25, or 0.75 when reversed. Past
  // either end the value stays at that end.
  float n = Mathf::Clamp01((local[axis] - r.min()[axis]) / length);
  SetNormalizedValue(Reversed(direction) ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& e) {
  if (IsActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

// ---- Scrollbar ----------------------------------------------------------------------------

void Scrollbar::SetValue(float v) { Set(v, true); }
void Scrollbar::SetValueWithoutNotify(float v) { Set(v, false); }

void Scrollbar::SetSize(float s) {
  size_ = Mathf::Clamp01(s);
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  v = Mathf::Clamp01(v);
  // Steps include both ends, so 5 steps have 4 gaps: 0.6 becomes round(2.4) / 4 = 0.5. A single
  // step would divide by zero and is treated as continuous.
  if (numberOfSteps > 1) v = Mathf::Round(v * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  if (v == value_) {
    UpdateVisuals();
    return;
  }
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::OnEnable() {
  size_ = Mathf::Clamp01(size_);
  Set(value_, false);
  Selectable::OnEnable();
}

void Scrollbar::UpdateVisuals() {
  Selectable::UpdateVisuals();
  RectTransform* h = handleRect.Get();
  if (!h) return;
  // The handle travels only over the part of the bar it does not cover. Value 0.25 with size 0.2
  // moves it by 0.2, to anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
  float movement = Mathf::Clamp01(value_) * (1 - size_);
  int axis = AxisOf(direction);
  if (Reversed(direction))
    SetAnchorsAlong(h, axis, 1 - movement - size_, 1 - movement);
  else
    SetAnchorsAlong(h, axis, movement, movement + size_);
}

void Scrollbar::OnPointerDown(PointerEventData& e) { Selectable::OnPointerDown(e); }

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  // Settled at the start: a drag begun while locked stays without effect even if the bar is
  // unlocked midway.
  dragging_ = IsActiveAndEnabled() && IsInteractable();
  dragOffset_ = Vector2();
  RectTransform* h = handleRect.Get();
  if (!dragging_ || !h) return;
  Vector2 local;
  // Remembers where the handle was gripped, so that it does not jump to centre itself under the
  // pointer.
  if (h->ContainsScreenPoint(e.position) && h->ScreenPointToLocalPoint(e.position, local))
    dragOffset_ = local - h->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!dragging_ || !IsActiveAndEnabled() || !IsInteractable()) return;
  RectTransform* h = handleRect.Get();
  RectTransform* container = h ? h->parentRect() : nullptr;
  if (!container) return;
  Vector2 local;
  if (!container->ScreenPointToLocalPoint(e.position, local)) return;
  Rect cr = container->rect();
  // Takes the wanted handle centre back by half the anchored length, which is the handle's size
  // without sizeDelta. On a bar 200 long with size 0.2, a centre at 100 gives 100 - 20 = 80, and
  // 80 / 160 is value 0.5.
  Vector2 handleCorner = local - dragOffset_ - cr.position() - (h->rect().size() - h->sizeDelta) * 0.5f;
  int axis = AxisOf(direction);
  float remaining = cr.size()[axis] * (1 - size_);
  // A handle as long as the bar has no room to move, and the division below needs a positive
  // length.
  if (!(remaining > 0)) return;
  float v = handleCorner[axis] / remaining;
  SetValue(Reversed(direction) ? 1 - v : v);
}

}  // namespace eng
