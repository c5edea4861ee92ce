#include "game/props/Bridge.h"

#include "engine/physics3d/physics3d_types.h"
#include "engine/physics3d/rigidbody.h"

ENG_CLASS(Bridge, eng::MonoBehaviour)
ENG_FIELD(effect)
ENG_FIELD(Blast)
ENG_END()

namespace {
constexpr float kBlastLife = 1.25f;
}

void Bridge::Start() {
  startpos = transform()->position();
  startrot = transform()->rotation();
  if (eng::GameObject* marker = effect.Get()) {
    effectpos = marker->transform()->position();
    marker->SetActive(false);
  }
}

void Bridge::OnCollisionExit(const eng::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("Rearwheel")) return;
  if (Blast)
    if (eng::GameObject* blast = eng::Instantiate(Blast, effectpos, eng::Quaternion::identity()))
      eng::Object::Destroy(blast, kBlastLife);
  StartCoroutine(Collapse());
}

eng::Coroutine Bridge::Collapse() {
  co_await eng::WaitForSeconds(0.1f);
  if (auto* rb = GetComponent<eng::Rigidbody>()) {
    rb->SetUseGravity(true);
    rb->SetIsKinematic(false);
  }
  co_await eng::WaitForSeconds(1.3f);
  co_await eng::WaitForSeconds(5);
  // Kinematic, it has the velocity of its motion: standing rebuilt, none (docs/engine.md).
  if (auto* rb = GetComponent<eng::Rigidbody>()) {
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
  }
  transform()->SetPosition(startpos);
  transform()->SetRotation(startrot);
}
