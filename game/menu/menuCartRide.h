#pragma once
// Moves the two road pieces of the menu backdrop along z, one unit per frame: road 1 comes
// forward until z 447.2114 and starts again at 0; road 2 runs the same stretch and starts again
// beside road 1.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class menuCartRide : public eng::MonoBehaviour {
  ENG_COMPONENT(menuCartRide)
 public:
  eng::Handle<eng::GameObject> mainRoad1, mainRoad2;
  static inline int showedtimes = 0;  // not read

  void Update() override;
};
