#pragma once
// Records describing the multiplayer worlds' levels.
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/lazy_asset.h"
#include "engine/core/scene_loader.h"
#include "engine/render/material.h"

struct MultiPlayerWorlds {
  ENG_RECORD(MultiPlayerWorlds)
  eng::LazyAsset<eng::Prefab> Level;  // read when the level is built
  std::shared_ptr<eng::Material> SkyBox;
};

struct MultiPlayerPackage {
  ENG_RECORD(MultiPlayerPackage)
  std::vector<MultiPlayerWorlds> Levels;  // indexed like LevelsManager::levels
};
