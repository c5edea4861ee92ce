/*
 * Turns its object by tweens, either with one looping tween issued in Start or with Rotate1 and
 * Rotate2, which keep scheduling each other through Invoke.
 */
#include "game/props/Rotateobj.h"

#include "engine/tween/tween.h"

ENG_CLASS(Rotateobj, eng::MonoBehaviour)
ENG_FIELD(Isrotate)
ENG_FIELD(Timetofinish)
ENG_FIELD(Value)
ENG_FIELD(Axisname)
ENG_METHOD(Rotate1)
ENG_METHOD(Rotate2)
ENG_END()

void Rotateobj::Start() {
  // Value counts turns in this branch but degrees in the swing: 1 is a full circle here and a
  // single degree there.
  if (Isrotate)
    eng::Tween::RotateBy(
        gameObject(),
        eng::Args{
            {Axisname, Value}, {"time", Timetofinish}, {"easetype", "Linear"}, {"islocal", true}, {"loopType", 1}});
  else
    Rotate1();
}

void Rotateobj::Rotate1() {
  eng::Tween::RotateTo(
      gameObject(),
      eng::Args{{Axisname, Value}, {"time", Timetofinish}, {"easetype", "Linear"}, {"islocal", true}, {"loopType", 2}});
  Invoke("Rotate2", Timetofinish + 0.25f);
}

void Rotateobj::Rotate2() {
  eng::Tween::RotateTo(
      gameObject(),
      eng::Args{
          {Axisname, -Value}, {"time", Timetofinish}, {"easetype", "Linear"}, {"islocal", true}, {"loopType", 2}});
  Invoke("Rotate1", Timetofinish + 0.25f);
}
