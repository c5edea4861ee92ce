#pragma once
// RectTransform: the layout rectangle of a canvas element. It sits next to the object's
// Transform and keeps that Transform's local position equal to the pivot's place in the parent
// (canvas units), so code and tweens may move UI elements through either.
//
// Units: canvas units (the parent's local units) for sizes and positions; anchors and pivot are
// proportions 0..1 of the parent's rect (anchors) or of the own rect (pivot), from the
// bottom-left. Under an overlay canvas, world positions are screen pixels from the bottom-left.
#include <cstdint>
#include <cstring>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/vector.h"

namespace eng {

class RectTransform : public Component {
  ENG_COMPONENT(RectTransform)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  // Size beyond the distance between the anchors (the size itself when the anchors meet).
  Vector2 sizeDelta{100, 100};

  // The pivot's position relative to the anchors' reference point, canvas units.
  Vector2 anchoredPosition();
  void SetAnchoredPosition(const Vector2& p);
  // Lower-left and upper-right corners relative to the anchors, canvas units.
  Vector2 offsetMin();
  Vector2 offsetMax();
  void SetOffsetMin(const Vector2& v);
  void SetOffsetMax(const Vector2& v);
  // Sets the size along one axis (canvas units) whatever the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // The rect in the element's own space: origin at the pivot, canvas units.
  Rect rect();
  Vector2 size();
  // Corners in world space (screen pixels under an overlay canvas): bottom-left, top-left,
  // top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]);
  // Axis-aligned bounds of the world corners.
  Rect worldRect();
  // The screen point (pixels from the bottom-left) in the element's own space, found where the
  // line of sight through the point meets the element's plane. False when the element is
  // edge-on to the screen.
  bool ScreenPointToLocalPoint(const Vector2& screenPoint, Vector2& localPoint);
  // Whether the screen point lies in the rect (min edges inclusive, max edges exclusive).
  bool ContainsScreenPoint(const Vector2& screenPoint);
  // ContainsScreenPoint for a caller that has just laid the chain out and knows rect() (the canvas
  // walk's hit test).
  bool ContainsScreenPointLaidOut(const Vector2& screenPoint, const Rect& rect) const;

  RectTransform* parentRect() const;

  // Engine use. Brings the Transform in line with the layout (adopting moves made through the
  // Transform since the last pass); SyncChain does the ancestors first.
  void Sync();
  void SyncChain();
  // Sync for a caller that knows the parent's rect transform (parentRect()) and its size() (the
  // canvas walk, which goes from the root down).
  void SyncUnder(RectTransform* parent, const Vector2& parentSize);
  // size() for that caller.
  Vector2 SizeUnder(const Vector2& parentSize) const {
    return Vector2::Scale(parentSize, anchorMax - anchorMin) + sizeDelta;
  }
  // A root canvas places its own transform; the layout then leaves it alone.
  void SetDrivenByCanvas(bool driven) { driven_ = driven; }
  // Everything of this component a layout pass reads, bit for bit (the canvas walk compares two
  // of these to see that a layout it made still holds).
  struct LayoutInputs {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, localWritten, refWritten;
    uint32_t flags;  // synced, driven
    // Bit for bit, as memcmp would (a NaN field equals the same NaN, -0 differs from +0); inline,
    // as the canvas list compares them for every walked rect each UI step.
    bool operator==(const LayoutInputs& o) const {
      static_assert(sizeof(LayoutInputs) == 60, "fields without padding");
#if defined(__SSE2__)
      const char* a = reinterpret_cast<const char*>(this);
      const char* b = reinterpret_cast<const char*>(&o);
      auto same = [&](int at) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + at)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + at)));
      };
      const __m128i all = _mm_and_si128(_mm_and_si128(same(0), same(16)), _mm_and_si128(same(32), same(44)));
      return _mm_movemask_epi8(all) == 0xFFFF;
#else
      return std::memcmp(this, &o, sizeof o) == 0;
#endif
    }
  };
  LayoutInputs layoutInputs() const {
    return {anchorMin,         anchorMax,     pivot,       sizeDelta,
            anchoredPosition_, localWritten_, refWritten_, (synced_ ? 1u : 0u) | (driven_ ? 2u : 0u)};
  }

 private:
  Vector2 AnchorReference();
  Vector2 AnchorReference(RectTransform* parent, const Vector2& parentSize) const;
  void SyncTo(const Vector2& ref);
  void WriteLocal();
  bool LocalPointOf(const Vector2& screenPoint, Vector2& localPoint) const;

  // NaN until set: an element added by code adopts its Transform's position.
  Vector2 anchoredPosition_{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
  bool synced_ = false;
  bool driven_ = false;
  Vector2 localWritten_;
  Vector2 refWritten_;
  // The parent's rect transform, looked up again when the parent object or its components
  // change (objects are told apart by instance id, which is never reused).
  mutable uint64_t parentId_ = 0;
  mutable uint32_t parentVersion_ = 0;
  mutable RectTransform* parentRect_ = nullptr;
};

}  // namespace eng
