/*
 * Derives a rect from anchors, pivot, sizeDelta and the parent's size, and keeps two records of
 * its position in step: anchoredPosition_ and the Transform's local x and y. A sync compares the
 * Transform with the value last written, adopts any difference as a move, then writes the result
 * back. Sizes resolve recursively through the parents. World-space and screen-point queries first
 * sync the whole chain, as they depend on the Transforms above.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_module.h"

namespace eng {

ENG_CLASS_NAMED(RectTransform, "RectTransform", Component)
ENG_SINGLE()
ENG_FIELD(anchorMin)
ENG_FIELD(anchorMax)
ENG_FIELD(pivot)
ENG_FIELD(sizeDelta)
ENG_FIELD_NAMED("anchoredPosition", anchoredPosition_)
ENG_END()

namespace {
bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  if (!p) return nullptr;
  const GameObject* g = p->gameObject();
  // A null result is cached too, so a parent without a RectTransform is not searched again until
  // its components change.
  if (g->GetInstanceID() != parentId_ || g->componentsVersion() != parentVersion_) {
    parentRect_ = g->GetComponent<RectTransform>();
    parentId_ = g->GetInstanceID();
    parentVersion_ = g->componentsVersion();
  }
  return parentRect_;
}

Vector2 RectTransform::size() {
  RectTransform* parent = parentRect();
  // Without a parent rect the size is just sizeDelta. Under a parent 800 wide, anchors 0.25 to
  // 0.75 with a sizeDelta of 20 give 400 + 20 = 420.
  return SizeUnder(parent ? parent->size() : Vector2());
}

Rect RectTransform::rect() {
  Vector2 s = size();
  return Rect(-pivot.x * s.x, -pivot.y * s.y, s.x, s.y);
}

Vector2 RectTransform::AnchorReference() {
  RectTransform* parent = parentRect();
  return AnchorReference(parent, parent ? parent->size() : Vector2());
}

Vector2 RectTransform::AnchorReference(RectTransform* parent, const Vector2& s) const {
  // The parent's rect() from its size.
  Rect p = parent ? Rect(-parent->pivot.x * s.x, -parent->pivot.y * s.y, s.x, s.y) : Rect();
  // Worked in the parent's space, whose origin is the parent's pivot. For a parent 200 wide with
  // pivot 0.5, anchors 0.5 and 1 lie at 0 and 100, and an own pivot of 0.25 puts the reference at
  // 25.
  Vector2 lo = p.min() + Vector2::Scale(anchorMin, p.size());
  Vector2 hi = p.min() + Vector2::Scale(anchorMax, p.size());
  return lo + Vector2::Scale(hi - lo, pivot);
}

void RectTransform::Sync() {
  if (driven_) return;
  SyncTo(AnchorReference());
}

void RectTransform::SyncUnder(RectTransform* parent, const Vector2& parentSize) {
  if (driven_) return;
  SyncTo(AnchorReference(parent, parentSize));
}

void RectTransform::SyncTo(const Vector2& ref) {
  Vector2 local = transform()->localPosition().xy();
  // On the first pass a position that was set wins over the Transform. Later moves are measured
  // from the old reference, the one in force when they were made: with reference 10, a Transform
  // moved to 25 gives an anchored position of 15, and a new reference of 30 then places it at 45.
  if (!synced_) {
    if (std::isnan(anchoredPosition_.x) || std::isnan(anchoredPosition_.y)) anchoredPosition_ = local - ref;
  } else if (!Same(local, localWritten_)) {
    // Moved through the Transform (code or a tween): that move defines the new position.
    anchoredPosition_ = local - refWritten_;
  }
  // WriteLocal reads refWritten_, so it must be stored first.
  refWritten_ = ref;
  synced_ = true;
  WriteLocal();
}

void RectTransform::WriteLocal() {
  Vector3 lp = transform()->localPosition();
  Vector2 want = refWritten_ + anchoredPosition_;
  // Layout owns x and y only; z passes through unchanged.
  if (!Same(lp.xy(), want)) transform()->SetLocalPosition(Vector3(want.x, want.y, lp.z));
  localWritten_ = want;
}

void RectTransform::SyncChain() {
  RectTransform* chain[64];
  int n = 0;
  // The chain starts with this element, so n is at least 1, and it stops at the first parent
  // without a RectTransform.
  for (RectTransform* r = this; r && n < 64; r = r->parentRect()) chain[n++] = r;
  // A query may come before the canvas pass of the frame: place the root canvas first.
  if (Canvas* c = chain[n - 1]->GetComponent<Canvas>(); c && c->IsActiveAndEnabled() && c->isRootCanvas())
    c->LayoutRoot(Ui::screenWidth(), Ui::screenHeight());
  for (int i = n - 1; i >= 0; --i) chain[i]->Sync();
}

Vector2 RectTransform::anchoredPosition() {
  Sync();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(const Vector2& p) {
  // Brings refWritten_ up to date before WriteLocal uses it. A pending move through the Transform
  // is adopted here and then replaced by p.
  Sync();
  anchoredPosition_ = p;
  if (!driven_) WriteLocal();
}

Vector2 RectTransform::offsetMin() { return anchoredPosition() - Vector2::Scale(sizeDelta, pivot); }
Vector2 RectTransform::offsetMax() { return anchoredPosition() + Vector2::Scale(sizeDelta, Vector2::one() - pivot); }

void RectTransform::SetOffsetMin(const Vector2& v) {
  // Measured before sizeDelta changes, as offsetMin() depends on it. The opposite corner stays
  // put: position 10, sizeDelta 100 and pivot 0.5 give offsets -40 and 60; setting the min to -20
  // makes sizeDelta 80 and the position 20, so the max is still 60.
  Vector2 offset = v - offsetMin();
  sizeDelta -= offset;
  SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, Vector2::one() - pivot));
}

void RectTransform::SetOffsetMax(const Vector2& v) {
  Vector2 offset = v - offsetMax();
  sizeDelta += offset;
  SetAnchoredPosition(anchoredPosition() + Vector2::Scale(offset, pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
  RectTransform* parent = parentRect();
  Vector2 parentSize = parent ? parent->size() : Vector2();
  int i = axis == Axis::Horizontal ? 0 : 1;
  // Inverts SizeUnder: for a size of 500 in a parent 800 wide with anchors 0.25 to 0.75, sizeDelta
  // becomes 500 - 400 = 100.
  sizeDelta[i] = s - parentSize[i] * (anchorMax[i] - anchorMin[i]);
  Sync();
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
  SyncChain();
  Rect r = rect();
  const Matrix4x4& m = transform()->localToWorldMatrix();
  corners[0] = m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0));
  corners[1] = m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0));
  corners[2] = m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0));
  corners[3] = m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0));
}

Rect RectTransform::worldRect() {
  Vector3 c[4];
  GetWorldCorners(c);
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (int i = 1; i < 4; ++i) {
    x0 = std::min(x0, c[i].x);
    x1 = std::max(x1, c[i].x);
    y0 = std::min(y0, c[i].y);
    y1 = std::max(y1, c[i].y);
  }
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

bool RectTransform::ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint) {
  SyncChain();
  return LocalPointOf(screenPoint, localPoint);
}

bool RectTransform::LocalPointOf(const Vector2& screenPoint, Vector2& localPoint) const {
  Matrix4x4 inv = transform()->worldToLocalMatrix();
  Vector3 origin = inv.MultiplyPoint3x4(Vector3(screenPoint.x, screenPoint.y, 0));
  // The line of sight runs along world z. In local space it meets the element's plane where z is
  // 0: origin.z = 4 and dir.z = 2 give t = -2. A dir.z near zero means the line never usefully
  // crosses the plane, and the division would blow up.
  Vector3 dir = inv.MultiplyVector(Vector3(0, 0, 1));
  if (std::fabs(dir.z) < 1e-6f) return false;
  float t = -origin.z / dir.z;
  localPoint = Vector2(origin.x + dir.x * t, origin.y + dir.y * t);
  return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screenPoint) {
  Vector2 local;
  // The conversion comes first because it syncs the chain, which may lay out the root canvas,
  // before rect() is read.
  return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

bool RectTransform::ContainsScreenPointLaidOut(const Vector2& screenPoint, const Rect& rect) const {
  Vector2 local;
  return LocalPointOf(screenPoint, local) && rect.Contains(local);
}

}  // namespace eng
