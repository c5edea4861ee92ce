#pragma once
// The bike-testing scene's camera: follows the wheel-collider bike smoothly and drifts toward one
// of two fixed vantage points, chosen by whether the bike is in the air; draws a "Lerp" button.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class camera : public eng::MonoBehaviour {
  ENG_COMPONENT(camera)
 public:
  float smooth = 3;  // follow and turn rate, fraction per second
  eng::Handle<eng::Transform> player;
  eng::Vector3 relCameraPos;
  eng::Vector3 newPos;
  bool camview = false;  // the bike was in the air this step
  eng::Vector3 relcampos{1327, 23, 75};
  eng::Vector3 notInAirPos{1304, 23, 30};

  void Start() override;
  void FixedUpdate() override;
  void OnGUI() override;
  bool ViewingPosCheck(const eng::Vector3& checkPos);

 private:
  bool warnedNoPlayer_ = false;
};
