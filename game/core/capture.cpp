/*
 * Capturedata1 reserves a slot, waits for the frame to end, then reads the strip that PhotoRect
 * gives and encodes it into the static store. ResetStore empties the slots and lets counting start
 * again at 0.
 */
#include "game/core/capture.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/screen.h"

ENG_CLASS(capture, eng::MonoBehaviour)
ENG_FIELD(Path1)
ENG_FIELD(Photo)
ENG_METHOD(Capturedata1)
ENG_METHOD(Resetcapture)
ENG_END()

void capture::Start() { Mee = this; }

void capture::ResetStore() {
  for (auto& photo : Photosarray) photo.clear();
  Count = 0;
}

eng::Rect capture::PhotoRect(int screenWidth, int screenHeight) {
  // The texture is ⌈W / 1.75⌉ wide; the read takes as many columns (still inside the screen), so
  // no column of the photo stays unread.
  const float width = std::ceil(static_cast<float>(screenWidth) / 1.75f);
  // A 1280 x 720 screen gives x 320 and width 732 (731.43 rounded up), ending at column 1052.
  return eng::Rect(static_cast<float>(screenWidth / 4), 0, width, static_cast<float>(screenHeight));
}

eng::Coroutine capture::Capturedata1(int) {
  if (Count >= 2) co_return;
  // The slot is claimed before the wait, so two calls in one frame get slots 0 and 1.
  const int index = Count;
  ++Count;
  eng::Log::Info("Count" + std::to_string(Count), this);
  const int w = eng::Screen::width(), h = eng::Screen::height();
  const eng::Rect strip = PhotoRect(w, h);
  auto texture = std::make_shared<eng::Texture2D>(static_cast<int>(strip.width), h, eng::TextureFormat::RGB24);
  tex[index] = texture;
  co_await eng::WaitForEndOfFrame{};
  texture->ReadPixels(strip, 0, 0);
  texture->Apply();
  Photosarray[index] = texture->EncodeToPNG();
}
