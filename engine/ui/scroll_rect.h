#pragma once
// ScrollRect: drags a content rect inside a viewport. Past its ends the content springs back
// (Elastic), stops (Clamped) or goes on (Unrestricted); released, it coasts with inertia.
// Motion runs in LateUpdate on unscaled time, so scroll views work while the game is paused.
#include "engine/core/enum_names.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"

namespace eng {

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  ENG_COMPONENT(ScrollRect)

 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Handle<RectTransform> content;
  // The visible area; the scroll rect's own rect when not set.
  Handle<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  // Share of the velocity left after one second of coasting.
  float decelerationRate = 0.135f;
  float scrollSensitivity = 1;  // canvas units per wheel step
  Handle<Scrollbar> horizontalScrollbar;
  Handle<Scrollbar> verticalScrollbar;
  // Raised with normalizedPosition when the content moves.
  UiEvent<Vector2> onValueChanged;

  // 0 shows the content's left (bottom) end, 1 its right (top) end.
  Vector2 normalizedPosition();
  void SetNormalizedPosition(const Vector2& p);
  float horizontalNormalizedPosition() { return normalizedPosition().x; }
  float verticalNormalizedPosition() { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPositionAxis(v, 1); }
  // Canvas units per second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(const Vector2& v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2(); }
  bool isDragging() const { return dragging_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 private:
  RectTransform* viewRect();
  void UpdateBounds();
  Vector2 CalculateOffset(const Vector2& delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPositionAxis(float value, int axis);
  void UpdateScrollbars();
  static float RubberDelta(float overStretching, float viewSize);

  Rect viewBounds_;     // viewport rect, in viewport space
  Rect contentBounds_;  // content corners, in viewport space
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Vector2 prevPosition_;
  Rect prevViewBounds_;
  Rect prevContentBounds_;
  bool hasPrev_ = false;
  int hScrollListener_ = 0;
  int vScrollListener_ = 0;
};

ENG_ENUM_NAMES(ScrollRect::MovementType, Unrestricted, Elastic, Clamped)

}  // namespace eng
