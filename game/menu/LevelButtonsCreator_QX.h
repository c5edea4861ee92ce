#pragma once
// Builds the row of level tiles of the selected world when its object is switched on, and
// removes the copies again when it is switched off.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"

class SliderControllerNew;
class LevelSObject;

class LevelButtonsCreator_QX : public eng::MonoBehaviour {
  ENG_COMPONENT(LevelButtonsCreator_QX)
 public:
  eng::Handle<SliderControllerNew> sliderScriptRef;
  float spaceBetween = 5;
  int total_W1 = 15;
  int total_W2 = 15;
  eng::Handle<eng::GameObject> tile;                  // level 1, template of the others
  std::vector<eng::Handle<LevelSObject>> lvlButtons;  // level n at index n − 1
  std::vector<std::shared_ptr<eng::Sprite>> _sprits;  // tile sprite of level n at index n − 1
  std::vector<std::shared_ptr<eng::Sprite>> themsSkins, themsSkins_W2;
  std::array<int, 16> spritesOrder_W1{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5};
  std::array<int, 16> spritesOrder_W2{4, 4, 2, 3, 2, 2, 4, 2, 2, 6, 6, 0, 2, 1, 3, 5};
  float currentLevelDistance = 0;
  int totalLvls = 1;

  static inline eng::Handle<LevelButtonsCreator_QX> mee;

  void OnEnable() override;
  void OnDisable() override;

  void CreateTiles(int total);
  void DestroyLevels();

  // The tile of `level` (1-based), or null when the row has none.
  LevelSObject* TileOfLevel(int level) const;
};
