// Development start: `--classic N` starts the classic level scene "LEVEL1" on classic level N,
// as the classic menus would (selected level N, level template N − 1).
#include <string>

#include "engine/app/app_hooks.h"
#include "engine/app/options.h"
#include "engine/core/log.h"
#include "game/core/ClassicMenuSession.h"
#include "game/core/MenuSession.h"
#include "game/ride/LevelsManager.h"

namespace {
const bool registered [[maybe_unused]] = eng::AddBeforeFirstSceneHook([](const eng::AppOptions& o) -> std::string {
  // The option parser accepts only 1 to 13.
  if (o.classic < 1) return "";
  ClassicMenuSession::Levelnumber = o.classic;
  LevelsManager::levelToLoad = o.classic - 1;
  // Both world lists of the classic scene hold the classic levels; world 1 gives its fog and light.
  MenuSession::selectedWorld = 1;
  eng::Log::Info("development start: classic level " + std::to_string(o.classic));
  return "LEVEL1";
});
}  // namespace
