#pragma once
// Watches the piece being moved: every frame it casts short rays from the piece's end markers and
// logs the names of neighbouring pieces tagged "oponents" that they meet. It moves nothing.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/geometry.h"
#include "engine/physics3d/physics3d_types.h"

class snapper : public eng::MonoBehaviour {
  ENG_COMPONENT(snapper)
 public:
  // The piece pressed last; set by Drag2, never cleared (reads null once that piece is gone).
  static inline eng::Handle<eng::GameObject> iammoving;

  eng::Handle<eng::GameObject> ch1, ch2;  // left and right end markers
  int snapGap = 10;
  eng::RaycastHit rayHit;
  eng::Ray myrayLeft, myrayRight, myrayTop, myrayDown;

  void Update() override;

 private:
  bool warnedNoMarkers_ = false;
};
