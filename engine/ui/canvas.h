#pragma once
// Canvases (screen-space overlays), their scaler, groups and masks.
//
// A root canvas covers the screen: its transform sits at the screen centre with the canvas
// scale, so its descendants' world positions are screen pixels from the bottom-left, and its
// rect is the screen size in canvas units.
#include "engine/core/class_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"
#include "engine/core/vector.h"
#include "engine/ui/event_system.h"

namespace eng {

class RectTransform;
class CanvasScaler;

class Canvas : public Behaviour {
  ENG_COMPONENT(Canvas)

 public:
  // Higher orders draw on top and take pointer hits first.
  int sortingOrder = 0;
  // A nested canvas with this set sorts its subtree by its own sortingOrder.
  bool overrideSorting = false;
  // Canvas units to pixels when the object has no CanvasScaler.
  float scaleFactor = 1;

  bool isRootCanvas() const;
  // Pixels per canvas unit in effect (the scaler's, else scaleFactor), for the current screen.
  float effectiveScale() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Engine use: places a root canvas over the UI's W×H pixel screen (Ui::screenWidth() and
  // Ui::screenHeight()).
  void LayoutRoot(int screenWidth, int screenHeight);
  // Pixels per canvas unit in effect on a W×H pixel screen.
  float ScaleFor(float screenWidth, float screenHeight) const;

 private:
  CachedComponent<RectTransform> rect_;
  CachedComponent<CanvasScaler> scaler_;
};

class CanvasScaler : public Behaviour {
  ENG_COMPONENT(CanvasScaler)

 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{800, 600};  // pixels
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 matches the width, 1 the height, between blends logarithmically.
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;  // ConstantPixelSize

  // Pixels per canvas unit on a W×H pixel screen. With MatchWidthOrHeight:
  // exp(lerp(ln(W / refW), ln(H / refH), m)). A degenerate reference gives 1.
  float ComputeScale(float screenWidth, float screenHeight) const;

 private:
  // The last answer and everything it was worked out from.
  struct Computed {
    bool valid = false;
    float w = 0, h = 0;
    ScaleMode mode{};
    Vector2 reference;
    ScreenMatchMode match{};
    float matchWidthOrHeight = 0, scaleFactor = 0;
    float scale = 1;
  };
  mutable Computed computed_;
  float Compute(float screenWidth, float screenHeight) const;
};

// Fades and locks a subtree of a canvas: alpha multiplies every graphic below; interactable and
// blocksRaycasts combine with the enclosing groups unless ignoreParentGroups.
class CanvasGroup : public Behaviour {
  ENG_COMPONENT(CanvasGroup)

 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

// Clips the descendants' drawing and pointer hits to this object's rect (the axis-aligned
// bounds of its world corners). showMaskGraphic hides the mask's own graphic.
class Mask : public Behaviour, public ICanvasRaycastFilter {
  ENG_COMPONENT(Mask)

 public:
  bool showMaskGraphic = true;
  bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) override;
};

// The same clipping without a mask graphic.
class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
  ENG_COMPONENT(RectMask2D)

 public:
  bool IsRaycastLocationValid(const Vector2& screenPoint, const Camera* eventCamera) override;
};

ENG_ENUM_NAMES(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
ENG_ENUM_NAMES(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)

}  // namespace eng
