#pragma once
// The horizontal swipe rule of the swipe detectors: a swipe mostly sideways (its normalised y
// strictly between −0.5 and 0.5) moves the target one step left or right of a reference x.
#include "engine/core/vector.h"

namespace swipe {

// `direction` becomes the normalised swipe; `val` the new target x, or unchanged for a swipe that
// is mostly vertical or of zero length.
inline void Apply(const eng::Vector2& swipe, float referenceX, float change, eng::Vector2& direction, float& val) {
  direction = swipe.normalized();
  const bool sideways = direction.y > -0.5f && direction.y < 0.5f;
  if (direction.x < 0 && sideways) val = referenceX - change;
  if (direction.x > 0 && sideways) val = referenceX + change;
}

}  // namespace swipe
