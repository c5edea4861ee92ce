#include "game/props/LoopTrack.h"

#include "engine/core/time.h"

ENG_CLASS(LoopTrack, eng::MonoBehaviour)
ENG_FIELD(Objects)
ENG_END()

void LoopTrack::Update() {
  if (eng::Time::timeScale() == 0) return;
  for (auto& piece : Objects) {
    // Before each piece's step every piece of the list past the limit is sent back, so a piece
    // that passes it is sent back within the frame whenever a later piece follows it.
    for (auto& other : Objects) {
      if (!other) continue;
      eng::Vector3 p = other->position();
      if (p.x <= kWrapAt) other->SetLocalPosition(eng::Vector3(kWrapTo, p.y, p.z));
    }
    if (piece) piece->Translate(eng::Vector3(kStep, 0, 0));
  }
}
