// The player's window: SDL2 with an OpenGL 3.3 core context, registered as the program's window
// layer. Frames are drawn by the GL backend straight into the window's back buffer and swapped in
// on Present; the main loop paces them at 60 per second (vsync only avoids tearing).
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/app/backends/sdl/gl_context.h"
#include "engine/app/backends/sdl/glx_drawable.h"
#include "engine/app/backends/sdl/screen_saver.h"
#include "engine/app/backends/sdl/sdl_input.h"
#include "engine/app/backends/sdl/window_state.h"
#include "engine/app/options.h"
#include "engine/app/window_host.h"
#include "engine/core/application.h"
#include "engine/core/clipboard.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/backends/gl/gl_backend.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_module.h"

namespace eng {

namespace {

class SdlWindowHost : public WindowHost {
 public:
  ~SdlWindowHost() override {
    Clipboard::SetBackend(nullptr, nullptr);
    LogFrameRate();
    SDL_GL_MakeCurrent(window_.window, static_cast<SDL_GLContext>(window_.context));
    // The render layer may write the --screenshot from the last frame while GL still runs.
    if (auto* m = RenderModule::Current()) m->ReleaseGpuBackend();
    CloseGlWindow(window_);
  }

  bool Open(const AppOptions& options, std::string& whyNot) {
    if (!OpenGlWindow(Application::productName(), options.windowWidth, options.windowHeight, false, window_, whyNot))
      return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    x11_ = driver && std::strcmp(driver, "x11") == 0;
    // Gamepads arrive as controller events only with this subsystem up.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      Log::Info(std::string("window: no gamepad support: ") + SDL_GetError());
    if (SDL_GL_SetSwapInterval(1) != 0) Log::Info("window: no vsync; frames may tear");
    auto gl = std::make_unique<GlBackend>();
    if (!gl->Init(whyNot)) {
      gl.reset();
      CloseGlWindow(window_);
      return false;
    }
    RenderModule* m = RenderModule::Current();
    if (!m) {
      whyNot = "no render layer in this runtime";
      gl->Release();
      CloseGlWindow(window_);
      return false;
    }
    // Frames go straight to the window; a --screenshot run keeps a copy of each shown frame, since
    // it may be written after the last one was swapped out.
    gl->DrawToWindow(!options.screenshot.empty());
    UpdateSize();
    screenSaver_.Sync(Application::keepScreenOn);
    m->SetBackend(std::move(gl));
    // Dropping a previous off-screen backend may have made its own context current.
    SDL_GL_MakeCurrent(window_.window, static_cast<SDL_GLContext>(window_.context));
    Clipboard::SetBackend([](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
                          [] {
                            char* t = SDL_GetClipboardText();
                            std::string out = t ? t : "";
                            SDL_free(t);
                            return out;
                          });
    Log::Info("window: " + std::to_string(options.windowWidth) + " x " + std::to_string(options.windowHeight) +
              ", OpenGL " + std::string(reinterpret_cast<const char*>(glGetString(GL_VERSION))));
    return true;
  }

  bool PumpEvents() override {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
      SdlInput::Feed(e);
      state_.Feed(e);
      switch (e.type) {
        case SDL_QUIT:
          open = false;
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateSize();
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullScreen();
          break;
        default:
          break;
      }
    }
    screenSaver_.Sync(Application::keepScreenOn);
    // Frames are drawn at the screen size straight into the window: follow the window's real
    // size even when no event told of a change (SDL assumes a full-screen switch that a missing
    // or slow window manager has not made).
    int w = 0, h = 0;
    DrawableSize(w, h);
    if (auto* m = RenderModule::Current(); m && w > 0 && h > 0 && (w != m->screenWidth() || h != m->screenHeight()))
      UpdateSize();
    return open;
  }

  void Present() override {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_.window, &w, &h);
    if (auto* m = RenderModule::Current()) m->backend().Blit(w, h);
    SDL_GL_SwapWindow(window_.window);
    auto now = std::chrono::steady_clock::now();
    if (shown_++ == 0) firstShown_ = now;
    lastShown_ = now;
  }

 private:
  // One line at the end: how many frames the window showed and at what rate (bench/window_bench.sh
  // reads it).
  void LogFrameRate() {
    if (shown_ < 2) return;
    double seconds = std::chrono::duration<double>(lastShown_ - firstShown_).count();
    char line[128];
    std::snprintf(line, sizeof line, "window: %lld frames shown in %.2f s, %.1f frames per second",
                  static_cast<long long>(shown_), seconds, seconds > 0 ? (shown_ - 1) / seconds : 0.0);
    Log::Info(line);
  }

  // The window's drawable in pixels: as the X server has it where that can be asked, else SDL's.
  void DrawableSize(int& w, int& h) {
    SDL_GL_GetDrawableSize(window_.window, &w, &h);
    if (x11_) CurrentGlxDrawableSize(w, h);
  }

  void UpdateSize() {
    int w = 0, h = 0;
    DrawableSize(w, h);
    if (auto* m = RenderModule::Current(); m && w > 0 && h > 0) m->SetScreenSize(w, h);
    if (w > 0 && h > 0) {
      Input::SetScreenSize(w, h);
      Ui::SetScreenSize(w, h);
    }
  }

  void ToggleFullScreen() {
    bool full = (SDL_GetWindowFlags(window_.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window_.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
      Log::Warning(std::string("window: cannot change full screen: ") + SDL_GetError());
      return;
    }
    if (auto* m = RenderModule::Current()) m->fullScreen = !full;
    UpdateSize();
  }

  GlWindow window_;
  WindowState state_;
  ScreenSaverSwitch screenSaver_;
  bool x11_ = false;
  int64_t shown_ = 0;
  std::chrono::steady_clock::time_point firstShown_, lastShown_;
};

const bool registered [[maybe_unused]] =
    SetWindowFactory([](const AppOptions& options, std::string& whyNot) -> std::unique_ptr<WindowHost> {
      auto host = std::make_unique<SdlWindowHost>();
      if (!host->Open(options, whyNot)) return nullptr;
      return host;
    });

}  // namespace
}  // namespace eng
