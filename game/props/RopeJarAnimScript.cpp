/*
 * Keeps an endless chain of tweens going: each tween carries the name of the onComp method to call
 * on completion, and that method starts the next one. The names are plain strings, so renaming a
 * method means changing them too.
 */
#include "game/props/RopeJarAnimScript.h"

#include "engine/tween/tween.h"

ENG_CLASS(RopeJarAnimScript, eng::MonoBehaviour)
ENG_FIELD(time)
ENG_FIELD(axis)
ENG_FIELD(ismoveto)
ENG_FIELD(moveaxis)
ENG_FIELD(movefrom)
ENG_FIELD(moveto)
ENG_FIELD(movetime)
ENG_METHOD(onComp1)
ENG_METHOD(onComp2)
ENG_METHOD(onComp3)
ENG_METHOD(onComp4)
ENG_END()

void RopeJarAnimScript::Start() {
  if (ismoveto)
    Move(movefrom, "onComp3");
  else
    Swing(-80, "onComp1");
}

void RopeJarAnimScript::onComp1() { Swing(80, "onComp2"); }
void RopeJarAnimScript::onComp2() { Swing(-80, "onComp1"); }
// The first call aims at the place Start has just moved to, which makes the pause; later calls are
// the way back from moveto.
void RopeJarAnimScript::onComp3() { Move(movefrom, "onComp4"); }
void RopeJarAnimScript::onComp4() { Move(moveto, "onComp3"); }

void RopeJarAnimScript::Swing(float angle, const char* next) {
  eng::Tween::RotateTo(gameObject(),
                       eng::Args{{axis, angle}, {"time", time}, {"easeType", "easeInOutQuad"}, {"OnComplete", next}});
}

void RopeJarAnimScript::Move(float to, const char* next) {
  eng::Tween::MoveTo(
      gameObject(), eng::Args{{moveaxis, to}, {"time", movetime}, {"easeType", "easeInOutQuad"}, {"OnComplete", next}});
}
