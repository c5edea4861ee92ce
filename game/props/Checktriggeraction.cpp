#include "game/props/Checktriggeraction.h"

#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/render/renderer.h"

ENG_CLASS(Checktriggeraction, eng::MonoBehaviour)
ENG_FIELD(Isaction)
ENG_FIELD(Refobj)
ENG_METHOD(Reset)
ENG_END()

void Checktriggeraction::Start() {
  if (eng::Renderer* r = GetComponent<eng::Renderer>()) r->SetEnabled(false);
}

void Checktriggeraction::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other || other->gameObject()->name != "coll_front_wheel" || Isaction) return;
  Fire();
}

void Checktriggeraction::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::RightControl) && !Isaction) Fire();
}

void Checktriggeraction::Fire() {
  Isaction = true;
  if (eng::GameObject* target = Refobj.Get()) target->SendMessageUpwards("Startnow");
}

void Checktriggeraction::Reset() { Isaction = false; }
