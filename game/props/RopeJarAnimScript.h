#pragma once
// A rope swing or a shuttle started with the level: swings about `axis` between -80 and 80
// degrees (each way in `time` seconds), or, with `ismoveto`, goes to `movefrom` along `moveaxis`,
// waits there one more `movetime` and then shuttles between `moveto` and `movefrom`.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class RopeJarAnimScript : public eng::MonoBehaviour {
  ENG_COMPONENT(RopeJarAnimScript)
 public:
  float time = 1;
  std::string axis;
  bool ismoveto = false;
  std::string moveaxis;
  float movefrom = 0, moveto = 0;
  float movetime = 0;

  void Start() override;
  void onComp1();
  void onComp2();
  void onComp3();
  void onComp4();

 private:
  void Swing(float angle, const char* next);
  void Move(float to, const char* next);
};
