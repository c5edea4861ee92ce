#pragma once
// A set of track pieces (the children of `parent`) that tilt together while a rear wheel is on
// the component's object and return 10 seconds after each exit, all of them to the start
// rotation of the last child.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"

class Rotatetrack : public eng::MonoBehaviour {
  ENG_COMPONENT(Rotatetrack)
 public:
  eng::Handle<eng::Transform> parent;
  std::string axisname;
  float rotationvalue = 0;
  float tweentime = 0;
  eng::Quaternion startrot;

  void Start() override;
  void OnCollisionEnter(const eng::Collision& col) override;
  void OnCollisionExit(const eng::Collision& col) override;
  eng::Coroutine waitforreset();
};
