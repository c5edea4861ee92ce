#pragma once
// A track filler: every 2D trigger or collision entry slides `objectToMove` along `axisToMove`
// (world) to `refObject`'s coordinate in `timeTravel` seconds with a spring ease. A collision
// entry on axis "z" first renames the piece "aad".
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class TrackFill : public eng::MonoBehaviour {
  ENG_COMPONENT(TrackFill)
 public:
  std::string axisToMove;
  eng::Handle<eng::GameObject> objectToMove;
  eng::Handle<eng::GameObject> refObject;
  float timeTravel = 1;

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnCollisionEnter2D(const eng::Collision2D& col) override;

 private:
  void Fill(bool collision);
};
