#include "game/props/Movefwd.h"

#include "engine/core/log.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d_types.h"

ENG_CLASS(Movefwd, eng::MonoBehaviour)
ENG_FIELD(Rigidobj)
ENG_FIELD(Speedmove)
ENG_FIELD(Maxspeed)
ENG_FIELD(Isstart)
ENG_METHOD(Startnow)
ENG_END()

void Movefwd::Start() {
  if (auto* rb = GetComponent<eng::Rigidbody2D>()) Rigidobj = rb;
}

void Movefwd::Startnow() { Isstart = true; }

void Movefwd::OnCollisionStay2D(const eng::Collision2D& collision) {
  if (!Isstart) return;
  const eng::GameObject* other = collision.collider ? collision.collider->gameObject() : collision.gameObject;
  if (!other || other->name != "Constant (4)") return;
  eng::Rigidbody2D* rb = Rigidobj.Get();
  if (!rb) {
    if (!warned_) eng::Log::Warning("the cart has no 2D rigid body to push", this);
    warned_ = true;
    return;
  }
  if (rb->velocity().magnitude() >= Maxspeed) return;
  eng::Vector3 right = transform()->right() * rb->mass() * Speedmove;
  rb->AddForce(eng::Vector2(right.x, right.y));
}
