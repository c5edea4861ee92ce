/*
 * Reduces pinches and wheel steps to one signed pixel distance and applies it in Zoom to the
 * orthographic size or the field of view, whichever the camera uses.
 */
#include "game/classic/editor/PinchZoom.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/input/input.h"
#include "game/classic/editor/Editortarget.h"
#include "game/classic/editor/SwipeControlXY.h"

ENG_CLASS(PinchZoom, eng::MonoBehaviour)
ENG_FIELD(perspectiveZoomSpeed)
ENG_FIELD(orthoZoomSpeed)
ENG_FIELD(_camera)
ENG_END()

void PinchZoom::Update() {
  if (Editortarget::ispaused) return;
  if (!_camera) {
    if (!warnedNoCamera_) eng::Log::Error("PinchZoom has no camera to zoom", this);
    warnedNoCamera_ = true;
    return;
  }
  // Fingers only: a key binding's touch (id 10 on) is not part of a pinch.
  const eng::Touch* fingers[2] = {nullptr, nullptr};
  int count = 0;
  for (const eng::Touch& t : eng::Input::touches()) {
    if (t.fingerId < 0 || t.fingerId >= SwipeControlXY::kFingerIds) continue;
    if (count < 2) fingers[count] = &t;
    // Counting goes on past two, so a third finger stops the pinch instead of being ignored.
    ++count;
  }
  if (count == 2) {
    const eng::Touch& t0 = *fingers[0];
    const eng::Touch& t1 = *fingers[1];
    // Each finger's position minus its delta is where it was before: a gap going from 100 to 120
    // pixels gives -20, which narrows the view.
    const float previous = ((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition)).magnitude();
    const float current = (t0.position - t1.position).magnitude();
    Zoom(previous - current);
  }
  const float wheel = eng::Input::mouseScrollDelta().y;
  if (wheel != 0) Zoom(-wheel * kWheelStepPixels);
}

void PinchZoom::Zoom(float d) {
  eng::Camera& cam = *_camera;
  if (cam.orthographic) {
    // The floor keeps the size positive. At speed 0.5 one wheel step of 1 takes a size of 12 to 7.
    const float size = std::max(cam.orthographicSize + d * orthoZoomSpeed, 0.1f);
    // A NaN passes through std::max, so it is caught here and the old size stays.
    if (std::isfinite(size)) cam.orthographicSize = size;
  } else {
    const float fov = eng::Mathf::Clamp(cam.fieldOfView + d * perspectiveZoomSpeed, 45.0f, 90.0f);
    if (std::isfinite(fov)) cam.fieldOfView = fov;
  }
}
