/*
 * A press puts the object at the pointer and sets isBeingDrag; Update then repositions it every
 * frame until the release clears the flag. The object's own z is written back each time, so only x
 * and y change.
 */
#include "game/classic/editor/myDrag.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

ENG_CLASS(myDrag, eng::MonoBehaviour)
ENG_END()

namespace {

// The caller owns the warned flag, so each component logs a missing camera once, while the camera
// is still looked up on every call.
eng::Camera* MainCamera(bool& warned, const eng::Object* context) {
  eng::Camera* cam = eng::Camera::main();
  if (!cam && !warned) eng::Log::Error("myDrag: no camera tagged MainCamera, the object stays", context);
  if (!cam) warned = true;
  return cam;
}

}  // namespace

void myDrag::Start() { mPos = transform()->position(); }

void myDrag::OnMouseDown() {
  eng::Log::Info("adda", this);
  // Set before the camera check, so a press made without a camera starts following as soon as one
  // exists.
  isBeingDrag = true;
  eng::Camera* cam = MainCamera(warnedNoCamera_, this);
  if (!cam) return;
  const eng::Vector2 p = eng::Input::mousePosition();
  mPos = cam->ScreenToWorldPoint(eng::Vector3(p.x, p.y, 0));
  transform()->SetPosition(eng::Vector3(mPos.x, mPos.y, transform()->position().z));
}

void myDrag::OnMouseUp() { isBeingDrag = false; }

void myDrag::Update() {
  if (!isBeingDrag) return;
  eng::Camera* cam = MainCamera(warnedNoCamera_, this);
  if (!cam) return;
  const float z = transform()->position().z;
  // The conversion needs the distance from the camera: an object at z 0 and a camera at z -10 give
  // a depth of 10.
  const float depth = z - cam->transform()->position().z;
  const eng::Vector2 p = eng::Input::mousePosition();
  const eng::Vector3 w = cam->ScreenToWorldPoint(eng::Vector3(p.x, p.y, depth));
  transform()->SetPosition(eng::Vector3(w.x, w.y, z));
}
