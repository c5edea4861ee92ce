#pragma once
// The daily-challenge page: each opening draws one level of world 1 (5..13 with 15 levels) from
// the shared eng::Random stream (--seed), and shows the play panel while the 24-hour gate
// (Daily_New) is open, the countdown panel while it is closed. Playing marks the ride as the
// daily challenge, so the level-complete page pays 1000 coins for it instead of unlocking.
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "game/core/MenuSession.h"

class Menu_Veltrano;
class UpgradePage_Veltrano;
class LevelButtonsCreator_QX;
class DailyChallengeTimer;
class Daily_New;

class DailyChallangePage_QX : public eng::MonoBehaviour {
  ENG_COMPONENT(DailyChallangePage_QX)
 public:
  static constexpr float kCheckDelay = 0.2f;

  eng::Handle<Menu_Veltrano> menuScriptRef;
  eng::Handle<UpgradePage_Veltrano> upgradeScriptRef;
  eng::Handle<LevelButtonsCreator_QX> lvlBtnCreatorScriptRef;  // held, not read
  eng::Handle<DailyChallengeTimer> dailyTimerScriptRef;        // held, not read
  eng::Handle<Daily_New> dailyTimerRef;
  std::vector<eng::Handle<eng::GameObject>> objectsType1, objectsType2, objectsType3;
  eng::Handle<eng::GameObject> YesPop;  // shown while the gate is open (the play button)
  eng::Handle<eng::GameObject> NoPop;   // shown while it is closed (the countdown)
  eng::Handle<eng::Image> lvlImage;     // held, not read
  float val = 1000;
  int dailyChalLevel = 0;

  static inline bool& isDailyChalLevelPlaying = MenuSession::isDailyChalLevelPlaying;

  void OnEnable() override;

  void Open();
  void CheckPosibility();
  void OpenUpgrade();
  void Close();
  void OpenMenu();
};
