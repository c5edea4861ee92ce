#pragma once
// Components whose colour fade and colour tweens drive: renderer materials, 3D text and the
// legacy screen textures and texts. Canvas graphics deliberately do not implement it.
#include "engine/core/color.h"

namespace eng {

class ColorTarget {
 public:
  virtual ~ColorTarget() = default;
  virtual Color GetTargetColor() const = 0;
  virtual void SetTargetColor(const Color& c) = 0;
};

}  // namespace eng
