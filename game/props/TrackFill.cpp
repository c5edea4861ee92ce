/*
 * Both contact callbacks lead to Fill, which reads one world coordinate of refObject at that
 * moment and tweens objectToMove to it.
 */
#include "game/props/TrackFill.h"

#include "engine/tween/tween.h"
#include "game/props/TrackAxis.h"

ENG_CLASS(TrackFill, eng::MonoBehaviour)
ENG_FIELD(axisToMove)
ENG_FIELD(objectToMove)
ENG_FIELD(refObject)
ENG_FIELD(timeTravel)
ENG_END()

void TrackFill::OnTriggerEnter2D(eng::Collider2D*) { Fill(false); }

void TrackFill::OnCollisionEnter2D(const eng::Collision2D&) { Fill(true); }

void TrackFill::Fill(bool collision) {
  std::optional<int> axis = props::AxisIndex(axisToMove);
  // An unknown axis name or a missing object ends the call before anything is renamed or moved.
  if (!axis || !objectToMove || !refObject) return;
  float target = props::AxisOf(refObject->transform()->position(), *axis);
  if (collision && *axis == 2) objectToMove->name = "aad";
  eng::Tween::MoveTo(objectToMove.Get(),
                     eng::Args{{axisToMove, target}, {"time", timeTravel}, {"delay", 0}, {"easetype", "spring"}});
}
