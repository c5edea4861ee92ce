#pragma once
// The world-selection page between the main page and the level selection: one button per world
// sets the selected world and opens the level selection.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "game/core/MenuSession.h"

class Menu_Veltrano;
class LevelSelection_Veltrano;

class SelectWorld_QX : public eng::MonoBehaviour {
  ENG_COMPONENT(SelectWorld_QX)
 public:
  eng::Handle<Menu_Veltrano> menuScriptRef;
  eng::Handle<LevelSelection_Veltrano> lvlSelection;
  std::vector<eng::Handle<eng::GameObject>> objectsType1, objectsType2, objectsType3;
  float val = 1000;  // entry animation distance

  // 3 until a world button is pressed in the run (3 builds no tiles); not stored.
  static inline int& selectedWorld = MenuSession::selectedWorld;

  void OnEnable() override;

  void Open();
  void Close();
  void OpenLevelSelection(int woldNumber);
  void OpenMenu();
};
