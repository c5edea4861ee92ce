/*
 * Start fixes both end points in world space, and Update blends between them.
 */
#include "game/props/pingPongMove.h"

#include "engine/core/time.h"
#include "game/props/PingPong.h"

ENG_CLASS(pingPongMove, eng::MonoBehaviour)
ENG_FIELD(speed)
ENG_FIELD(factor)
ENG_FIELD(startPos)
ENG_FIELD(endPos)
ENG_FIELD(isTriggerControled)
ENG_END()

void pingPongMove::Start() {
  // Read once, so the end points do not follow a parent that moves later.
  eng::Vector3 p = transform()->position();
  qStart = p + startPos;
  qEnd = p + endPos;
}

void pingPongMove::Update() {
  if (isTriggerControled) return;
  transform()->SetPosition(eng::Vector3::Lerp(qStart, qEnd, props::PingPongBlend(eng::Time::time(), speed, factor)));
}
