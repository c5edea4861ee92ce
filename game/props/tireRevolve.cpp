/*
 * Adds one fixed Euler turn per Update, unless the time scale is exactly zero.
 */
#include "game/props/tireRevolve.h"

#include "engine/core/time.h"

ENG_CLASS(tireRevolve, eng::MonoBehaviour)
ENG_FIELD(_x)
ENG_FIELD(_y)
ENG_FIELD(_z)
ENG_END()

void tireRevolve::Update() {
  if (eng::Time::timeScale() == 0) return;
  transform()->Rotate(eng::Vector3(_x, _y, _z));
}
