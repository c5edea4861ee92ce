#pragma once
// A track piece that tilts while a rear wheel ("Rearwheel"-tagged 3D body) is on it and snaps
// back to its start rotation 10 seconds after each time the wheel leaves it.
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/quaternion.h"

class Rotatethistrack : public eng::MonoBehaviour {
  ENG_COMPONENT(Rotatethistrack)
 public:
  std::string axisname;
  float rotationvalue = 0;
  float tweentime = 0;
  eng::Quaternion startrot;

  void Start() override;
  void OnCollisionEnter(const eng::Collision& col) override;
  void OnCollisionExit(const eng::Collision& col) override;
  eng::Coroutine waitforreset();
};
