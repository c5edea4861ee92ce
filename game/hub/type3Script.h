#pragma once
// The more-games icon's attention loop: the icon pulses between 0.7 and 1 each second and two
// sparks trace a rectangle around it in opposite directions, a lap taking three times
// `sparkMoveSpeed`. Each step schedules the next by a named delayed call on itself.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class type3Script : public eng::MonoBehaviour {
  ENG_COMPONENT(type3Script)
 public:
  eng::Handle<eng::GameObject> type3Spark1, type3Spark2;
  eng::Handle<eng::GameObject> MGIcon;
  float sparkMoveSpeed = 1;  // seconds of a horizontal move; a vertical one takes half
  float posX = 0, posY = 0;  // set on the first frame: world x, and world y − 0.9

  void Start() override;
  void scaleOut();
  void scaleIn();
  void moveTo1();
  void moveTo2();
  void moveTo3();
  void moveTo4();

 private:
  void Move(eng::GameObject* target, const char* axis, float value, float time);
  void Scale(float value);
};
