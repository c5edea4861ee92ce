#pragma once
// Turns the window's SDL events into application messages: minimised or hidden sends
// OnApplicationPause(true), restored, maximised or shown again OnApplicationPause(false); focus
// loss and gain send OnApplicationFocus(false / true). A window starts running and focused, and
// only changes are sent, each once.
#include <SDL_events.h>

namespace eng {

class WindowState {
 public:
  void Feed(const SDL_Event& e);
  bool paused() const { return paused_; }
  bool focused() const { return focused_; }

 private:
  bool paused_ = false;
  bool focused_ = true;
};

}  // namespace eng
