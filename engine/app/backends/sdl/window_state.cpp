/*
 * Checks each window event against a stored flag and sends a message only on a change, so
 * minimised followed by hidden gives one pause.
 */
#include "engine/app/backends/sdl/window_state.h"

#include "engine/app/app_messages.h"

namespace eng {

void WindowState::Feed(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return;
  switch (e.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      if (!paused_) {
        // The flag changes before the message goes out, so paused() already gives the new value
        // while the message is handled.
        paused_ = true;
        SendApplicationPause(true);
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      if (paused_) {
        paused_ = false;
        SendApplicationPause(false);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (focused_) {
        focused_ = false;
        SendApplicationFocus(false);
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (!focused_) {
        focused_ = true;
        SendApplicationFocus(true);
      }
      break;
    default:
      break;
  }
}

}  // namespace eng
