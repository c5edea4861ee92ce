#pragma once
// A palette of piece images drawn with the immediate-mode GUI over the swipe value on its object:
// a carousel that fades between neighbouring images, or a strip of every image where each is a
// tap target reported as "Clicked On Button<i>". The horizontal and vertical palettes differ only
// in their axis and defaults (ImageDisplayXYHorizontal.h, ImageDisplayXYVertical.h).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/geometry.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/quaternion.h"
#include "engine/render/texture.h"
#include "engine/ui/gui.h"
#include "engine/ui/gui_element.h"
#include "game/classic/editor/SwipeControlXY.h"

class ImageDisplayXY : public eng::MonoBehaviour {
  ENG_COMPONENT(ImageDisplayXY)
 public:
  eng::Handle<SwipeControlXY> swipeCtrl;
  std::vector<std::shared_ptr<eng::Texture2D>> img;
  eng::Rect imgRect;
  bool centerMatrixOnScreen = true;
  eng::Vector3 matrixPosition{0, 0, 0};
  eng::Vector3 prevMatrixPosition{0, 0, 0};
  float matrixAngle = 0;
  float previousAngle = 0;
  eng::Quaternion quat = eng::Quaternion::identity();
  eng::Matrix4x4 matrix = eng::Matrix4x4::identity();
  bool expandInputArea = false;  // to the full width (horizontal) or height (vertical)
  bool displayAll = false;
  std::vector<std::shared_ptr<eng::Texture2D>> dot{2};
  eng::Vector2 dotRelativeCenterPos{0, 0};
  bool debug = false;
  eng::GuiStyle debugBoxStyle;
  int totalTextures = 30;
  eng::Handle<eng::GameObject> tweenObject;
  eng::Rect rect;
  std::string str;
  eng::Handle<eng::GuiText> tex;

  void Awake() override;
  void OnGUI() override;

  void checkClick();
  // The palette has image 0 and draws.
  bool drawing() const { return drawing_; }

 protected:
  // The scroll axis: y for the vertical palette, x for the horizontal one.
  virtual bool vertical() const = 0;

 private:
  void FillImages();
  void DefaultLayout(float w, float h);
  void UpdateMatrix();
  void DrawStrip(float s, float ox, float oy);
  void DrawCarousel(float s);
  void DrawDots(float s);
  void DrawDebug();

  bool drawing_ = false;
};
