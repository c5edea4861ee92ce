// Kept apart from the other files: the X headers define macros (None, Bool, Status, ...) that
// clash with engine names.
#include "engine/app/backends/sdl/glx_drawable.h"

#include <epoxy/glx.h>

namespace eng {

bool CurrentGlxDrawableSize(int& width, int& height) {
  Display* display = glXGetCurrentDisplay();
  GLXDrawable drawable = glXGetCurrentDrawable();
  if (!display || !drawable) return false;
  unsigned int w = 0, h = 0;
  glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
  glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
  if (w == 0 || h == 0) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace eng
