/*
 * Drops the block's parent rather than the block itself: a wheel contact starts a coroutine, which
 * waits, finds or adds the parent's body and applies one torque and one force. Contacts are not
 * merged, so both wheels touching give two pushes.
 */
#include "game/props/fallingCube.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d_types.h"
#include "engine/physics3d/rigidbody.h"

ENG_CLASS(fallingCube, eng::MonoBehaviour)
ENG_FIELD(randomForce)
ENG_FIELD(forceVals)
ENG_FIELD(secsToWait)
ENG_METHOD(delaytoFall)
ENG_END()

void fallingCube::OnCollisionEnter2D(const eng::Collision2D& collision) {
  const eng::Collider2D* other = collision.collider;
  if (!other) return;
  const std::string& name = other->gameObject()->name;
  if (name == "coll_front_wheel" || name == "coll_rear_wheel") StartCoroutine(delaytoFall());
}

eng::Coroutine fallingCube::delaytoFall() {
  co_await eng::WaitForSeconds(secsToWait);
  eng::Transform* parent = transform()->parent();
  eng::Rigidbody* rb = nullptr;
  // A body is added to the parent only while the block has none of its own; otherwise rb stays
  // null unless the parent already has one.
  if (parent) {
    // An object holds at most one body: the parent's is taken when it has one.
    if (!GetComponent<eng::Rigidbody>())
      rb = parent->gameObject()->GetOrAddComponent<eng::Rigidbody>();
    else
      rb = parent->gameObject()->GetComponent<eng::Rigidbody>();
  }
  if (!rb) {
    if (!warned_) eng::Log::Warning("the falling block has no parent body to push", this);
    warned_ = true;
    co_return;
  }
  randomForce = static_cast<float>(eng::Random::Range(-200, -600));
  rb->AddRelativeTorque(eng::Vector3(0, 10, 0));
  // The y of forceVals is not used: (5, 9, 0) with a draw of -350 pushes by (5, -350, 0).
  rb->AddForce(eng::Vector3(forceVals.x, randomForce, forceVals.z));
}
