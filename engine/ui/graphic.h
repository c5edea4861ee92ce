#pragma once
// Canvas graphics: the drawable, pointer-hittable elements of a canvas. Their colours are not
// colour-tween targets: a fade asked of a canvas panel leaves it as it is.
#include <memory>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/enum_names.h"
#include "engine/core/field_traits.h"
#include "engine/core/game_object.h"
#include "engine/core/geometry.h"
#include "engine/render/draw2d.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace eng {

class Canvas;
class RectTransform;

// What the canvas pass hands a graphic when it draws: where its commands go and what the
// enclosing canvas groups and masks add.
struct GraphicDrawContext {
  float order = 0;  // the canvas sorting order
  float alpha = 1;  // product of the enclosing canvas groups
  bool hasClip = false;
  Rect clip;  // screen pixels, bottom-left
  // The element's RectTransform::rect() when the pass has it at hand.
  bool hasRect = false;
  Rect rect;
};

class Graphic : public Behaviour {
  ENG_COMPONENT(Graphic)

 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // The element's layout rect; added when the object has none.
  RectTransform* rectTransform();
  // The nearest canvas at or above the object.
  Canvas* canvas() const;

  // Multipliers set by controls (the colour tint of a button, a toggle's check mark) on top of
  // `color`; not saved in scenes.
  Color canvasTint() const { return canvasTint_; }
  void SetCanvasTint(const Color& c) { canvasTint_ = c; }
  float canvasAlpha() const { return canvasAlpha_; }
  void SetCanvasAlpha(float a) { canvasAlpha_ = a; }
  // The colour drawn: color × tint × alpha.
  Color drawColor() const;

  // Whether a screen point (pixels, bottom-left) falls on the graphic's rect.
  virtual bool Raycast(const Vector2& screenPoint);
  // Raycast for the canvas walk, which has just laid the graphic out in `rect` (its rect()).
  bool RaycastLaidOut(const Vector2& screenPoint, const Rect& rect);
  // Adds this frame's draw commands (layer Canvas).
  virtual void Draw(const GraphicDrawContext& ctx) = 0;

  void Awake() override;

 protected:
  // Fills the placement of a rect given in the element's own space: a screen rect when the
  // element is not rotated, else the local rect with the element's matrix.
  void Place(const Rect& local, Draw2DCommand& cmd);
  void Submit(Draw2DCommand& cmd, const GraphicDrawContext& ctx);

 private:
  Color canvasTint_ = Color::white();
  float canvasAlpha_ = 1;
  CachedComponent<RectTransform> rect_;
};

class Image : public Graphic {
  ENG_COMPONENT(Image)

 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
  enum class OriginHorizontal { Left = 0, Right = 1 };
  enum class OriginVertical { Bottom = 0, Top = 1 };

  std::shared_ptr<Sprite> sprite;
  // Shown instead of `sprite` while set.
  std::shared_ptr<Sprite> overrideSprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;  // 0..1
  // Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top.
  int fillOrigin = 0;
  bool fillClockwise = true;
  // Fits the sprite inside the rect keeping its proportions.
  bool preserveAspect = false;

  Sprite* activeSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }
  // Sizes the rect to the sprite's pixels (canvas units).
  void SetNativeSize();

  void Draw(const GraphicDrawContext& ctx) override;
};

class RawImage : public Graphic {
  ENG_COMPONENT(RawImage)

 public:
  std::shared_ptr<Texture2D> texture;
  Rect uvRect{0, 0, 1, 1};

  void Draw(const GraphicDrawContext& ctx) override;
};

ENG_ENUM_NAMES(Image::Type, Simple, Sliced, Tiled, Filled)
ENG_ENUM_NAMES(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

}  // namespace eng
