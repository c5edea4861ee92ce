#pragma once
// Bobs its object back and forth along one local axis for ever: from where it starts to `Value`
// on that axis and back, `Timetofinish` seconds each way with the sine ease.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Ping : public eng::MonoBehaviour {
  ENG_COMPONENT(Ping)
 public:
  std::string Axisname = "y";  // "x", "y" or "z"
  float Value = 1;             // the far end, local coordinate
  float Timetofinish = 1;      // seconds one way

  void Start() override;
};
