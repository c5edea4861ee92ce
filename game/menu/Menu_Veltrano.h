#pragma once
// The main page of the menu scene: opens world selection, level selection, settings and the
// editor scene, and closes itself when another page opens.
#include <memory>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/selectable.h"
#include "game/core/MenuSession.h"

class LevelSelection_Veltrano;
class SelectWorld_QX;

class Menu_Veltrano : public eng::MonoBehaviour {
  ENG_COMPONENT(Menu_Veltrano)
 public:
  eng::Handle<LevelSelection_Veltrano> lvlSelection;
  eng::Handle<eng::Behaviour> settingsRef;  // the settings page, when the scene has one
  eng::Handle<SelectWorld_QX> selectWorldRef;
  eng::Handle<eng::Behaviour> loginScriptRef;  // the login page, when the scene has one
  eng::Handle<eng::GameObject> menuSet;        // the page's visible set
  std::vector<eng::Handle<eng::GameObject>> objectsType1, objectsType2;
  std::vector<eng::Handle<eng::GameObject>> objectsType3, objectsType4;  // held, not read
  eng::Handle<eng::Button> signInBtn;                                    // held, not read
  std::vector<std::shared_ptr<eng::Sprite>> gSignSkins;                  // held, not read
  // Vertical distance of the entry animation: 150 until the page's first frame, then 0.2 × the
  // screen height in pixels.
  float moveValue = 150;

  static inline bool isAuthenticated = false;
  static inline bool& IsMultiPlayer = MenuSession::IsMultiPlayer;
  static inline bool& goingtoFail = MenuSession::goingtoFail;
  static inline eng::Handle<Menu_Veltrano> instance;
  static inline bool signInFromLB = false;
  static inline bool signInFromAch = false;

  void Awake() override;
  void Start() override;

  void Open(float delay);
  void Close();
  void OpenLevelSelection();
  void OpenWorldSelection(bool isMultiPlayer);
  void OpenSettings();
  void OpenLogInPop();
  // Opens the level editor scene at once (no loading overlay).
  void GotoScene();
  void OpenUserLevels();
  bool isMenuOpen() const;
  void showAchivs() {}
  void showLBs() {}
  void MoreGames() {}
};
