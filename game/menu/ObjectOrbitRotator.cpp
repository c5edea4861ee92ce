/*
 * Turns CamPoint by the horizontal pointer movement of each frame, as long as the last press
 * landed on the bike. canRotate_ keeps the result of that press, and isPressed_ separates dragging
 * from coasting.
 */
#include "game/menu/ObjectOrbitRotator.h"

#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"

using eng::Input;

ENG_CLASS(ObjectOrbitRotator, eng::MonoBehaviour)
ENG_FIELD(CamPoint)
ENG_FIELD(Cam)
ENG_END()

namespace {
constexpr float kPickDistance = 100;
constexpr float kDragScale = 0.04f;
constexpr float kCoast = 0.97f;
}  // namespace

bool ObjectOrbitRotator::PointerOnBike() const {
  eng::Camera* cam = Cam.Get();
  if (!cam) cam = eng::Camera::main();
  if (!cam) return false;
  eng::Vector2 p = Input::mousePosition();
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(cam->ScreenPointToRay(eng::Vector3(p.x, p.y, 0)), hit, kPickDistance)) return false;
  return hit.collider && hit.collider->gameObject()->name == "BIKE OBJECT";
}

void ObjectOrbitRotator::Update() {
  bool down = Input::GetMouseButtonDown(0);
  if (!down && Input::touchCount() > 0 && Input::GetTouch(0).phase == eng::TouchPhase::Began) down = true;
  if (down) {
    canRotate_ = PointerOnBike();
    if (!canRotate_) return;
  } else if (!canRotate_) {
    return;
  }

  eng::Vector2 p = Input::mousePosition();
  // Starting from the press position makes the first movement zero, which also ends a turn still
  // coasting.
  if (down) {
    lastX_ = p.x;
    lastY_ = p.y;
    isPressed_ = true;
  }
  if (Input::GetMouseButtonUp(0)) {
    isPressed_ = false;
    xOffset_ *= kCoast;
    yOffset_ *= kCoast;
  } else if (isPressed_) {
    // Dragging 50 pixels to the right in one frame gives 2, a turn of −2 degrees; once released,
    // it shrinks per frame to 1.94, then 1.88.
    xOffset_ = (p.x - lastX_) * kDragScale;
    yOffset_ = (p.y - lastY_) * kDragScale;
    lastX_ = p.x;
    lastY_ = p.y;
  } else {
    xOffset_ *= kCoast;
    yOffset_ *= kCoast;
  }
  if (eng::GameObject* pivot = CamPoint.Get()) pivot->transform()->Rotate(eng::Vector3(0, -xOffset_, 0));
}
