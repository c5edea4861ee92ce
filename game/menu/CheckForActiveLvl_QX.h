#pragma once
// Keeps the level selection's play button usable exactly while the selected level is unlocked.
// The button is off from the moment the page opens until the first check.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/selectable.h"

class LevelButtonsCreator_QX;

class CheckForActiveLvl_QX : public eng::MonoBehaviour {
  ENG_COMPONENT(CheckForActiveLvl_QX)
 public:
  eng::Handle<LevelButtonsCreator_QX> lvlBtnCreatorRef;
  eng::Handle<eng::Button> btn;  // the play button

  void OnEnable() override;
  void OnDisable() override;
  void chkForActLvls();
};
