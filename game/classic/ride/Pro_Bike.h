#pragma once
// The wheel-collider bike of the bike-testing scene: its wheels, engine speed, gearbox and speed
// as the engine sound reads them. The driving itself (touch zones, gear shifts, leaning) is the
// bike's update, which these fields serve.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/wheel_collider.h"

class Pro_Bike : public eng::MonoBehaviour {
  ENG_COMPONENT(Pro_Bike)
 public:
  eng::Handle<eng::WheelCollider> coll_frontWheel, coll_rearWheel;
  float frontBrakePower = 0;  // front brake torque at which the front wheel skids
  float MaxEngineRPM = 0, EngineRedline = 0, MinEngineRPM = 0;
  float EngineRPM = 0;
  std::vector<float> GearRatio;
  int CurrentGear = 0;
  float bikeSpeed = 0;  // km/h to one decimal
};
