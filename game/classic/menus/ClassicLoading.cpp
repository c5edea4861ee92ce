/*
 * Passes the stored level name on to the loader, checking for an empty name first so that the
 * loader is not called without one.
 */
#include "game/classic/menus/ClassicLoading.h"

#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "game/core/loading.h"

ENG_CLASS(ClassicLoading, eng::MonoBehaviour)
ENG_END()

void ClassicLoading::Start() {
  if (loading::levelname.empty()) {
    eng::Log::Warning("no classic level was named for loading; back to the classic menu", this);
    eng::SceneManager::LoadScene("Menu");
    return;
  }
  loading::LoadTheLevel(loading::levelname);
}
