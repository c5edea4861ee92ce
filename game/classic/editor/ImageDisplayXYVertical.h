#pragma once
// The vertical piece palette: the scene's image array (20 slots, the first 10 filled at
// creation), scrolled on y.
#include "game/classic/editor/ImageDisplayXY.h"

class ImageDisplayXYVertical : public ImageDisplayXY {
  ENG_COMPONENT(ImageDisplayXYVertical)
 public:
  ImageDisplayXYVertical() {
    totalTextures = 10;
    img.resize(20);
  }

 protected:
  bool vertical() const override { return true; }
};
