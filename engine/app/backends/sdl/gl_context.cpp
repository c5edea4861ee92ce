#include "engine/app/backends/sdl/gl_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/log.h"
#include "engine/render/backends/gl/gl_backend.h"
#include "engine/render/offscreen_backend.h"

namespace eng {

bool OpenGlWindow(const std::string& title, int width, int height, bool hidden, GlWindow& out, std::string& whyNot) {
  out = GlWindow{};
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    whyNot = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // A shown window is drawn into directly and needs depth; a hidden one draws off-screen and needs
  // no buffers of its own beyond colour. Nothing uses a stencil or a window alpha channel.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, hidden ? 0 : 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE));
  SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!w) {
    whyNot = std::string("SDL window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GLContext ctx = SDL_GL_CreateContext(w);
  if (!ctx) {
    whyNot = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  SDL_GL_MakeCurrent(w, ctx);
  out.window = w;
  out.context = ctx;
  return true;
}

void CloseGlWindow(GlWindow& w) {
  if (w.context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(w.context));
  if (w.window) SDL_DestroyWindow(w.window);
  if (w.window || w.context) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  w = GlWindow{};
}

namespace {
// Owns the hidden window and context; GL objects go before the context does.
class HiddenGlBackend : public GlBackend {
 public:
  explicit HiddenGlBackend(GlWindow w) : window_(w) {}
  ~HiddenGlBackend() override {
    SDL_GL_MakeCurrent(window_.window, static_cast<SDL_GLContext>(window_.context));
    Release();
    CloseGlWindow(window_);
  }

 private:
  GlWindow window_;
};
}  // namespace

std::unique_ptr<RenderBackend> CreateHiddenGlBackend(int width, int height, std::string& whyNot) {
  GlWindow w;
  if (!OpenGlWindow("veltrano (off-screen)", width, height, true, w, whyNot)) return nullptr;
  auto b = std::make_unique<HiddenGlBackend>(w);
  if (!b->Init(whyNot)) return nullptr;
  return b;
}

namespace {
const bool registered [[maybe_unused]] = SetOffscreenBackendFactory(CreateHiddenGlBackend);
}  // namespace

}  // namespace eng
