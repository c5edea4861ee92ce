/*
 * Saves or returns the drawn frame through the current RenderModule. Capture either writes at once
 * or leaves a request with the module, depending on the frame phase; the texture variant reads the
 * pixels back straight away.
 */
#include "engine/render/screen_capture.h"

#include "engine/core/log.h"
#include "engine/render/render_module.h"
#include "engine/render/texture.h"

namespace eng {

void ScreenCapture::Capture(const std::string& path) {
  auto* m = RenderModule::Current();
  if (!m) {
    Log::Warning("ScreenCapture: no render layer is running; " + path + " not written");
    return;
  }
  if (path.empty()) {
    Log::Warning("ScreenCapture: empty path");
    return;
  }
  if (Runtime::Get().phase >= FramePhase::EndOfFrame)
    m->WriteCapture(path);
  else
    m->RequestCapture(path);
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
  auto* m = RenderModule::Current();
  int w = m ? m->screenWidth() : 1, h = m ? m->screenHeight() : 1;
  auto t = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32);
  t->name = "Screenshot";
  std::vector<uint8_t> rgba;
  // When the read fails, the caller still gets a texture of this size, 1 x 1 without a module,
  // never null.
  if (m && m->ReadLastFrame(0, 0, w, h, rgba)) {
    t->rawData() = std::move(rgba);
    t->Apply();
  }
  return t;
}

}  // namespace eng
