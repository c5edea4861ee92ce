/*
 * Waits out the delay in a coroutine, then starts a looping scale punch on the button.
 */
#include "game/core/ButtonHighLightScript.h"

#include "engine/tween/tween.h"

ENG_CLASS(ButtonHighLightScript, eng::MonoBehaviour)
ENG_FIELD(changeAmount)
ENG_FIELD(totalTime)
ENG_FIELD(delayTime)
ENG_FIELD(isLocal)
ENG_END()

void ButtonHighLightScript::OnEnable() { Restart(); }

void ButtonHighLightScript::Start() { Restart(); }

void ButtonHighLightScript::Restart() {
  // OnEnable and Start can both get here when the button first appears; stopping the earlier wait
  // leaves just one running.
  StopCoroutine(wait_);
  wait_ = StartCoroutine(Highlight());
}

eng::Coroutine ButtonHighLightScript::Highlight() {
  co_await eng::WaitForSeconds(delayTime);
  // A button caught away from scale 1, as in mid-punch, gets no second loop.
  if (transform()->localScale() == eng::Vector3(1, 1, 1))
    eng::Tween::PunchScale(gameObject(), eng::Args{{"amount", eng::Vector3(1, 1, 1) * changeAmount},
                                                   {"time", 2 * totalTime},
                                                   {"islocal", true},
                                                   {"looptype", "loop"}});
}
