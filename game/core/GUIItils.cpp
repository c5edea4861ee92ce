/*
 * Looks up a legacy texture by object name, resizes it by screen width and leaves the intermediate
 * results in statics, which the next call overwrites.
 */
#include "game/core/GUIItils.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"

eng::GuiTexture* GUIItils::FindAndFit(const std::string& buttonName) {
  eng::GameObject* g = eng::GameObject::Find(buttonName);
  if (!g) {
    eng::Log::Warning("screen fit: no object named \"" + buttonName + "\"; nothing fitted");
    return nullptr;
  }
  auto* texture = g->GetComponent<eng::GuiTexture>();
  if (!texture) {
    eng::Log::Warning("screen fit: \"" + buttonName + "\" has no legacy screen texture; nothing fitted", g);
    return nullptr;
  }
  const float w = texture->pixelInset.width, h = texture->pixelInset.height;
  xfun(w, h);
  xdashfun(w, 1280, 480);
  ydashfun(480, xdashval);
  zfun();
  // S / ydashval and S / zval, taken in their closed form so that a zero side stays zero.
  const int s = eng::Screen::width();
  // The height is scaled by the screen width too, which keeps the proportions: 640 × 320 becomes
  // 960 × 480 at a width of 1920.
  texture->pixelInset = eng::Rect(0, 0, Fitted(w, s), Fitted(h, s));
  return texture;
}
