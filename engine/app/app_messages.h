#pragma once
// Application messages that the window layer sends: OnApplicationPause when the window is
// minimised (true) or restored (false), OnApplicationFocus when it loses (false) or gains (true)
// the input focus. Each reaches every component of the active scene objects, the components of
// one object in order key (see docs/engine.md).
namespace eng {

void SendApplicationPause(bool paused);
void SendApplicationFocus(bool hasFocus);

}  // namespace eng
