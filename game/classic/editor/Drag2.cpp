/*
 * Turns vertical pointer motion into physics moves. The press takes a reference position, then
 * each physics step moves the body by the pointer's change since the step before and takes a new
 * reference, until a release clears canMove.
 */
#include "game/classic/editor/Drag2.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics3d/rigidbody.h"
#include "game/classic/editor/snapper.h"

ENG_CLASS(Drag2, eng::MonoBehaviour)
ENG_FIELD(cam)
ENG_END()

void Drag2::Start() {
  myTransform = eng::Handle<eng::Transform>(transform());
  body_ = eng::Handle<eng::Rigidbody>(GetComponent<eng::Rigidbody>());
  // Checked once here: the drag itself moves the body every physics step.
  if (!body_) eng::Log::Error("Drag2 piece has no rigid body: it cannot be dragged", this);
  if (!cam) cam = eng::Handle<eng::Camera>(eng::Camera::main());
  if (!cam) eng::Log::Error("Can't find camera tagged MainCamera", this);
}

void Drag2::OnMouseDown() {
  snapper::iammoving = eng::Handle<eng::GameObject>(gameObject());
  canMove = true;
  const eng::Vector2 pointer = eng::Input::mousePosition();
  // A fresh reference for each press, so the first step does not jump by the distance from an
  // earlier drag.
  offset1 = eng::Vector3(pointer.x, pointer.y, transform()->position().z);
}

void Drag2::OnMouseUp() { canMove = false; }

void Drag2::FixedUpdate() {
  if (!canMove) return;
  const eng::Vector3 p(transform()->position().x, eng::Input::mousePosition().y, 0);
  // In pixels since the last step: 25 pixels up moves the body 25 * 0.04 = 1 unit.
  const float dy = p.y - offset1.y;
  if (body_) body_->MovePosition(body_->position() + eng::Vector3(0, dy * kUnitsPerPixel, 0));
  offset1 = p;
  for (const eng::Touch& touch : eng::Input::touches())
    if (touch.phase == eng::TouchPhase::Ended) canMove = false;
}
