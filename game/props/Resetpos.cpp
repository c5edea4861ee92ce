/*
 * Stores the pose in Start and writes it back on each entry into a trigger whose object is named
 * exactly "Reset".
 */
#include "game/props/Resetpos.h"

#include "engine/physics3d/collider.h"

ENG_CLASS(Resetpos, eng::MonoBehaviour)
ENG_END()

void Resetpos::Start() {
  Startpos = transform()->position();
  Startrot = transform()->rotation();
}

void Resetpos::OnTriggerEnter(eng::Collider* other) {
  if (!other || other->gameObject()->name != "Reset") return;
  transform()->SetPosition(Startpos);
  transform()->SetRotation(Startrot);
}
