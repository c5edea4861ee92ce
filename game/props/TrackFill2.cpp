/*
 * Reads the reference's coordinate anew on each collision, so a reference that has moved gives a
 * new target.
 */
#include "game/props/TrackFill2.h"

#include "engine/tween/tween.h"
#include "game/props/TrackAxis.h"

ENG_CLASS(TrackFill2, eng::MonoBehaviour)
ENG_FIELD(axisToMove)
ENG_FIELD(objectToMove)
ENG_FIELD(refObject)
ENG_FIELD(timeTravel)
ENG_END()

void TrackFill2::OnCollisionEnter(const eng::Collision&) {
  std::optional<int> axis = props::AxisIndex(axisToMove);
  // Has to come before *axis is read, since an unknown axis name yields an empty optional.
  if (!axis || !objectToMove || !refObject) return;
  float target = props::AxisOf(refObject->transform()->position(), *axis);
  eng::Tween::MoveTo(objectToMove.Get(), eng::Args{{axisToMove, target}, {"time", timeTravel}, {"delay", 0}});
}
