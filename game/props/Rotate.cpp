/*
 * Scales the turn by frame time, so the frame rate does not change the speed: 100 degrees per
 * second over 0.02 seconds is 2 degrees.
 */
#include "game/props/Rotate.h"

#include "engine/core/time.h"

ENG_CLASS(Rotate, eng::MonoBehaviour)
ENG_FIELD(_myAxis)
ENG_FIELD(speed)
ENG_END()

void Rotate::Update() {
  eng::Vector3 axis = _myAxis == myEnum::x   ? eng::Vector3::right()
                      : _myAxis == myEnum::y ? eng::Vector3::up()
                                             : eng::Vector3::forward();
  transform()->Rotate(axis * (speed * eng::Time::deltaTime()));
}
