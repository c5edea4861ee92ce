#pragma once
// Screen photos. Pixels are the last drawn frame; the null backend gives its background colour.
#include <memory>
#include <string>

namespace eng {

class Texture2D;

class ScreenCapture {
 public:
  // Writes this frame as a PNG file (a file-system path) at frame step 20, once it is drawn.
  // Called at step 20 or later, it writes the frame just drawn at once.
  static void Capture(const std::string& path);
  static void CaptureScreenshot(const std::string& path) { Capture(path); }
  // The last drawn frame, screen sized (RGBA32, row 0 at the bottom).
  static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
};

}  // namespace eng
