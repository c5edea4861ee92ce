/*
 * Separates two reactions to a collision: the pop, guarded by colOnce, and the blast, which
 * repeats. The collision and trigger handlers share Blast, so the push goes to bikeBody whatever
 * object made the contact.
 */
#include "game/props/springPush.h"

#include "engine/core/log.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics3d_types.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/tween/tween.h"

ENG_CLASS(springPush, eng::MonoBehaviour)
ENG_FIELD(colOnce)
ENG_FIELD(bikeBody)
ENG_FIELD(force)
ENG_FIELD(Delay)
ENG_FIELD(totalTime)
ENG_END()

void springPush::Blast(float strength, const eng::Vector3& centre, float radius) {
  // Without a target or a rigid body on it, the blast is silently skipped.
  eng::GameObject* target = bikeBody.Get();
  if (auto* rb = target ? target->GetComponent<eng::Rigidbody>() : nullptr)
    rb->AddExplosionForce(strength, centre, radius);
}

void springPush::OnCollisionEnter(const eng::Collision& collision) {
  if (colOnce) {
    // The goal is an absolute height taken at contact: from y 2 the tween ends at 12.
    eng::Tween::MoveTo(
        gameObject(),
        eng::Args{
            {"y", transform()->position().y + 10}, {"time", totalTime}, {"delay", Delay}, {"easetype", "spring"}});
    colOnce = false;
  }
  eng::Log::Info("collision with Bouncer");
  if (collision.gameObject) Blast(force, collision.gameObject->transform()->position(), 20);
}

void springPush::OnTriggerEnter(eng::Collider* other) {
  if (!other) return;
  eng::Log::Info(other->gameObject()->name);
  eng::Log::Info("collision with Bouncer");
  Blast(5, other->transform()->position(), 5);
}
