/*
 * Moves the camera twice per physics step: a weak pull toward a fixed point chosen by
 * wheelalignment::isair, then a stronger one toward the player plus relCameraPos. It then turns
 * toward the player from the new position.
 */
#include "game/classic/ride/camera.h"

#include "engine/core/log.h"
#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/ui/gui.h"
#include "game/classic/ride/wheelalignment.h"

ENG_CLASS(camera, eng::MonoBehaviour)
ENG_FIELD(smooth)
ENG_FIELD(player)
ENG_FIELD(relCameraPos)
ENG_FIELD(relcampos)
ENG_FIELD(notInAirPos)
ENG_END()

void camera::Start() {
  if (!player) {
    eng::Log::Error("the camera has no player to follow", this);
    warnedNoPlayer_ = true;
  }
}

bool camera::ViewingPosCheck(const eng::Vector3& checkPos) {
  newPos = checkPos;
  return true;
}

void camera::FixedUpdate() {
  eng::Transform* target = player.Get();
  if (!target) return;
  const float dt = eng::Time::deltaTime();
  eng::Transform* t = transform();
  camview = wheelalignment::isair;
  // At dt 0.02 this covers 1% of the gap, against 6% for the follow below with smooth 3.
  t->SetPosition(eng::Vector3::Lerp(t->position(), camview ? relcampos : notInAirPos, dt * 0.5f));
  ViewingPosCheck(target->position() + relCameraPos);
  t->SetPosition(eng::Vector3::Lerp(t->position(), newPos, smooth * dt));
  const eng::Vector3 look = target->position() - t->position();
  // A near-zero vector has no direction to look along, so the rotation is kept.
  if (look.sqrMagnitude() > 1e-8f)
    t->SetRotation(eng::Quaternion::Lerp(t->rotation(), eng::Quaternion::LookRotation(look), smooth * dt));
}

void camera::OnGUI() { eng::Gui::Button(eng::Rect(100, 100, 50, 50), "Lerp"); }
