/*
 * "Startnow" starts a turn and, if MoveX is set, a slide; the two are independent, and only the
 * turn uses the time and delay fields.
 */
#include "game/props/Rotatobjectto.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"

ENG_CLASS(Rotatobjectto, eng::MonoBehaviour)
ENG_FIELD(Timetofinish)
ENG_FIELD(delayvalue)
ENG_FIELD(Xamout)
ENG_FIELD(Anglevalue)
ENG_FIELD(Axisname)
ENG_FIELD(MoveX)
ENG_METHOD(Startnow)
ENG_END()

void Rotatobjectto::Startnow() {
  eng::Log::Info("rotate?? ");
  // Axisname serves as the argument key and so picks the axis; Anglevalue is the angle to reach,
  // not an amount to add.
  eng::Tween::RotateTo(gameObject(), eng::Args{{Axisname, Anglevalue},
                                               {"time", Timetofinish},
                                               {"delay", delayvalue},
                                               {"easetype", "Linear"},
                                               {"islocal", true}});
  // World x with the tween defaults; it runs at once, beside the delayed turn.
  if (MoveX) eng::Tween::MoveTo(gameObject(), eng::Args{{"x", Xamout}});
}
