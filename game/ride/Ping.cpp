/*
 * Starts one endless local-space tween when the object starts; the tween does the rest.
 */
#include "game/ride/Ping.h"

#include "engine/tween/tween.h"

ENG_CLASS(Ping, eng::MonoBehaviour)
ENG_FIELD(Axisname)
ENG_FIELD(Value)
ENG_FIELD(Timetofinish)
ENG_END()

void Ping::Start() {
  // The axis name is itself an argument key: "x" with Value 3 becomes {"x", 3}.
  eng::Tween::MoveTo(gameObject(), eng::Args{{Axisname, Value},
                                             {"time", Timetofinish},
                                             {"easetype", 13},  // easeOutSine
                                             {"islocal", true},
                                             {"Looptype", 2}});  // back and forth
}
