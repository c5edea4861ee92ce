#pragma once
// A filler of several pieces: every 2D trigger entry slides piece i of `objectToMove` along
// `axisToMove` (world) to the coordinate of reference i of `refObject`, each 0.2 seconds after
// the one before. A piece without its reference is left where it is (logged once).
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class TrackFill3 : public eng::MonoBehaviour {
  ENG_COMPONENT(TrackFill3)
 public:
  std::string axisToMove;
  std::vector<eng::Handle<eng::GameObject>> objectToMove;
  std::vector<eng::Handle<eng::GameObject>> refObject;
  float timeTravel = 1;

  void OnTriggerEnter2D(eng::Collider2D* other) override;

 private:
  bool warned_ = false;
};
