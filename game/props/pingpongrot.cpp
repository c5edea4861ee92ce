/*
 * Start fixes both end angles, and Update blends between them.
 */
#include "game/props/pingpongrot.h"

#include "engine/core/time.h"
#include "game/props/PingPong.h"

ENG_CLASS(pingpongrot, eng::MonoBehaviour)
ENG_FIELD(speed)
ENG_FIELD(factor)
ENG_FIELD(startPos)
ENG_FIELD(endPos)
ENG_FIELD(isTriggerControled)
ENG_END()

void pingpongrot::Start() {
  eng::Vector3 e = transform()->eulerAngles();
  qStart = e + startPos;
  qEnd = e + endPos;
}

void pingpongrot::Update() {
  if (isTriggerControled) return;
  // The blend runs on plain numbers: from 350 to 370 it turns 20 degrees through 360, not back the
  // long way.
  transform()->SetEulerAngles(eng::Vector3::Lerp(qStart, qEnd, props::PingPongBlend(eng::Time::time(), speed, factor)));
}
