/*
 * Contacts open a timed window by setting canRotate, and Update homes the parent toward the goal
 * while that flag is set. The method rotate ignores the flag and moves the component's own object
 * instead.
 */
#include "game/props/circleComponent1.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/props/Homing.h"
#include "game/props/PropContacts.h"

ENG_CLASS(circleComponent1, eng::MonoBehaviour)
ENG_FIELD(duration)
ENG_FIELD(delay)
ENG_FIELD(targetObj)
ENG_FIELD(speed)
ENG_FIELD(canRotate)
ENG_METHOD(delaytoRotate)
ENG_METHOD(rotate)
ENG_END()

void circleComponent1::OnCollisionEnter(const eng::Collision&) { StartCoroutine(delaytoRotate()); }

void circleComponent1::OnTriggerEnter2D(eng::Collider2D*) { StartCoroutine(delaytoRotate()); }

eng::Coroutine circleComponent1::delaytoRotate() {
  co_await eng::WaitForSeconds(delay);
  canRotate = true;
  // With a delay of 2 the flag goes on 2 seconds after the contact and off at 7. Each contact runs
  // its own coroutine on the one shared flag.
  co_await eng::WaitForSeconds(delay + 3);
  canRotate = false;
}

void circleComponent1::Update() {
  if (!canRotate || !targetObj) return;
  eng::Transform* goal = props::HasTag(gameObject(), "moveObj") ? targetObj.Get() : targetObj->parent();
  eng::Transform* mover = transform()->parent();
  if (!goal || !mover) {
    if (!warned_)
      eng::Log::Warning(!mover ? "circleComponent1: no parent to move" : "circleComponent1: the target has no parent",
                        this);
    warned_ = true;
    return;
  }
  // Here duration acts as a rate: 1 over a frame of 0.02 seconds passes the fraction 0.02.
  props::HomeToward(mover, goal, duration * eng::Time::deltaTime());
}

void circleComponent1::rotate() {
  if (targetObj) props::HomeToward(transform(), targetObj.Get(), eng::Time::deltaTime() * speed);
}
