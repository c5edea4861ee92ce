/*
 * Breaks a wall into loose bricks by physics. The trigger and the key both start the same
 * coroutine, which waits and then treats the wall's children in one pass without yielding. Starts
 * are not merged, so two of them blast the same bricks twice.
 */
#include "game/props/enablerigids.h"

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"

ENG_CLASS(enablerigids, eng::MonoBehaviour)
ENG_FIELD(blastobj)
ENG_FIELD(blasteffect)
ENG_END()

namespace {
constexpr float kBrickMass = 0.1f;
constexpr float kEffectLife = 1;
}  // namespace

void enablerigids::OnTriggerEnter(eng::Collider* other) {
  if (other && other->gameObject()->CompareTag("Frontwheel")) StartCoroutine(BlastWall());
}

void enablerigids::Update() {
  if (eng::Input::GetKeyDown(eng::KeyCode::Space)) StartCoroutine(BlastWall());
}

eng::Coroutine enablerigids::BlastWall() {
  co_await eng::WaitForSeconds(1);
  // The handle is resolved after the wait, since the wall may be gone by then.
  eng::Transform* wall = blastobj.Get();
  if (!wall) {
    if (!warned_) eng::Log::Warning("nothing to blast: the wall is missing", this);
    warned_ = true;
    co_return;
  }
  for (eng::Transform* brick : wall->children()) {
    if (blasteffect)
      if (eng::GameObject* fx = eng::Instantiate(blasteffect, brick->position(), brick->rotation()))
        eng::Object::Destroy(fx, kEffectLife);
    // A further blast finds the body of the first (an object holds one).
    auto* rb = brick->gameObject()->GetOrAddComponent<eng::Rigidbody>();
    if (!rb) continue;
    rb->SetMass(kBrickMass);
    rb->SetInterpolation(eng::RigidbodyInterpolation::Interpolate);
    if (auto* c = brick->gameObject()->GetComponent<eng::Collider>()) c->SetEnabled(true);
    // The centre is a fixed point, not one derived from the wall.
    rb->AddExplosionForce(50, eng::Vector3(0, 0, -1), 1000, 10000);
  }
}
