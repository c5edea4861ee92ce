// Development start: `--level W-L` rides level L of world W directly. Until the menus exist the
// program starts in the level scene, on world 1, level 1 unless told otherwise.
#include "engine/app/app_hooks.h"
#include "engine/app/options.h"
#include "engine/core/log.h"
#include "game/core/MenuSession.h"
#include "game/ride/LevelsManager.h"

namespace {
void ChooseLevel(int world, int level) {
  MenuSession::selectedWorld = world;
  MenuSession::SelectedLevel = level;
  LevelsManager::levelToLoad = level - 1;
}

const bool registered [[maybe_unused]] = eng::AddBeforeFirstSceneHook([](const eng::AppOptions& o) {
  if (!o.level.empty()) {
    size_t dash = o.level.find('-');
    int world = std::stoi(o.level.substr(0, dash));
    int level = std::stoi(o.level.substr(dash + 1));
    ChooseLevel(world, level);
    eng::Log::Info("development start: world " + std::to_string(world) + ", level " + std::to_string(level));
  } else if (o.scene.empty() || o.scene == "Game_Main") {
    ChooseLevel(1, 1);
  }
});
}  // namespace
