#include "game/props/AngleRotateTrigger.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/props/Homing.h"
#include "game/props/PropContacts.h"

ENG_CLASS(AngleRotateTrigger, eng::MonoBehaviour)
ENG_FIELD(duration)
ENG_FIELD(delay)
ENG_FIELD(objectToMove)
ENG_FIELD(targetObj)
ENG_FIELD(canRotate)
ENG_METHOD(delaytoRotate)
ENG_END()

void AngleRotateTrigger::OnCollisionEnter(const eng::Collision& col) {
  const eng::GameObject* other = props::Other(col);
  eng::Log::Info("col.gameObject.name" + (other ? other->name : std::string()), this);
  StartCoroutine(delaytoRotate());
}

void AngleRotateTrigger::OnTriggerEnter2D(eng::Collider2D*) { StartCoroutine(delaytoRotate()); }

void AngleRotateTrigger::OnCollisionEnter2D(const eng::Collision2D&) { StartCoroutine(delaytoRotate()); }

eng::Coroutine AngleRotateTrigger::delaytoRotate() {
  co_await eng::WaitForSeconds(delay);
  canRotate = true;
}

void AngleRotateTrigger::Update() {
  if (!canRotate || !objectToMove || !targetObj) return;
  props::HomeToward(objectToMove->transform(), targetObj.Get(), duration * eng::Time::deltaTime());
}
