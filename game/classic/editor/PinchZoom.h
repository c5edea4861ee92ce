#pragma once
// Zooms the editor camera with two fingers: spreading them narrows the view, closing them widens
// it. On the desktop each mouse-wheel step away from the user counts as fingers spread by 10 px.
// Idle while the editor is paused.
#include "engine/core/class_registry.h"
#include "engine/render/camera.h"

class PinchZoom : public eng::MonoBehaviour {
  ENG_COMPONENT(PinchZoom)
 public:
  static constexpr float kWheelStepPixels = 10;

  float perspectiveZoomSpeed = 0.5f;
  float orthoZoomSpeed = 0.5f;
  eng::Handle<eng::Camera> _camera;

  void Update() override;

  // One zoom step for a change of finger distance `d` in pixels (positive when the fingers close).
  void Zoom(float d);

 private:
  bool warnedNoCamera_ = false;
};
