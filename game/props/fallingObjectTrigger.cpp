/*
 * Passes a wheel contact through a short delay to fun, which drops the children of the group in
 * one pass. fun is public, and calling it directly skips the delay.
 */
#include "game/props/fallingObjectTrigger.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics3d/physics3d_types.h"
#include "engine/physics3d/rigidbody.h"

ENG_CLASS(fallingObjectTrigger, eng::MonoBehaviour)
ENG_FIELD(randomForce)
ENG_FIELD(objtoFall)
ENG_FIELD(forceVals)
ENG_METHOD(delaytoFall)
ENG_METHOD(fun)
ENG_END()

void fallingObjectTrigger::OnCollisionEnter(const eng::Collision& collision) {
  if (!collision.gameObject) return;
  const std::string& name = collision.gameObject->name;
  // Each matching contact starts its own delay, so front and rear wheels together drop the group
  // twice.
  if (name == "front wheel" || name == "rear wheel") StartCoroutine(delaytoFall());
}

eng::Coroutine fallingObjectTrigger::delaytoFall() {
  co_await eng::WaitForSeconds(0.4f);
  fun();
}

void fallingObjectTrigger::fun() {
  eng::GameObject* group = objtoFall.Get();
  if (!group) {
    if (!warned_) eng::Log::Warning("nothing to drop: the falling group is missing", this);
    warned_ = true;
    return;
  }
  for (eng::Transform* child : group->transform()->children()) {
    // A second drop finds the body of the first (an object holds one).
    auto* rb = child->gameObject()->GetOrAddComponent<eng::Rigidbody>();
    if (!rb) continue;
    // Drawn anew per child, so the pieces fall unevenly; the field keeps the last draw.
    randomForce = static_cast<float>(eng::Random::Range(-200, -600));
    rb->AddRelativeTorque(eng::Vector3(0, 10, 0));
    rb->AddForce(eng::Vector3(forceVals.x, randomForce, forceVals.z));
  }
}
