/*
 * Start fixes the viewing direction once, and Update then eases toward the point `dist` along it
 * from the target, so a turning target does not swing this object round.
 */
#include "game/ride/RCamFollow.h"

#include "engine/core/log.h"

ENG_CLASS(RCamFollow, eng::MonoBehaviour)
ENG_FIELD(Target)
ENG_FIELD(dist)
ENG_END()

void RCamFollow::Start() {
  if (!Target) {
    eng::Log::Warning("RCamFollow has no target; it stays where it is", this);
    return;
  }
  dir = (transform()->position() - Target->position()).normalized();
}

void RCamFollow::Update() {
  eng::Transform* target = Target.Get();
  if (!target) return;
  eng::Vector3 wanted = target->position() + dir * dist;
  transform()->SetPosition(eng::Vector3::Lerp(transform()->position(), wanted, 0.5f));
}
