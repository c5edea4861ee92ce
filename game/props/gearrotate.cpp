#include "game/props/gearrotate.h"

#include "engine/core/time.h"
#include "engine/physics3d/physics3d_types.h"

ENG_CLASS(gearrotate, eng::MonoBehaviour)
ENG_FIELD(dirX)
ENG_FIELD(dirY)
ENG_FIELD(dirZ)
ENG_FIELD(speed)
ENG_END()

void gearrotate::Update() {
  // Per frame, not per second; a paused frame is no frame of the game.
  if (eng::Time::timeScale() <= 0) return;
  eng::Transform* t = transform();
  if (dirZ) t->Rotate(eng::Vector3(0, 0, speed));
  if (dirY) t->Rotate(eng::Vector3(0, speed, 0));
  if (dirX) t->Rotate(eng::Vector3(speed, 0, 0));
}

void gearrotate::OnCollisionExit(const eng::Collision& collision) {
  eng::GameObject* other = collision.gameObject;
  if (other && other->CompareTag("Player")) other->transform()->SetParent(nullptr);
}
