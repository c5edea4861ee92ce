#pragma once
// OpenGL 3.3 core contexts through SDL2 and libepoxy: a shown, resizable window for players and a
// hidden one whose off-screen framebuffer serves headless screenshots.
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

struct SDL_Window;

namespace eng {

// Opens the SDL video subsystem and a window with a current GL 3.3 core context. Null (with
// `whyNot` set) when that cannot be had.
struct GlWindow {
  SDL_Window* window = nullptr;
  void* context = nullptr;  // SDL_GLContext
};
bool OpenGlWindow(const std::string& title, int width, int height, bool hidden, GlWindow& out, std::string& whyNot);
void CloseGlWindow(GlWindow& w);

// A GL backend drawing into its own hidden window's off-screen framebuffer.
std::unique_ptr<RenderBackend> CreateHiddenGlBackend(int width, int height, std::string& whyNot);

}  // namespace eng
