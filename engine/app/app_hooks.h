#pragma once
// Start-up hooks: game code can look at the options before the first scene loads (for example a
// development option that picks the level to ride) and may name the scene to start in.
#include <functional>
#include <string>
#include <vector>

namespace eng {
struct AppOptions;
// Returns the name of the scene to start in, or "" to leave the choice to others.
using AppHook = std::function<std::string(const AppOptions&)>;
bool AddBeforeFirstSceneHook(AppHook hook);
std::vector<AppHook>& BeforeFirstSceneHooks();
// Runs every hook in order and answers the first scene: `--scene` wins, then the last scene a
// hook named, then the first scene of the build list.
std::string RunBeforeFirstSceneHooks(const AppOptions& options);
}  // namespace eng
