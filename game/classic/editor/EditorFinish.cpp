/*
 * Narrows trigger contacts to the first front-wheel entry of an uncrashed bike, then records the
 * finish in static state and messages the music object.
 */
#include "game/classic/editor/EditorFinish.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics3d/collider.h"
#include "game/classic/ride/Motorcycle_Controller.h"
#include "game/core/ClassicLevelSession.h"

ENG_CLASS(EditorFinish, eng::MonoBehaviour)
ENG_END()

void EditorFinish::OnTriggerEnter(eng::Collider* other) {
  if (!other || !other->gameObject()->CompareTag("Frontwheel") || Motorcycle_Controller::crash) return;
  // The flag set below makes later entries of the wheel return here.
  if (ClassicLevelSession::isfinished) return;
  eng::Log::Info("editor level finished", this);
  ClassicLevelSession::isfinished = true;
  Motorcycle_Controller::isControllable = false;
  if (eng::GameObject* target = eng::GameObject::Find("Leveltarget")) target->SendMessage("Changeclip");
}
