#pragma once
// A track filler struck in 3D: every 3D collision entry slides `objectToMove` along `axisToMove`
// (world) to `refObject`'s coordinate in `timeTravel` seconds (the tweens' default ease).
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class TrackFill2 : public eng::MonoBehaviour {
  ENG_COMPONENT(TrackFill2)
 public:
  std::string axisToMove;
  eng::Handle<eng::GameObject> objectToMove;
  eng::Handle<eng::GameObject> refObject;
  float timeTravel = 1;

  void OnCollisionEnter(const eng::Collision& col) override;
};
