#pragma once
// Fits legacy screen textures laid out for a 1280-pixel-wide screen to the screen's width: the
// pixel inset becomes w × S / 1280 by h × S / 1280 (S the screen width in pixels), anchored at its
// origin. The intermediate statics keep the results of their formulas for the callers that read
// them.
#include <string>

#include "engine/ui/gui_element.h"

class GUIItils {
 public:
  static inline float zval = 0, xval = 0, xdashval = 0, ydashval = 0;
  static inline float buttonwidth = 0, buttonheight = 0, pageres = 0, minscreen = 0;  // not used

  // Fits the legacy screen texture of the object named `buttonName` and returns it; null (logged)
  // when there is no such object or it carries no legacy screen texture.
  static eng::GuiTexture* FindAndFit(const std::string& buttonName);

  static void xfun(float buttonwidth, float buttonheight) { xval = buttonwidth / buttonheight; }
  static void xdashfun(float buttonwidth, float pageres, float minscreen) {
    xdashval = buttonwidth * minscreen / pageres;
  }
  static void ydashfun(float minscreen, float xdashval) { ydashval = minscreen / xdashval; }
  static void zfun() { zval = xval * ydashval; }

  // w × S / 1280 (zero stays zero).
  static float Fitted(float size, int screenWidth) { return size * static_cast<float>(screenWidth) / 1280.0f; }
};
