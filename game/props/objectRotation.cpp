/*
 * Applies the three fields as one fixed Euler step per Update, with no frame-time factor.
 */
#include "game/props/objectRotation.h"

#include "engine/core/time.h"

ENG_CLASS(objectRotation, eng::MonoBehaviour)
ENG_FIELD(X_axsis)
ENG_FIELD(Y_axsis)
ENG_FIELD(Z_axsis)
ENG_END()

void objectRotation::Update() {
  if (eng::Time::timeScale() == 0) return;
  transform()->Rotate(eng::Vector3(X_axsis, Y_axsis, Z_axsis));
}
