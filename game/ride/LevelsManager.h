#pragma once
// Builds the chosen level of the chosen world when the level scene starts, and sets that world's
// sky, fog and ambient light. The level templates are read on demand: loading the scene checks
// that every listed file exists, and only the chosen one is parsed, when it is built.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/lazy_asset.h"
#include "engine/core/scene_loader.h"
#include "engine/render/material.h"
#include "game/ride/MultiPlayerPackage.h"

class LevelsManager : public eng::MonoBehaviour {
  ENG_COMPONENT(LevelsManager)
 public:
  // Decoration roots: index 0 for world 1 and the multiplayer worlds, index 1 for world 2.
  std::vector<eng::Handle<eng::GameObject>> Level_obj;
  // Sky materials: index 0 world 1, index 1 world 2.
  std::vector<std::shared_ptr<eng::Material>> WorldSky;
  std::vector<eng::LazyAsset<eng::Prefab>> levels;             // world 1, index = level number − 1
  std::vector<eng::LazyAsset<eng::Prefab>> levels_w2;          // world 2
  std::vector<eng::LazyAsset<eng::Prefab>> MultiPlayerLevels;  // not used
  std::vector<MultiPlayerWorlds> MultiPlayerWorldLevels;       // not used
  std::vector<MultiPlayerPackage> MultiPlayerWorldList;        // worlds 3, 4, 5

  // Index of the level to build, 0-based; written by the upgrade pages. 1 until a menu writes it.
  static inline int levelToLoad = 1;

  eng::Handle<eng::GameObject> gob;  // the level copy built here

  static std::string GetThemeFrmLvl(int lvl);

  void Awake() override;
  // In multiplayer, measures the race from the bike to the level's finish.
  void Start() override;

 private:
  void SwitchRoot(size_t index, bool on);
  bool BuildFrom(const std::vector<eng::LazyAsset<eng::Prefab>>& list, const char* tag);
};
