#pragma once
// Records describing the multiplayer worlds' levels.
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/scene_loader.h"
#include "engine/render/material.h"

struct MultiPlayerWorlds {
  ENG_RECORD(MultiPlayerWorlds)
  std::shared_ptr<eng::Prefab> Level;
  std::shared_ptr<eng::Material> SkyBox;
};

struct MultiPlayerPackage {
  ENG_RECORD(MultiPlayerPackage)
  std::vector<MultiPlayerWorlds> Levels;  // indexed like LevelsManager::levels
};
