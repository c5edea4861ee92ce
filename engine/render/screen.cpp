/*
 * Reads and writes the screen state held by the current RenderModule. With no module, sizes come
 * from the Runtime options, or 1280 x 720 when no Runtime exists either, full screen reads false
 * and both setters do nothing.
 */
#include "engine/render/screen.h"

#include "engine/core/runtime.h"
#include "engine/render/render_module.h"

namespace eng {

int Screen::width() {
  if (auto* m = RenderModule::Current()) return m->screenWidth();
  return Runtime::Exists() ? Runtime::Get().options().screenWidth : 1280;
}

int Screen::height() {
  if (auto* m = RenderModule::Current()) return m->screenHeight();
  return Runtime::Exists() ? Runtime::Get().options().screenHeight : 720;
}

bool Screen::fullScreen() {
  auto* m = RenderModule::Current();
  return m && m->fullScreen;
}

void Screen::SetSize(int width, int height) {
  if (auto* m = RenderModule::Current()) m->SetScreenSize(width, height);
}

void Screen::SetFullScreenState(bool on) {
  if (auto* m = RenderModule::Current()) m->fullScreen = on;
}

}  // namespace eng
