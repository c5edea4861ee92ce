/*
 * Pairs the two lists by index on each trigger entry and starts one tween per complete pair.
 */
#include "game/props/TrackFill3.h"

#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/props/TrackAxis.h"

ENG_CLASS(TrackFill3, eng::MonoBehaviour)
ENG_FIELD(axisToMove)
ENG_FIELD(objectToMove)
ENG_FIELD(refObject)
ENG_FIELD(timeTravel)
ENG_END()

void TrackFill3::OnTriggerEnter2D(eng::Collider2D*) {
  std::optional<int> axis = props::AxisIndex(axisToMove);
  if (!axis) return;
  for (size_t i = 0; i < objectToMove.size(); ++i) {
    // The size test comes first, which keeps refObject[i] in range when that list is the shorter
    // one.
    if (i >= refObject.size() || !refObject[i]) {
      if (!warned_)
        eng::Log::Warning("TrackFill3: piece " + std::to_string(i) + " has no reference and stays where it is", this);
      warned_ = true;
      continue;
    }
    if (!objectToMove[i]) continue;
    float target = props::AxisOf(refObject[i]->transform()->position(), *axis);
    // The delay follows the index, not the number of pieces moved: piece 3 starts after 0.6
    // seconds even if piece 2 was skipped.
    eng::Tween::MoveTo(objectToMove[i].Get(),
                       eng::Args{{axisToMove, target}, {"time", timeTravel}, {"delay", static_cast<float>(i) * 0.2f}});
  }
}
