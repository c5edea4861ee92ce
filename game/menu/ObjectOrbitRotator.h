#pragma once
// Turns the showroom bike about its upright axis while the player drags it. A press has to land
// on the object named "BIKE OBJECT"; after the release the turn coasts out, and a press that
// misses the bike stops it at once.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

class ObjectOrbitRotator : public eng::MonoBehaviour {
  ENG_COMPONENT(ObjectOrbitRotator)
 public:
  eng::Handle<eng::GameObject> CamPoint;  // the object turned
  // The pick ray goes through it; the scene's main camera while unset.
  eng::Handle<eng::Camera> Cam;

  void Update() override;

  // Degrees the pivot turned by in the last frame (for tests and tools).
  float offsetX() const { return xOffset_; }

 private:
  // Whether a ray through the pointer, at most 100 m long, meets "BIKE OBJECT".
  bool PointerOnBike() const;

  bool isPressed_ = false;
  float lastX_ = 0, lastY_ = 0;
  float xOffset_ = 0, yOffset_ = 0;
  bool canRotate_ = false;
};
