#pragma once
// The screen the frame is drawn to: the window's drawable size, or the --window size in headless
// runs (default 1280 x 720). Pixels.
namespace eng {

class Screen {
 public:
  static int width();
  static int height();
  static bool fullScreen();
  // Engine use: the window host reports its drawable size and mode here.
  static void SetSize(int width, int height);
  static void SetFullScreenState(bool on);
};

}  // namespace eng
