/*
 * Scrolls a content rect behind a view rect in response to drags, the wheel, scrollbars and
 * leftover velocity. UpdateBounds measures both rects in the view's space, and CalculateOffset
 * uses those stored bounds to tell how far the content must move to cover the view again, so the
 * bounds have to be fresh before it runs. Input handlers set the position directly. LateUpdate
 * then applies spring and glide, tracks drag velocity, and refreshes the scrollbars and listeners
 * when something has changed.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace eng {

ENG_CLASS_NAMED(ScrollRect, "ScrollRect", Behaviour)
ENG_FIELD(content)
ENG_FIELD(viewport)
ENG_FIELD(horizontal)
ENG_FIELD(vertical)
ENG_FIELD(movementType)
ENG_FIELD(elasticity)
ENG_FIELD(inertia)
ENG_FIELD(decelerationRate)
ENG_FIELD(scrollSensitivity)
ENG_FIELD(horizontalScrollbar)
ENG_FIELD(verticalScrollbar)
ENG_FIELD(onValueChanged)
ENG_END()

namespace {
bool SameRect(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
}  // namespace

RectTransform* ScrollRect::viewRect() {
  // Without a viewport the object's own rect is the view, and a RectTransform is added if it has
  // none.
  if (RectTransform* v = viewport.Get()) return v;
  return gameObject()->GetOrAddComponent<RectTransform>();
}

void ScrollRect::OnEnable() {
  if (Scrollbar* h = horizontalScrollbar.Get())
    hScrollListener_ = h->onValueChanged.AddListener(this, &ScrollRect::SetHorizontalNormalizedPosition);
  if (Scrollbar* v = verticalScrollbar.Get())
    vScrollListener_ = v->onValueChanged.AddListener(this, &ScrollRect::SetVerticalNormalizedPosition);
  // Makes the next LateUpdate fill the scrollbars without raising onValueChanged, and keeps an old
  // position out of the velocity estimate.
  hasPrev_ = false;
}

void ScrollRect::OnDisable() {
  if (Scrollbar* h = horizontalScrollbar.Get()) h->onValueChanged.RemoveListener(hScrollListener_);
  if (Scrollbar* v = verticalScrollbar.Get()) v->onValueChanged.RemoveListener(vScrollListener_);
  hScrollListener_ = vScrollListener_ = 0;
  // Ends the drag, so further OnDrag calls are ignored until a new OnBeginDrag.
  dragging_ = false;
  velocity_ = Vector2();
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = viewRect();
  // The view's rect and matrix are only current once its ancestors are synced.
  view->SyncChain();
  viewBounds_ = view->rect();
  RectTransform* c = content.Get();
  if (!c) {
    contentBounds_ = Rect();
    return;
  }
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  Matrix4x4 toView = view->transform()->worldToLocalMatrix();
  // Starts inverted, so the first corner replaces both limits.
  Vector2 lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  Vector2 hi = -lo;
  for (const Vector3& w : corners) {
    Vector3 p = toView.MultiplyPoint3x4(w);
    lo = Vector2::Min(lo, p.xy());
    hi = Vector2::Max(hi, p.xy());
  }
  // Content smaller than the view counts as view-sized, grown about its pivot.
  Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
  Vector2 excess = viewBounds_.size() - size;
  for (int axis = 0; axis < 2; ++axis)
    if (excess[axis] > 0) {
      // With a view 100 high and content spanning 10 to 50 with pivot 1, the excess is 60 and the
      // centre moves from 30 to 0. The grown bounds run from -50 to 50, so the top edge stays
      // where it was.
      centre[axis] -= excess[axis] * (c->pivot[axis] - 0.5f);
      size[axis] = viewBounds_.size()[axis];
    }
  contentBounds_ = Rect(centre - size * 0.5f, size);
}

// Returns the correction to add if the content were first moved by delta, or zero on an axis that
// is switched off. For a view of 0 to 100 and content of 0 to 300, a delta of +20 opens a gap at
// the left and yields -20. The 0.001 margin keeps rounding noise from counting as a gap.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Vector2 mn = contentBounds_.min(), mx = contentBounds_.max();
  if (horizontal) {
    mn.x += delta.x;
    mx.x += delta.x;
    float maxOffset = viewBounds_.xMax() - mx.x, minOffset = viewBounds_.xMin() - mn.x;
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    mn.y += delta.y;
    mx.y += delta.y;
    float maxOffset = viewBounds_.yMax() - mx.y, minOffset = viewBounds_.yMin() - mn.y;
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  // Written as a negated test so that a NaN size also returns 0, as well as zero and negative
  // sizes.
  if (!(viewSize > 0)) return 0;
  // The result nears viewSize but does not grow past it: an overshoot of 100 in a view of 100
  // gives (1 - 1 / 1.55) * 100, about 35.5.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(overStretching);
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 current = c->anchoredPosition();
  // An axis that does not scroll keeps its current position, whatever the caller computed.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position.x != current.x || position.y != current.y) {
    c->SetAnchoredPosition(position);
    // The stored bounds must follow the move, or the next CalculateOffset would work from the old
    // place.
    UpdateBounds();
  }
}

// Clears leftover velocity, so a glide stops even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = Vector2(); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!IsActiveAndEnabled() || !c) return;
  UpdateBounds();
  pointerStartLocal_ = Vector2();
  viewRect()->ScreenPointToLocalPoint(e.position, pointerStartLocal_);
  contentStartPosition_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!dragging_ || !IsActiveAndEnabled() || !c) return;
  Vector2 local;
  if (!viewRect()->ScreenPointToLocalPoint(e.position, local)) return;
  UpdateBounds();
  // Measured from the start of the drag and not from the last event, so clamping and
  // rubber-banding do not build up from one event to the next.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // Adding the offset puts the content exactly at its limit, which is where Clamped stops. Elastic
  // then gives part of it back: pulled 30 too far in a view of 100, the offset is -30 and the
  // content rests about 14.2 past the end.
  Vector2 offset = CalculateOffset(position - c->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    // Pulled past an end, the content follows less and less.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!IsActiveAndEnabled() || !c) return;
  UpdateBounds();
  Vector2 delta = e.scrollDelta;
  // A wheel turned away from the user moves the content down, showing what lies above.
  delta.y *= -1;
  // With one scrolling axis the stronger wheel component drives it, so a sideways wheel also
  // scrolls a vertical list: (5, 2) becomes (0, 5).
  if (vertical && !horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal && !vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = c->anchoredPosition() + delta * scrollSensitivity;
  // Only Clamped is corrected here. Elastic may overshoot, and LateUpdate springs it back.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  // Unscaled time keeps the motion independent of the game's time scale.
  float dt = Time::unscaledDeltaTime();
  Vector2 offset = CalculateOffset(Vector2());
  if (!dragging_ && (offset != Vector2() || velocity_ != Vector2()) && dt > 0) {
    Vector2 position = c->anchoredPosition();
    Vector2 current = position;
    for (int axis = 0; axis < 2; ++axis) {
      if (movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        // The target is the content's limit on this axis. The speed is carried over in velocity_,
        // so a glide that runs past the end flows into the spring without a jump.
        position[axis] = Mathf::SmoothDamp(current[axis], current[axis] + offset[axis], speed, elasticity,
                                           std::numeric_limits<float>::infinity(), dt);
        if (std::fabs(speed) < 1) speed = 0;
        velocity_[axis] = speed;
      } else if (inertia) {
        // decelerationRate is the share of velocity left after one second, whatever the frame
        // rate. With a rate of 0.25 and dt of 0.5, a velocity of 400 drops to 200 and moves the
        // content by 100.
        velocity_[axis] *= std::pow(decelerationRate, dt);
        if (std::fabs(velocity_[axis]) < 1) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    // The bounds still describe the position in current, so the offset is asked for the difference
    // from it.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - current);
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0 && hasPrev_) {
    // Must run before prevPosition_ is overwritten below. Blending smooths uneven pointer
    // movement: at dt = 0.02, a fifth of the new velocity is taken each frame.
    Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
  }
  Vector2 now = c->anchoredPosition();
  if (!hasPrev_ || !SameRect(viewBounds_, prevViewBounds_) || !SameRect(contentBounds_, prevContentBounds_) ||
      now.x != prevPosition_.x || now.y != prevPosition_.y) {
    UpdateScrollbars();
    // A listener may move the content. As now was read earlier, that move shows up as a change in
    // the next LateUpdate.
    if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = now;
    hasPrev_ = true;
  }
}

Vector2 ScrollRect::normalizedPosition() {
  UpdateBounds();
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    float contentSize = contentBounds_.size()[axis], viewSize = viewBounds_.size()[axis];
    float viewMin = viewBounds_.min()[axis], contentMin = contentBounds_.min()[axis];
    // Content that fits has no scroll range, so this avoids dividing by zero and reports one end
    // or the other. Otherwise, content of 300 starting at -50 in a view of 100 starting at 0 gives
    // 50 / 200 = 0.25.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
      out[axis] = viewMin > contentMin ? 1.0f : 0.0f;
    else
      out[axis] = (viewMin - contentMin) / (contentSize - viewSize);
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(const Vector2& p) {
  SetNormalizedPositionAxis(p.x, 0);
  SetNormalizedPositionAxis(p.y, 1);
}

void ScrollRect::SetNormalizedPositionAxis(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  // The inverse of normalizedPosition: value 0.25 with 200 hidden wants the content to start 50
  // before the view. The value is not limited to 0..1.
  float wantMin = viewBounds_.min()[axis] - value * hidden;
  Vector2 ap = c->anchoredPosition();
  float moved = ap[axis] + wantMin - contentBounds_.min()[axis];
  if (std::fabs(ap[axis] - moved) > 0.01f) {
    ap[axis] = moved;
    // Written straight to the content, so it also works on an axis whose scrolling is switched
    // off.
    c->SetAnchoredPosition(ap);
    velocity_[axis] = 0;
    UpdateBounds();
  }
}

void ScrollRect::UpdateScrollbars() {
  Vector2 offset = CalculateOffset(Vector2());
  Vector2 n = normalizedPosition();
  auto update = [&](Scrollbar* bar, int axis) {
    if (!bar) return;
    float contentSize = contentBounds_.size()[axis];
    // Overshoot shrinks the handle: a view of 100 over content of 400 gives 0.25, but 0.2 when
    // pulled 20 past the end.
    bar->SetSize(contentSize > 0 ? Mathf::Clamp01((viewBounds_.size()[axis] - std::fabs(offset[axis])) / contentSize)
                                 : 1.0f);
    // Notifying would call back into SetNormalizedPositionAxis, which can move the content and
    // cancel its velocity.
    bar->SetValueWithoutNotify(n[axis]);
  };
  update(horizontalScrollbar.Get(), 0);
  update(verticalScrollbar.Get(), 1);
}

}  // namespace eng
