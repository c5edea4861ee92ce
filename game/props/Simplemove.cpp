/*
 * "Startnow" starts one tween to an absolute local coordinate, so repeating the message does not
 * add further distance.
 */
#include "game/props/Simplemove.h"

#include "engine/tween/tween.h"

ENG_CLASS(Simplemove, eng::MonoBehaviour)
ENG_FIELD(Axisname)
ENG_FIELD(timetofinish)
ENG_FIELD(Valuetomove)
ENG_FIELD(delayvalue)
ENG_METHOD(Startnow)
ENG_END()

void Simplemove::Startnow() {
  eng::Tween::MoveTo(
      gameObject(),
      eng::Args{{Axisname, Valuetomove}, {"time", timetofinish}, {"delay", delayvalue}, {"islocal", true}});
}
