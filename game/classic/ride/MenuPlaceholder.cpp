/*
 * Loads the scene MENU_VELTRANO as soon as its own scene starts.
 */
#include "game/classic/ride/MenuPlaceholder.h"

#include "engine/core/scene_manager.h"

ENG_CLASS(MenuPlaceholder, eng::MonoBehaviour)
ENG_END()

void MenuPlaceholder::Start() { eng::SceneManager::LoadScene("MENU_VELTRANO"); }
