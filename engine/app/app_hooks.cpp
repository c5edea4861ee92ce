#include "engine/app/app_hooks.h"

#include "engine/app/options.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"

namespace eng {

std::string RunBeforeFirstSceneHooks(const AppOptions& options) {
  std::string named;
  for (auto& hook : BeforeFirstSceneHooks())
    if (std::string s = hook(options); !s.empty()) named = std::move(s);
  if (!options.scene.empty()) return options.scene;
  if (!named.empty()) return named;
  return Resources::BaseName(SceneManager::ScenePathByBuildIndex(0));
}

}  // namespace eng
