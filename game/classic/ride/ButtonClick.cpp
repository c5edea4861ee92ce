/*
 * Turns trigger and click events into scene loads by comparing the object's own name, so renaming
 * the object in the scene switches its action off.
 */
#include "game/classic/ride/ButtonClick.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"

ENG_CLASS(ButtonClick, eng::MonoBehaviour)
ENG_METHOD(MoveForword)
ENG_END()

void ButtonClick::MoveForword() { eng::Log::Info("on button Press...", this); }

void ButtonClick::OnTriggerEnter(eng::Collider*) {
  if (gameObject()->name == "helmet") eng::SceneManager::LoadScene("BikeTestingScene");
}

void ButtonClick::OnMouseDown() {
  if (gameObject()->name == "resetbtn") eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().buildIndex);
}
