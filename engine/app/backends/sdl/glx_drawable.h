#pragma once
// The size of the current GLX drawable as the X server has it. SDL's idea of the window size can
// lag behind (or, with no window manager, never follow) a change it requested, and a frame drawn
// straight into the window must be drawn at the window's real size.

namespace eng {

// False when the current context is not a GLX one (EGL, Wayland, none).
bool CurrentGlxDrawableSize(int& width, int& height);

}  // namespace eng
