#pragma once
// Start-up hooks: game code can look at the options before the first scene loads (for example a
// development option that picks the level to ride).
#include <functional>
#include <vector>

namespace eng {
struct AppOptions;
using AppHook = std::function<void(const AppOptions&)>;
bool AddBeforeFirstSceneHook(AppHook hook);
std::vector<AppHook>& BeforeFirstSceneHooks();
}  // namespace eng
