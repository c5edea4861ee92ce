#pragma once
// Shows the first stored screen photo as a sprite on the first of its page's images and empties
// the store. With no photo stored yet it logs once and leaves the image as it is.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

class showphotos : public eng::MonoBehaviour {
  ENG_COMPONENT(showphotos)
 public:
  std::shared_ptr<eng::Sprite> Spr1;        // the sprite last shown
  std::shared_ptr<eng::Sprite> Spr2, Spr3;  // not used
  std::array<std::shared_ptr<eng::Texture2D>, 10> Textures;
  std::vector<eng::Handle<eng::Image>> Image_;  // the first shows the photo

  void ShowImage();

 private:
  bool warnedNoPhoto_ = false;
};
