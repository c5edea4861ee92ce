/*
 * Enlarges an on-screen control while a finger holds it. Update ties the control to the finger
 * that pressed it and calls OnMouseDown and OnMouseUp, and PointerHits finds the press with a ray
 * through the cameras. Controls with isJouStick set keep their size.
 */
#include "game/ride/JoyStickTest.h"

#include "engine/core/mathf.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/render/camera.h"

ENG_CLASS(JoyStickTest, eng::MonoBehaviour)
ENG_FIELD(isJouStick)
ENG_FIELD(isLean)
ENG_FIELD(isNone)
ENG_END()

namespace {
constexpr float kPressedScale = 1.5f;
constexpr float kReleasedScale = 1.3f;
}  // namespace

void JoyStickTest::Awake() {
  if (isNone) return;
  // Only controls whose kind matches joystickActivated stay active; isNone exempts a control from
  // this choice.
  gameObject()->SetActive(joystickActivated == isJouStick);
}

bool JoyStickTest::PointerHits(const eng::GameObject* target, eng::Vector2 screenPoint) {
  if (!target) return false;
  const int layerBit = 1 << target->layer();
  for (eng::Camera* cam : eng::Camera::allCameras()) {
    // A camera counts only if it draws the target's layer and the point lies inside its view.
    if (!(cam->cullingMask & layerBit) || !cam->pixelRect().Contains(screenPoint)) continue;
    eng::RaycastHit hit;
    eng::Ray ray = cam->ScreenPointToRay(eng::Vector3(screenPoint.x, screenPoint.y, 0));
    if (!eng::Physics::Raycast(ray, hit, eng::Mathf::Infinity, cam->cullingMask) || !hit.collider) continue;
    // The ray reports its nearest hit, so a collider in front blocks the press. A collider on a
    // child of the target counts too.
    if (hit.collider->transform()->IsChildOf(target->transform())) return true;
  }
  return false;
}

void JoyStickTest::Update() {
  for (const eng::Touch& touch : eng::Input::touches()) {
    // A negative pressingFinger_ means free, so a second finger cannot take over a held control.
    if (touch.phase == eng::TouchPhase::Began && pressingFinger_ < 0 && PointerHits(gameObject(), touch.position)) {
      pressingFinger_ = touch.fingerId;
      OnMouseDown();
    } else if (touch.fingerId == pressingFinger_ &&
               (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled)) {
      pressingFinger_ = -1;
      OnMouseUp();
    }
  }
}

void JoyStickTest::OnMouseDown() {
  if (!isJouStick) transform()->SetLocalScale(eng::Vector3(1, 1, 1) * kPressedScale);
}

void JoyStickTest::OnMouseUp() {
  if (!isJouStick) transform()->SetLocalScale(eng::Vector3(1, 1, 1) * kReleasedScale);
}
