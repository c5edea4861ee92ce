#pragma once
// A tweened spinner or swinger: with `Isrotate` an endless spin of `Value` turns every
// `Timetofinish` seconds about the local axis `Axisname`; otherwise a swing to `Value` degrees and
// to -`Value`, each started `Timetofinish` + 0.25 seconds after the other.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class Rotateobj : public eng::MonoBehaviour {
  ENG_COMPONENT(Rotateobj)
 public:
  bool Isrotate = false;
  float Timetofinish = 0;
  float Value = 0;
  std::string Axisname = "Z";

  void Start() override;
  void Rotate1();
  void Rotate2();
};
