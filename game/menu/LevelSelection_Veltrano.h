#pragma once
// The level-selection page: the row of level tiles of the selected world, its title, tile taps
// and the way on to the upgrade page.
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/physics3d/physics3d_types.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"
#include "game/core/MenuSession.h"

class Menu_Veltrano;
class LevelButtonsCreator_QX;
class SelectWorld_QX;

class LevelSelection_Veltrano : public eng::MonoBehaviour {
  ENG_COMPONENT(LevelSelection_Veltrano)
 public:
  eng::Handle<Menu_Veltrano> menuScriptRef;
  eng::Handle<eng::Behaviour> upgradeScriptRef;  // the upgrade page
  eng::Handle<LevelButtonsCreator_QX> levelButtonsCreatorRef;
  eng::Handle<SelectWorld_QX> worldSelectionRef;
  std::vector<eng::Handle<eng::GameObject>> objs;  // switched on by Open, off by Close
  std::vector<eng::Handle<eng::GameObject>> objectsType1, objectsType2, objectsType3;
  eng::Handle<eng::Image> title;
  std::vector<std::shared_ptr<eng::Sprite>> titleImgs;  // world w at index w − 1
  int levelsUnlocked = 1;                               // not read
  float moveValue = 100;
  eng::Handle<eng::Camera> targetCamera;  // tile taps are cast through it
  eng::RaycastHit hit;

  // The selected level, 1-based; 0 at process start.
  static inline int& SelectedLevel = MenuSession::SelectedLevel;
  static inline eng::Handle<LevelSelection_Veltrano> mee;

  void Start() override;
  void OnEnable() override;
  void Update() override;

  void Open();
  void Close();
  void OpenWorldSelection();
  void OpenMenu();
  void OpenUpgrade();
  void showrating();
};
