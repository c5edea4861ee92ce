#include "game/props/Bounceobj.h"

#include "game/props/Checktriggeraction.h"
#include "game/ride/RBike.h"

ENG_CLASS(Bounceobj, eng::MonoBehaviour)
ENG_FIELD(Myrigidbody)
ENG_FIELD(Initpos)
ENG_FIELD(Triggerobj)
ENG_METHOD(Startnow)
ENG_METHOD(Resetpos)
ENG_END()

void Bounceobj::Start() {
  if (auto* rb = GetComponent<eng::Rigidbody2D>()) {
    Myrigidbody = rb;
    rb->SetIsKinematic(true);
  }
  if (eng::Transform* parent = transform()->parent())
    if (auto* zone = parent->GetComponentInChildren<Checktriggeraction>()) Triggerobj = zone->gameObject();
  Initpos = transform()->position();
}

void Bounceobj::Startnow() {
  // Hosted by the pad: the launch ends with it if the pad goes away.
  if (RBike* bike = RBike::obj.Get()) StartCoroutine(bike->Addangularforce());
  Invoke("Resetpos", 1);
}

void Bounceobj::Resetpos() {
  transform()->SetPosition(Initpos);
  if (eng::GameObject* zone = Triggerobj.Get()) zone->SendMessageUpwards("Reset");
}
