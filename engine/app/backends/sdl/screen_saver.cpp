#include "engine/app/backends/sdl/screen_saver.h"

#include <SDL_video.h>

#include "engine/core/log.h"

namespace eng {

void ScreenSaverSwitch::Sync(bool keepScreenOn) {
  if (applied_ == keepScreenOn) return;
  applied_ = keepScreenOn;
  if (keepScreenOn)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
  Log::Info(keepScreenOn ? "window: the screen is kept on" : "window: the screen may sleep");
}

}  // namespace eng
