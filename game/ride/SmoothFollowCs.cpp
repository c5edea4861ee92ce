/*
 * Eases the camera's heading and height toward a target, then eases the distance and heading
 * offset toward the view now chosen. Follow runs before Zoom, so a change of view shows in the
 * camera's position one frame later. Crash code steers it from outside by swapping `player`
 * through `mee` and by setting the bike's holded to 2.
 */
#include "game/ride/SmoothFollowCs.h"

#include "engine/core/mathf.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "game/core/ClassicLevelSession.h"
#include "game/core/MenuSession.h"
#include "game/ride/GameController.h"
#include "game/ride/RBike.h"

using eng::Mathf;
using eng::Vector3;

ENG_CLASS(SmoothFollowCs, eng::MonoBehaviour)
ENG_FIELD(player)
ENG_FIELD(playerhead)
ENG_FIELD(distance)
ENG_FIELD(height)
ENG_FIELD(heightDamping)
ENG_FIELD(rotationDamping)
ENG_FIELD(wantedBike)
ENG_FIELD(Fardistance)
ENG_FIELD(Normaldistance)
ENG_FIELD(Islongview)
ENG_FIELD(Islongview2)
ENG_FIELD(Islongview3)
ENG_FIELD(bba)
ENG_END()

void SmoothFollowCs::Awake() { mee = this; }

void SmoothFollowCs::Start() {
  GameController::isLevelCompleted = false;
  const std::string scene = eng::SceneManager::GetActiveScene().name;
  if (scene != "LevelEditor" && scene != "TutorialScene") {
    // A classic level resumed from a save point skips its intro camera.
    if (ClassicLevelSession::savepos == Vector3(0, 0, 0) || ClassicLevelSession::isreset) {
      // The reset flag is used up here, so it forces the intro camera for one start only.
      ClassicLevelSession::isreset = false;
      ClassicLevelSession::isskiped = false;
    } else {
      ClassicLevelSession::isskiped = true;
    }
  }
  // Both are taken before Zoom alters `distance`: a distance of 4 gives 4 for normal, 10 for far
  // and 15 for the two longer views.
  Fardistance = distance * 2.5f;
  Normaldistance = distance;
}

void SmoothFollowCs::LateUpdate() {
  const float dt = eng::Time::deltaTime();
  RBike* bike = RBike::obj.Get();
  // Once the crash camera is released the ragdoll flies on without the camera.
  if (player && !(bike && bike->holded == 2)) Follow(dt);
  Zoom(dt);
}

void SmoothFollowCs::Follow(float dt) {
  eng::Transform* target = player.Get();
  eng::Transform* self = transform();
  const float wantedHeading = target->rotation().eulerAngleY() + angle;
  const float wantedHeight = target->position().y + height;
  // LerpAngle turns the shorter way, so 350 to 10 degrees is a turn of 20. At 60 frames per second
  // a damping of 3 closes 5% of the gap per frame.
  const float heading = Mathf::LerpAngle(self->rotation().eulerAngleY(), wantedHeading, rotationDamping * dt);
  const float y = Mathf::Lerp(self->position().y, wantedHeight, heightDamping * dt);
  Vector3 pos = target->position() - eng::Quaternion::Euler(0, heading, 0) * Vector3::forward() * distance;
  // The eased height replaces the target's own, which the level offset above had kept.
  pos.y = y;
  self->SetPosition(pos);
  self->LookAt(target);
}

void SmoothFollowCs::Zoom(float dt) {
  // Mathf::Lerp clamps its rate to [0, 1], so a long frame never overshoots.
  auto toward = [](float& x, float v, float rate) { x = Mathf::Lerp(x, v, rate); };
  // The first flag set wins, so the crash zoom runs only with no long view on.
  if (Islongview) {
    toward(distance, Fardistance, dt);
    toward(angle, 10, dt);
  } else if (Islongview2) {
    toward(distance, 1.5f * Fardistance, dt);
    toward(angle, 10, dt);
  } else if (Islongview3) {
    toward(distance, 1.5f * Fardistance, 0.5f * dt);
    toward(angle, 40, 0.5f * dt);
  } else if (MenuSession::goingtoFail) {
    Fardistance = 2;
    // At 60 frames per second this closes a quarter of the gap per frame.
    toward(distance, 1, 15 * dt);
    toward(angle, 40, 0.5f * dt);
  } else {
    toward(distance, Normaldistance, dt);
    toward(angle, 20, dt);
  }
}
