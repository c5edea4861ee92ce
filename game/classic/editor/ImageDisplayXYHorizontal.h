#pragma once
// The horizontal piece palette: 30 image slots made at creation, scrolled on x.
#include "game/classic/editor/ImageDisplayXY.h"

class ImageDisplayXYHorizontal : public ImageDisplayXY {
  ENG_COMPONENT(ImageDisplayXYHorizontal)
 public:
  ImageDisplayXYHorizontal() { totalTextures = 30; }

 protected:
  bool vertical() const override { return false; }
};
