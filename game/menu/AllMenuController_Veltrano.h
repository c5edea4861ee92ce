#pragma once
// The menu scene's controller: clears the level state the riding scenes leave behind, opens the
// page named by the start page, plays the opening title sequence on a fresh start, animates its
// own decoration in and reports the main menu to the services hub.
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/render/animator.h"
#include "engine/ui/selectable.h"
#include "game/core/MenuSession.h"

class LevelSelection_Veltrano;
class Menu_Veltrano;
class SelectWorld_QX;

class AllMenuController_Veltrano : public eng::MonoBehaviour {
  ENG_COMPONENT(AllMenuController_Veltrano)
 public:
  // 0 main page with the opening sequence, 1 level selection, 2 and 3 the pages at pagePops 6
  // and 7; set back to 0 once used.
  static inline int& startwithPage = MenuSession::startwithPage;

  std::vector<eng::Handle<eng::GameObject>> pagePops;  // 0: the main page
  eng::Handle<LevelSelection_Veltrano> lvlScriptRef;
  eng::Handle<Menu_Veltrano> menuScriptRef;       // held, not read
  eng::Handle<eng::Behaviour> settingsScriptRef;  // the settings page, when the scene has one
  eng::Handle<eng::Behaviour> dailyChallangeRef;  // held, not read
  eng::Handle<eng::Behaviour> upgradeScriptRef;   // the upgrade page
  eng::Handle<SelectWorld_QX> selectWorldRef;     // held, not read
  eng::Handle<eng::Behaviour> dailyBonusRef;      // held, not read
  eng::Handle<eng::Behaviour> loginScriptRef;     // held, not read
  eng::Handle<eng::Button> multiplayerButton;     // held, not read
  eng::Handle<eng::GameObject> comingSoonTxt;     // held, not read
  std::vector<eng::Handle<eng::GameObject>> objectsType1, objectsType2, objectsType3;
  eng::Handle<eng::Animator> camAnimator;               // off while the title sequence plays
  eng::Handle<eng::GameObject> _gLoadingObj;            // held, not read
  std::vector<eng::Handle<eng::GameObject>> titleObjs;  // the four title elements
  float delayy = 2;                                     // delay handed to Open
  float moveValue = 100;

  void Start() override;

  void Open(float delay);
  void CheckBack();
  bool CheckAllPops() { return false; }
  void runActions() {}
  void Show_Terms();
  void Show_PrivacyPolicy();

 private:
  eng::Coroutine OpeningSequence();
  bool UpgradePageOpen() const;
  void OnLoadFailed(std::string scene);
};
