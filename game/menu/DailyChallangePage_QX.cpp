/*
 * Picks a level for the challenge and leads the player to the ride. Open draws the level, closes
 * the main menu, schedules the panel choice and activates the page, which in turn runs OnEnable.
 * OpenUpgrade then updates the gate, marks the ride and hands over to the upgrade page. The
 * choices travel in MenuSession, which other pages share.
 */
#include "game/menu/DailyChallangePage_QX.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/core/PageEntry.h"
#include "game/menu/DailyChallengeTimer.h"
#include "game/menu/Daily_New.h"
#include "game/menu/LevelButtonsCreator_QX.h"
#include "game/menu/Menu_Veltrano.h"
#include "game/menu/UpgradePage_Veltrano.h"

using eng::Log;

ENG_CLASS(DailyChallangePage_QX, eng::MonoBehaviour)
ENG_FIELD(menuScriptRef)
ENG_FIELD(upgradeScriptRef)
ENG_FIELD(lvlBtnCreatorScriptRef)
ENG_FIELD(dailyTimerScriptRef)
ENG_FIELD(dailyTimerRef)
ENG_FIELD(objectsType1)
ENG_FIELD(objectsType2)
ENG_FIELD(objectsType3)
ENG_FIELD(YesPop)
ENG_FIELD(NoPop)
ENG_FIELD(lvlImage)
ENG_FIELD(val)
ENG_FIELD(dailyChalLevel)
ENG_METHOD(Open)
ENG_METHOD(CheckPosibility)
ENG_METHOD(OpenUpgrade)
ENG_METHOD(Close)
ENG_METHOD(OpenMenu)
ENG_END()

void DailyChallangePage_QX::OnEnable() {
  MenuSession::IsMultiPlayer = false;
  PlayPageEntry(PageEntry::DailyChallenge, objectsType1, objectsType2, objectsType3, val, 0);
  MenuSession::selectedWorld = 1;
}

void DailyChallangePage_QX::Open() {
  // The upper bound is not drawn: with 15 levels the call is Range(5, 14), which gives 5 to 13.
  dailyChalLevel = eng::Random::Range(5, MenuSession::totalLevelsInGameW1 - 1);
  MenuSession::SelectedLevel = dailyChalLevel;
  Log::Info(" DC SelectedLevel " + std::to_string(dailyChalLevel), this);
  if (Menu_Veltrano* main = menuScriptRef.Get()) main->Close();
  // The panels follow the flag as it stands 0.2 seconds later, so a gate check made while the page
  // is being enabled still counts.
  Invoke("CheckPosibility", kCheckDelay);
  gameObject()->SetActive(true);
}

void DailyChallangePage_QX::CheckPosibility() {
  if (eng::GameObject* yes = YesPop.Get()) yes->SetActive(MenuSession::DailyChallangeActive);
  if (eng::GameObject* no = NoPop.Get()) no->SetActive(!MenuSession::DailyChallangeActive);
}

void DailyChallangePage_QX::OpenUpgrade() {
  // Playing uses up the challenge: without a stored gate this call stores one a day ahead, and
  // with a gate still to come it turns the active flag off.
  if (Daily_New* gate = dailyTimerRef.Get()) gate->ValidateDailyTime();
  isDailyChalLevelPlaying = true;
  if (UpgradePage_Veltrano* upgrade = upgradeScriptRef.Get())
    upgrade->GotoLvlFromWC();
  else
    Log::Warning("daily challenge: no upgrade page to start the level from", this);
}

void DailyChallangePage_QX::Close() { gameObject()->SetActive(false); }

void DailyChallangePage_QX::OpenMenu() {
  Close();
  if (Menu_Veltrano* main = menuScriptRef.Get()) main->Open(0);
}
