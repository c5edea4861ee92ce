#pragma once
// The button-size formulas of the legacy screen textures, kept as statics for the controllers
// that read their results (ydashval and zval).
class Guitexscale {
 public:
  static inline float xval = 0, xdashval = 0, ydashval = 0, zval = 0;

  static void xfun(float buttonwidth, float buttonheight) { xval = buttonwidth / buttonheight; }
  static void xdashfun(float buttonwidth, float pageres, float minscreen) {
    xdashval = buttonwidth * minscreen / pageres;
  }
  static void ydashfun(float minscreen, float xdashval) { ydashval = minscreen / xdashval; }
  static void zfun() { zval = xval * ydashval; }
  // xfun, xdashfun, ydashfun and zfun in that order.
  static void buttoncalculations(float buttonwidth, float buttonheight, float pageres, float minscreen) {
    xfun(buttonwidth, buttonheight);
    xdashfun(buttonwidth, pageres, minscreen);
    ydashfun(minscreen, xdashval);
    zfun();
  }
};
