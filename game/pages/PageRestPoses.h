#pragma once
// The rest poses of a page's animated elements. The level pages animate their elements in with
// "from" tweens that end where the element is when the tween starts; a page shown again while its
// elements are still moving would so end displaced. A page therefore puts each element back to
// its rest pose (local position and local scale, taken the first time the page animates it) and
// stops the element's running tweens before it starts the entry tween. A canvas element is laid
// out first, so that its world position is its place on the screen.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/vector.h"

class PageRestPoses {
 public:
  // Stops the element's tweens and puts it at its rest pose; the first call for an element takes
  // its pose as the rest pose. Null elements are ignored.
  void Restore(eng::GameObject* element);
  // Whether the element has a rest pose yet.
  bool Has(const eng::GameObject* element) const;

 private:
  struct Pose {
    eng::Handle<eng::GameObject> element;
    eng::Vector3 localPosition;
    eng::Vector3 localScale;
  };
  std::vector<Pose> poses_;
};
