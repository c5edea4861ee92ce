/*
 * Marks the tutorial as running and restarts its counter at 0.
 */
#include "game/classic/editor/TutorialCheck.h"

ENG_CLASS(TutorialCheck, eng::MonoBehaviour)
ENG_END()

void TutorialCheck::Start() {
  mee = eng::Handle<TutorialCheck>(this);
  inTutorialMoode = true;
  HelpCount = 0;
}
