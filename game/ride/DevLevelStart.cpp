// Development start: `--level W-L` starts the level scene on level L of world W directly, and
// `--scene Game_Main` without it rides world 1, level 1. A plain start picks nothing: the first
// scene of the build list leads to the menu, where the player chooses.
#include <string>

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

const bool registered [[maybe_unused]] = eng::AddBeforeFirstSceneHook([](const eng::AppOptions& o) -> std::string {
  if (!o.level.empty()) {
    // The option parser accepts only WORLD-LEVEL with numbers in range.
    size_t dash = o.level.find('-');
    int world = std::stoi(o.level.substr(0, dash));
    int level = std::stoi(o.level.substr(dash + 1));
    ChooseLevel(world, level);
    eng::Log::Info("development start: world " + std::to_string(world) + ", level " + std::to_string(level));
    return "Game_Main";
  }
  if (o.scene == "Game_Main") ChooseLevel(1, 1);
  return "";
});
}  // namespace
