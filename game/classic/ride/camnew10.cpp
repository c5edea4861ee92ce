/*
 * Picks a rigid body with the left mouse button and moves it under the pointer while "Drag Button"
 * is held. Update stores the body and its camera distance, and Drag reuses both. The pick survives
 * button release and missed clicks until another body is picked.
 */
#include "game/classic/ride/camnew10.h"

#include "engine/input/input.h"
#include "engine/physics3d/physics.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/camera.h"

ENG_CLASS(camnew10, eng::MonoBehaviour)
ENG_FIELD(KeepXDistance)
ENG_FIELD(KeepYDistance)
ENG_FIELD(KeepZDistance)
ENG_FIELD(NeedMouseOver)
ENG_END()

namespace {
// Takes the first collider within 100 units, so anything in front blocks the pick, and refuses
// kinematic bodies and colliders without a body.
bool DraggableHit(const eng::Ray& ray, eng::RaycastHit& hit) {
  return eng::Physics::Raycast(ray, hit, 100) && hit.rigidbody && !hit.rigidbody->isKinematic();
}
eng::Vector3 Pointer() {
  const eng::Vector2 m = eng::Input::mousePosition();
  return eng::Vector3(m.x, m.y, 0);
}
}  // namespace

eng::Camera* camnew10::FindCamera() const { return eng::Camera::main(); }

void camnew10::Start() { mainCamera = eng::Handle<eng::Camera>(eng::Camera::main()); }

void camnew10::Update() {
  eng::Camera* cam = mainCamera.Get();
  if (!cam) return;
  ray = cam->ScreenPointToRay(Pointer());
  if (eng::Input::GetMouseButtonDown(0)) {
    if (!DraggableHit(ray, hit)) return;
    selectedObject = eng::Handle<eng::GameObject>(hit.rigidbody->gameObject());
    fixedDist = eng::Vector3::Distance(cam->transform()->position(), hit.transform->position());
  }
  // With nothing picked there is nothing to drag: the ray under the pointer is only cast for a
  // picked body.
  if (!NeedMouseOver || !selectedObject) return;
  if (DraggableHit(ray, hit) && hit.rigidbody->gameObject() == selectedObject.Get() &&
      eng::Input::GetButton("Drag Button"))
    Drag();
}

void camnew10::Drag() {
  eng::Camera* cam = eng::Camera::main();
  eng::GameObject* picked = selectedObject.Get();
  if (!cam || !picked) return;
  // Keeps the distance measured at the pick, so the body slides around the camera instead of
  // toward it. A Keep flag set to true lets that axis follow the pointer; false leaves it
  // unchanged.
  const eng::Vector3 at = cam->ScreenPointToRay(Pointer()).GetPoint(fixedDist);
  eng::Transform* t = picked->transform();
  eng::Vector3 p = t->position();
  if (KeepXDistance) p.x = at.x;
  if (KeepYDistance) p.y = at.y;
  if (KeepZDistance) p.z = at.z;
  t->SetPosition(p);
}
