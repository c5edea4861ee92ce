#pragma once
// A triggered prop that slides along one local axis: "Startnow" tweens its local coordinate on
// `Axisname` to `Valuetomove`.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Simplemove : public eng::MonoBehaviour {
  ENG_COMPONENT(Simplemove)
 public:
  std::string Axisname = "x";
  float timetofinish = 1;
  float Valuetomove = 0;
  float delayvalue = 0;

  void Startnow();
};
