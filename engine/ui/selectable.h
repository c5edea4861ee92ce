#pragma once
// Interactive canvas controls: the Selectable base (interactable flag, colour-tint transition),
// Button, Toggle and ToggleGroup.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/field_traits.h"
#include "engine/core/handle.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_event.h"

namespace eng {

// Tints applied to a control's target graphic by state. Changes show at once (chosen).
struct ColorBlock {
  ENG_RECORD(ColorBlock)
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // kept for scene files; tints switch at once
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
  ENG_COMPONENT(Selectable)

 public:
  enum class Transition { None = 0, ColorTint = 1 };
  enum class State { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // The graphic the tint acts on; the object's own graphic when not set.
  Handle<Graphic> targetGraphic;

  // The own flag combined with every enclosing canvas group's.
  bool IsInteractable() const;
  State currentState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;

  // Engine use (each GUI pass): applies the transition and the control's own visuals.
  virtual void UpdateVisuals();

 protected:
  bool pointerInside_ = false;
  bool pointerDown_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(Button)

 public:
  UiEvent<> onClick;

  // Fires onClick when the button is active and interactable, as a click would.
  void Press();
  void OnPointerClick(PointerEventData& eventData) override;
};

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Behaviour {
  ENG_COMPONENT(ToggleGroup)

 public:
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  void SetAllTogglesOff();

  // Toggle use.
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyToggleOn(Toggle* t);
  const std::vector<Handle<Toggle>>& toggles() const { return toggles_; }

 private:
  std::vector<Handle<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
  ENG_COMPONENT(Toggle)

 public:
  Handle<ToggleGroup> group;
  // Shown while on (its alpha follows isOn).
  Handle<Graphic> graphic;
  UiEvent<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Changes the state and raises onValueChanged when it changed. In a group without
  // allowSwitchOff, the last toggle on cannot be switched off.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& eventData) override;
  void UpdateVisuals() override;

 private:
  void Set(bool on, bool notify);
  // Joins the group named by `group` (which code may change at any time) and leaves the old one.
  void SyncGroup();
  bool isOn_ = true;
  Handle<ToggleGroup> registeredGroup_;
};

ENG_ENUM_NAMES(Selectable::Transition, None, ColorTint)

}  // namespace eng
