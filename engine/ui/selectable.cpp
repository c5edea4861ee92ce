/*
 * Turns pointer events into a control state and shows that state as a tint on a graphic; buttons
 * and toggles build on this. Pointer handlers record two flags, and UpdateVisuals works out the
 * state afresh from those flags and IsInteractable, so no stored state can go stale. A toggle's
 * change runs through Set, which asks its group for permission, writes the new state, lets the
 * group switch the others off and then raises the event. Groups and toggles refer to each other by
 * handles, which are resolved and tested before use.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_module.h"

namespace eng {

ENG_RECORD_DEF(ColorBlock)
ENG_FIELD(normalColor)
ENG_FIELD(highlightedColor)
ENG_FIELD(pressedColor)
ENG_FIELD(disabledColor)
ENG_FIELD(colorMultiplier)
ENG_FIELD(fadeDuration)
ENG_END()

ENG_CLASS_NAMED(Selectable, "Selectable", Behaviour)
ENG_FIELD(interactable)
ENG_FIELD(transition)
ENG_FIELD(colors)
ENG_FIELD(targetGraphic)
ENG_END()

ENG_CLASS_NAMED(Button, "Button", Selectable)
ENG_FIELD(onClick)
ENG_METHOD(Press)
ENG_END()

ENG_CLASS_NAMED(ToggleGroup, "ToggleGroup", Behaviour)
ENG_FIELD(allowSwitchOff)
ENG_METHOD(SetAllTogglesOff)
ENG_END()

ENG_CLASS_NAMED(Toggle, "Toggle", Selectable)
ENG_FIELD_NAMED("isOn", isOn_)
ENG_FIELD(group)
ENG_FIELD(graphic)
ENG_FIELD(onValueChanged)
ENG_METHOD(SetIsOn)
ENG_END()

// ---- Selectable ---------------------------------------------------------------------------

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  // Walks from this object up through its parents. A locking group ends the walk with false;
  // ignoreParentGroups ends it after the current object, so groups further up no longer count.
  for (Transform* t = transform(); t; t = t->parent()) {
    bool stop = false, locked = false;
    t->gameObject()->ForEachComponent<CanvasGroup>([&](CanvasGroup* g) {
      // All groups on one object are weighed together: a lock wins even if another group there
      // sets ignoreParentGroups.
      if (locked || !g->enabled()) return;
      if (!g->interactable) locked = true;
      if (g->ignoreParentGroups) stop = true;
    });
    if (locked) return false;
    if (stop) break;
  }
  return true;
}

Selectable::State Selectable::currentState() const {
  // The first match wins, so a locked control never reads as Pressed. A held press whose pointer
  // has slid off reads as Normal until the pointer comes back.
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = Handle<Graphic>(GetComponent<Graphic>());
}

void Selectable::OnEnable() {
  if (UiModule* m = UiModule::Current()) m->AddSelectable(this);
  UpdateVisuals();
}

void Selectable::OnDisable() {
  if (UiModule* m = UiModule::Current()) m->RemoveSelectable(this);
  // Cleared so that a control enabled again does not show a hover or press left over from before.
  pointerInside_ = false;
  pointerDown_ = false;
  if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint) g->SetCanvasTint(Color::white());
}

void Selectable::UpdateVisuals() {
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  Color c;
  switch (currentState()) {
    case State::Disabled:
      c = colors.disabledColor;
      break;
    case State::Pressed:
      c = colors.pressedColor;
      break;
    case State::Highlighted:
      c = colors.highlightedColor;
      break;
    default:
      c = colors.normalColor;
      break;
  }
  g->SetCanvasTint(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
  // A press that begins while locked is not recorded; unlocking under the held pointer then shows
  // Highlighted, not Pressed.
  if (IsInteractable()) pointerDown_ = true;
  UpdateVisuals();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  UpdateVisuals();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  UpdateVisuals();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  UpdateVisuals();
}

// ---- Button -------------------------------------------------------------------------------

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

// ---- ToggleGroup --------------------------------------------------------------------------

void ToggleGroup::Register(Toggle* t) {
  Handle<Toggle> h(t);
  if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}

void ToggleGroup::Unregister(Toggle* t) {
  Handle<Toggle> h(t);
  // Also sweeps out handles that no longer resolve, so dead entries do not pile up.
  toggles_.erase(
      std::remove_if(toggles_.begin(), toggles_.end(), [&](const Handle<Toggle>& x) { return x == h || !x; }),
      toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const {
  for (auto& h : toggles_)
    if (Toggle* t = h.Get(); t && t->isOn()) return true;
  return false;
}

void ToggleGroup::SetAllTogglesOff() {
  // Toggle::Set refuses to switch off the last toggle that is on, so permission is lent for the
  // loop and then put back.
  bool oldAllow = allowSwitchOff;
  allowSwitchOff = true;
  // A copy is walked because SetIsOn runs listeners, and these may add or remove toggles in this
  // group.
  auto snapshot = toggles_;
  for (auto& h : snapshot)
    if (Toggle* t = h.Get()) t->SetIsOn(false);
  allowSwitchOff = oldAllow;
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  auto snapshot = toggles_;
  for (auto& h : snapshot)
    if (Toggle* t = h.Get(); t && t != on && t->isOn()) t->SetIsOn(false);
}

// ---- Toggle -------------------------------------------------------------------------------

void Toggle::OnEnable() {
  SyncGroup();
  Selectable::OnEnable();
}

void Toggle::SyncGroup() {
  if (registeredGroup_ == group) return;
  if (ToggleGroup* old = registeredGroup_.Get()) old->Unregister(this);
  registeredGroup_ = group;
  if (ToggleGroup* g = group.Get()) g->Register(this);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = registeredGroup_.Get()) g->Unregister(this);
  // Forgotten so that SyncGroup sees a difference on the next OnEnable and joins again.
  registeredGroup_ = nullptr;
  Selectable::OnDisable();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group.Get();
  // Group rules apply only while both the group and this toggle are active and enabled; otherwise
  // the value changes freely.
  bool grouped = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
  if (grouped) SyncGroup();
  if (grouped && !on && !g->allowSwitchOff) {
    bool otherOn = false;
    for (auto& h : g->toggles())
      if (Toggle* t = h.Get(); t && t != this && t->isOn()) otherOn = true;
    if (!otherOn) return;  // the last toggle on stays on
  }
  // Written before the group is told, because the others may switch off only if they find another
  // toggle on. With A on and B being switched on: B reads on, A goes off and raises its event,
  // then B raises its own.
  isOn_ = on;
  if (grouped && on) g->NotifyToggleOn(this);
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::UpdateVisuals() {
  // Picks up a changed `group` even when the value stays the same. The active check keeps a
  // disabled toggle from rejoining the group that OnDisable left.
  if (IsActiveAndEnabled()) SyncGroup();
  Selectable::UpdateVisuals();
  if (Graphic* g = graphic.Get()) g->SetCanvasAlpha(isOn_ ? 1.0f : 0.0f);
}

}  // namespace eng
