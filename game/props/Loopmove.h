#pragma once
// A waypoint lift: every frame it moves toward its current waypoint at `speed` and, once within
// `waypointRadius`, takes the next one; after the last it starts again with `loop`, else it
// switches itself off. Objects tagged "Player" that touch it ride along as its children.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Loopmove : public eng::MonoBehaviour {
  ENG_COMPONENT(Loopmove)
 public:
  std::vector<eng::Handle<eng::Transform>> waypoints;
  float waypointRadius = 1;
  bool loop = false;
  float speed = 2;
  int targetwaypoint = 0;
  eng::Handle<eng::Transform> _transform;

  void Start() override;
  void Update() override;
  void OnCollisionStay(const eng::Collision& collision) override;
  void OnCollisionExit(const eng::Collision& collision) override;

 private:
  bool warned_ = false;
};
