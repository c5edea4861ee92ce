#pragma once
// The skip pop-up over the 3D fail page: pays `coinsToSpend` coins to unlock the next level and
// go on to the menu's level selection as if the level had been finished. Closing it shows the
// fail page again.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/core/PageEntry.h"

class GameController;
class LevelComplte_Veltrano;
class Levelfail;
class LevelFail_Veltrano;

class SkipLevel_QX : public eng::MonoBehaviour {
  ENG_COMPONENT(SkipLevel_QX)
 public:
  std::vector<eng::Handle<eng::GameObject>> objectsType1;  // slide in from the left
  std::vector<eng::Handle<eng::GameObject>> objectsType2;  // grow in one after another
  eng::Handle<LevelComplte_Veltrano> levelCompRef;         // its NextLevel goes on after a skip
  eng::Handle<Levelfail> _levelFailRef;                    // shown again when the pop-up closes
  eng::Handle<LevelFail_Veltrano> levelFail_BMRef;         // not used
  eng::Handle<GameController> gameControllerRef;           // unlocks the next level
  eng::Handle<eng::Text> coinsHave;                        // the coin balance
  int coinsToSpend = 10000;
  float val = 100;  // slide distance

  void OnEnable() override;

  void Open();
  void Close();
  // Pays and goes on when the balance covers the price; else nothing changes.
  void SkipLevel();
  void GoHome();

 private:
};
