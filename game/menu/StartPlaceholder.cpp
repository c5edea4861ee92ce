/*
 * Loads the menu scene by name from Start, holding no state.
 */
#include "game/menu/StartPlaceholder.h"

#include "engine/core/scene_manager.h"

ENG_CLASS(StartPlaceholder, eng::MonoBehaviour)
ENG_END()

void StartPlaceholder::Start() { eng::SceneManager::LoadScene("MENU_VELTRANO"); }
