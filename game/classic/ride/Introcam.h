#pragma once
// The classic level's intro: a camera flies along waypoints before the ride, with a skip
// texture, then hands over to the main camera, shows the controls and starts the clock.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "game/core/ClassicLevelSession.h"

class Introcam : public eng::MonoBehaviour {
  ENG_COMPONENT(Introcam)
 public:
  std::vector<eng::Handle<eng::Transform>> waypoints;
  float waypointRadius = 1;  // distance at which a waypoint counts as reached
  bool loop = false;         // after the last waypoint go on to the first
  float speed = 2;           // metres per second
  eng::Handle<eng::Transform> transform_;
  int targetwaypoint = 0;

  // The intro is skipped or over.
  static inline bool& isskiped = ClassicLevelSession::isskiped;
  static inline bool nowstart = false;  // the ride (and the clock) has started

  void Awake() override;
  void Start() override;
  void Update() override;
  void Createplayer();

 private:
  void HandOver();
};
