#pragma once
// The seam between the main loop and a windowing layer. The GL/SDL player registers a factory;
// without one (or without a display) the program runs headless.
#include <functional>
#include <memory>
#include <string>

namespace eng {

struct AppOptions;

class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Handles window events; false once the window was closed.
  virtual bool PumpEvents() = 0;
  // Shows the frame; the main loop paces frames afterwards.
  virtual void Present() = 0;
};

using WindowFactory = std::function<std::unique_ptr<WindowHost>(const AppOptions&, std::string& whyNot)>;
bool SetWindowFactory(WindowFactory factory);
const WindowFactory& GetWindowFactory();

}  // namespace eng
