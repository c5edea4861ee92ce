#include "game/ride/Collisioncheck.h"

#include "engine/core/log.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "game/ride/RBike.h"

ENG_CLASS(Collisioncheck, eng::MonoBehaviour)
ENG_END()

void Collisioncheck::OnCollisionExit(const eng::Collision& collision) { ContactEnded(collision.gameObject); }

void Collisioncheck::OnTriggerExit(eng::Collider* other) {
  if (!other) return;
  eng::Rigidbody* body = other->attachedRigidbody();
  ContactEnded(body ? body->gameObject() : other->gameObject());
}

void Collisioncheck::ContactEnded(eng::GameObject* other) {
  // An exit caused by the other side's destruction may come without its object.
  if (!other) return;
  eng::GameObject* self = gameObject();
  // Contact lines are info lines: their text is built only when an info line goes anywhere.
  if (eng::Log::Enabled(eng::LogLevel::Info))
    eng::Log::Info(" hit with " + other->tag + " " + other->name + " myName" + self->name + " " + self->tag);
  if (other->CompareTag("Opponent") || self->CompareTag("Opponent") || self->name == "OpponentBike" ||
      other->layer() == 22)
    return;
  if (eng::Log::Enabled(eng::LogLevel::Info)) eng::Log::Info("-----# " + other->name);
  if (other->CompareTag("Bridge")) {
    if (auto* rb = other->GetComponent<eng::Rigidbody>()) {
      rb->SetUseGravity(true);
      rb->SetIsKinematic(false);
    }
  }
  if (other->name == "RightLeg001") {
    eng::Log::Error("f3");
    if (RBike* bike = RBike::obj.Get()) {
      bike->ConvertAnimToPhyChar();
      bike->ConvertBodyTo3D();
    }
  }
}
