/*
 * Collects the legacy textures under this object and resizes each once, in Start. Textures tagged
 * "bg" take the full screen size, while the others scale both sides by screen width alone, which
 * keeps their proportions.
 */
#include "game/core/FixItFit.h"

#include "engine/render/screen.h"
#include "game/core/GUIItils.h"

ENG_CLASS(FixItFit, eng::MonoBehaviour)
ENG_FIELD(verticalslider)
ENG_FIELD(xval)
ENG_FIELD(xdashval)
ENG_FIELD(ydashval)
ENG_FIELD(zval)
ENG_END()

void FixItFit::buttoncalculations(float buttonwidth, float buttonheight, float pageres, float minscreen) {
  // The order matters: ydashfun needs the new xdashval, and zfun needs both xval and ydashval.
  xfun(buttonwidth, buttonheight);
  xdashfun(buttonwidth, pageres, minscreen);
  ydashfun(minscreen, xdashval);
  zfun();
}

void FixItFit::Start() {
  verticaltextures.clear();
  allscreens.clear();
  if (eng::GameObject* slider = verticalslider.Get())
    for (eng::GuiTexture* t : slider->GetComponentsInChildren<eng::GuiTexture>()) verticaltextures.emplace_back(t);
  for (eng::GuiTexture* t : GetComponentsInChildren<eng::GuiTexture>()) allscreens.emplace_back(t);

  const int screenW = eng::Screen::width(), screenH = eng::Screen::height();
  for (const auto& handle : allscreens) {
    eng::GuiTexture* t = handle.Get();
    if (!t) continue;
    if (t->CompareTag("bg")) {
      // Whole-number halves, cut towards zero.
      t->pixelInset = eng::Rect(static_cast<float>(-(screenW / 2)), static_cast<float>(-(screenH / 2)),
                                static_cast<float>(screenW), static_cast<float>(screenH));
      continue;
    }
    const float w = t->pixelInset.width, h = t->pixelInset.height;
    // For a 320 × 160 texture on a 1920-pixel-wide screen these give 2, 120, 4 and 8; 1920 / 4 =
    // 480 and 1920 / 8 = 240 match the Fitted sizes. The fields keep the values of the last
    // texture handled here.
    xval = w / h;
    xdashval = w * 480 / 1280;
    ydashval = 480 / xdashval;
    zval = ydashval * xval;
    // S / ydashval by S / zval, in their closed form so that a zero side stays zero.
    const float fw = GUIItils::Fitted(w, screenW), fh = GUIItils::Fitted(h, screenW);
    t->pixelInset = eng::Rect(-0.5f * fw, -0.5f * fh, fw, fh);
  }
}
