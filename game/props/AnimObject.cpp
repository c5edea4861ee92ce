#include "game/props/AnimObject.h"

#include "engine/tween/tween.h"

ENG_CLASS(AnimObject, eng::MonoBehaviour)
ENG_FIELD(_animationType)
ENG_FIELD(direction)
ENG_FIELD(_easeType)
ENG_FIELD(Value)
ENG_FIELD(_time)
ENG_FIELD(_delay)
ENG_END()

void AnimObject::Start() {
  DirStr = eng::EnumName(direction);
  eng::Args args{
      {DirStr, Value}, {"time", _time}, {"loopType", 2}, {"delay", _delay}, {"easeType", eng::EnumName(_easeType)}};
  if (_animationType == AnimType::rotation)
    eng::Tween::RotateTo(gameObject(), args);
  else
    eng::Tween::MoveBy(gameObject(), args);
}
