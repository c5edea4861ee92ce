#pragma once
// Fits the legacy screen textures under its object to the screen on its first frame: a texture
// tagged "bg" covers the whole screen centred on its position; any other is scaled by S / 1280
// (S the screen width in pixels) and centred on its position.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/gui_element.h"

class FixItFit : public eng::MonoBehaviour {
  ENG_COMPONENT(FixItFit)
 public:
  eng::Handle<eng::GameObject> verticalslider;
  std::vector<eng::Handle<eng::GuiTexture>> verticaltextures;  // those under verticalslider
  std::vector<eng::Handle<eng::GuiTexture>> allscreens;        // those under this object
  float xval = 0, xdashval = 0, ydashval = 0, zval = 0;

  void Start() override;

  void xfun(float buttonwidth, float buttonheight) { xval = buttonwidth / buttonheight; }
  void xdashfun(float buttonwidth, float pageres, float minscreen) { xdashval = buttonwidth * minscreen / pageres; }
  void ydashfun(float minscreen, float xdash) { ydashval = minscreen / xdash; }
  void zfun() { zval = xval * ydashval; }
  void buttoncalculations(float buttonwidth, float buttonheight, float pageres, float minscreen);
};
