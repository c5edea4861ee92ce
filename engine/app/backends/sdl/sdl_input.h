#pragma once

#include <SDL_events.h>

namespace eng {

// Entry point for the window host: every SDL event it polls is handed here.
// Events are queued and take effect at the next input poll (frame step 3).
class SdlInput {
 public:
  static void Feed(const SDL_Event& e);
};

}  // namespace eng
