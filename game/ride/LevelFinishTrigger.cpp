#include "game/ride/LevelFinishTrigger.h"

#include "engine/physics2d/collider2d.h"
#include "game/ride/GameController.h"

ENG_CLASS(LevelFinishTrigger, eng::MonoBehaviour)
ENG_FIELD(isEditor)
ENG_END()

void LevelFinishTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (isEditor || !other) return;
  eng::GameObject* g = other->gameObject();
  // Only the current bike's body counts: its wheels and the opponent's body pass through.
  if (g->name != "BikeCollisionBody" || g->tag == "Opponent" || GameController::isLevelCompleted) return;
  GameController::NotifyLevelComplete(transform()->position());
}
