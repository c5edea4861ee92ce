#pragma once
// Slider and Scrollbar: controls with a value that a drag sets. Both lay out their fill and
// handle rects through the rects' anchors, within the rects' parents.
#include "engine/core/enum_names.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace eng {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  ENG_COMPONENT(Slider)

 public:
  using Direction = SliderDirection;

  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to [minValue, maxValue] (and rounded with wholeNumbers); raises onValueChanged
  // when the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void UpdateVisuals() override;

 private:
  void Set(float v, bool notify);
  void UpdateDrag(const PointerEventData& eventData);
  float value_ = 0;
};

class Scrollbar : public Selectable,
                  public IInitializePotentialDragHandler,
                  public IBeginDragHandler,
                  public IDragHandler {
  ENG_COMPONENT(Scrollbar)

 public:
  using Direction = SliderDirection;

  Handle<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  // 0 steps means continuous.
  int numberOfSteps = 0;
  UiEvent<float> onValueChanged;

  // Position of the handle, 0..1.
  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // Length of the handle as a part of the bar, 0..1.
  float size() const { return size_; }
  void SetSize(float s);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void UpdateVisuals() override;

 private:
  void Set(float v, bool notify);
  float value_ = 0;
  float size_ = 0.2f;
  Vector2 dragOffset_;
  bool dragging_ = false;
};

ENG_ENUM_NAMES(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

}  // namespace eng
