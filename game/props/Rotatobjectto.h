#pragma once
// A triggered prop that turns to a local angle about one axis and, with `MoveX`, also slides to a
// world x at once.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Rotatobjectto : public eng::MonoBehaviour {
  ENG_COMPONENT(Rotatobjectto)
 public:
  float Timetofinish = 3;
  float delayvalue = 0;
  float Xamout = 0;
  float Anglevalue = 0;
  std::string Axisname = "z";
  bool MoveX = false;

  void Startnow();
};
