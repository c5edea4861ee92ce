/*
 * Resets static state held by two ride classes, so a completion recorded in an earlier run does
 * not carry over into this one.
 */
#include "game/classic/editor/TimerScript.h"

#include "engine/core/scene_manager.h"
#include "game/classic/ride/BodyTriggerCs.h"
#include "game/classic/ride/Leveltarget.h"

ENG_CLASS(TimerScript, eng::MonoBehaviour)
ENG_END()

void TimerScript::Start() {
  if (eng::SceneManager::GetActiveScene().name == "LEVEL_USERS") Leveltarget::ResetTimer();
  BodyTriggerCs::UserCreatedLevelComple = false;
}
