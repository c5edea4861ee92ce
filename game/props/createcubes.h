#pragma once
// A rolling body put back at its start, standing still, a second after the level starts and
// every 5 seconds after that.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class createcubes : public eng::MonoBehaviour {
  ENG_COMPONENT(createcubes)
 public:
  eng::Vector3 startpos;

  void Start() override;
  void create();
};
