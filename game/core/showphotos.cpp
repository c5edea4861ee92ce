#include "game/core/showphotos.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "game/core/capture.h"

ENG_CLASS(showphotos, eng::MonoBehaviour)
ENG_FIELD(Spr1)
ENG_FIELD(Spr2)
ENG_FIELD(Spr3)
ENG_FIELD(Image_)
ENG_METHOD(ShowImage)
ENG_END()

void showphotos::ShowImage() {
  const auto& photo = capture::Photosarray[0];
  // No photo yet, or one still waiting for the end of its frame: nothing to show.
  if (photo.empty()) {
    if (!warnedNoPhoto_) eng::Log::Warning("showphotos: no photo stored yet; nothing shown", this);
    warnedNoPhoto_ = true;
    return;
  }
  const int w = eng::Screen::width(), h = eng::Screen::height();
  auto texture = std::make_shared<eng::Texture2D>(w, h);
  if (!texture->LoadImage(photo)) {
    eng::Log::Warning("showphotos: the stored photo cannot be read; nothing shown", this);
    return;
  }
  Textures[0] = texture;
  // The lower-left quarter of the screen's size, never past the photo (the window may have grown
  // since the photo was taken).
  const float sw = static_cast<float>(std::min(w / 2, texture->width()));
  const float sh = static_cast<float>(std::min(h / 2, texture->height()));
  Spr1 = eng::Sprite::Create(texture, eng::Rect(0, 0, sw, sh), eng::Vector2(0, 0));
  if (!Image_.empty())
    if (eng::Image* image = Image_[0].Get()) image->overrideSprite = Spr1;
  if (capture* c = capture::Mee.Get())
    c->Resetcapture();
  else
    capture::ResetStore();
}
