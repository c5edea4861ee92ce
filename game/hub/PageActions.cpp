// The hub's answers to the pages' reports and to the decisions pages ask for directly. A pop-up
// missing from the hub's canvas is skipped: its decision falls through as when it is not shown. After every report the
// two analytics services get the page's level events.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/ui/graphic.h"
#include "game/hub/AdManager.h"
#include "game/hub/AnalyticsHandler.h"
#include "game/hub/LevelAnalyticsSetup.h"
#include "game/hub/MenuAdPageHandler.h"
#include "game/hub/PageName.h"
#include "game/hub/PlayServicesHandler.h"
#include "game/hub/RatePopHandler.h"
#include "game/hub/SharePopHandler.h"
#include "game/menu/Dailyrewardscript.h"
#include "game/menu/Watchvideoupgradescript.h"

using eng::Log;

namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Reports an event once per preference key: the key outlives the run, so later visits to the same
// page return at the first line. The key is written even when no hub is there to pass the event.
void AdManager::OneTimeMark(const std::string& name, const std::string& key) {
  if (eng::Prefs::HasKey(key)) return;
  if (AdManager* hub = instance.Get()) hub->StartCoroutine(hub->PassEvent(name));
  eng::Prefs::SetInt(key, 1);
}

// The name is taken by value so that the coroutine holds its own copy and does not depend on the
// caller's string.
eng::Coroutine AdManager::PassEvent(std::string Buttonref) {
  Log::Info("PassEvent " + Buttonref);
  co_return;
}

void AdManager::MenuAdPage(bool& openedFlag, bool onlyOnceRule) {
  // The order of these tests matters: the index is compared with -1 and the size before it is used
  // as a subscript. openedFlag is the calling page's own flag, so one page's opening does not
  // block another's.
  if (CurrentMenuAdIndex == -1 || MenuAdTextures.empty() ||
      CurrentMenuAdIndex >= static_cast<int>(MenuAdTextures.size()) || !MenuAdTextures[CurrentMenuAdIndex] ||
      openedFlag)
    return;
  MenuAdPageHandler* page = MenuAdPageHandler::instance.Get();
  if (!page) {
    Log::Info(std::string("menu-ad page due (rule ") + (onlyOnceRule ? "M" : "L") + "), but the hub has none");
    return;
  }
  // The texture comes from the same index that Open notes for the link, so picture and link belong
  // together.
  if (eng::RawImage* image = page->MenuAdImgNew.Get()) image->texture = MenuAdTextures[CurrentMenuAdIndex];
  page->Open();
  // The main menu, level selection and upgrade pages pass true: with IsMenuAdOnlyOnce at 0 their
  // flag stays false and the ad may return on the next visit. The two result pages pass false, so
  // their flag is set after one opening whatever that setting holds.
  if (!onlyOnceRule || IsMenuAdOnlyOnce == 1) openedFlag = true;
}

// Each page type has its own block, and the analytics calls after the switch run for all of them.
// An ad slot of AdInPages is on when it holds its position plus one (slot 3 holds 4), while a slot
// of MenuAdInPages is on when it holds 1. LC and LF schedule the timed ads; LCPage and LFPage
// handle the marks and menu ads.
void AdManager::RunActions(PageType CurrentPage, int LvlNo, int score) {
  Log::Info(std::string("----- RunActions pageType=") + PageName(CurrentPage) + " Currentlevelnumber" +
            std::to_string(LvlNo) + "::CurrentPageName" + CurrentPageName);
  const std::string level = std::to_string(LvlNo);
  switch (CurrentPage) {
    case PageType::Menu:
      if (SessionCount >= PlayServicesStartFrom)
        if (PlayServicesHandler* ps = PlayServicesHandler::instance.Get()) ps->CheckAutoSignIn();
      if (MenuAdInPages[0] == 1) MenuAdPage(IsMenuAdOpenedInMenu, true);
      // The ad is requested here, one page early, because level selection and upgrade only show
      // it.
      if (AdInPages[1] == 2 || AdInPages[2] == 3) RequestAd();
      Invoke("Opensessionbasedpopups", PopUpDelayTime);
      RequestRewardVideo();
      OneTimeMark("Menu", "MenuEvent");
      break;
    case PageType::LvlSelection:
      CurrentPageName = "LevelSelection";
      RequestRewardVideo();
      if (AdInPages[1] == 2) Invoke("ShowAd", LsAdDelay);
      if (MenuAdInPages[1] == 1) MenuAdPage(IsMenuAdOpenedInLvlSelection, true);
      OneTimeMark("LevelSelection", "LevelSelectionEvent");
      break;
    case PageType::Upgrade:
      RequestRewardVideo();
      if (AdInPages[2] == 3) Invoke("ShowAd", LsAdDelay);
      if (MenuAdInPages[2] == 1) MenuAdPage(IsMenuAdOpenedInUpgrade, true);
      OneTimeMark("Upgrade", "UpgradeEvent");
      break;
    case PageType::InGame:
      RequestRewardVideo();
      // One request covers the three slots that LC, PreLF and LF show from.
      if (AdInPages[3] == 4 || AdInPages[4] == 5 || AdInPages[5] == 6) RequestAd();
      // Levels up to 9 get a mark each, such as "7_Start"; level 10 and above share the single
      // "Start" mark.
      if (LvlNo > 9)
        OneTimeMark("Start", "StartEvent");
      else
        OneTimeMark(level + "_Start", level + "_Start");
      break;
    case PageType::LC:
      CurrentPageName = "Complete";
      // True means the share pop-up has been scheduled; it becomes visible only after
      // PopUpDelayTime.
      isPopUpOpened = CheckAndDisplayPopUp(LvlNo);
      if (AdInPages[3] == 4) Invoke("ShowAd", LcAdDelay);
      break;
    case PageType::LF:
      CurrentPageName = "Fail";
      if (AdInPages[5] == 6) Invoke("ShowAd", LfAdDelay);
      break;
    case PageType::PreLF:
      if (AdInPages[4] == 5) Invoke("ShowAd", PreLfAdDelay);
      break;
    // These transitions have no action of their own but still reach the analytics calls below.
    case PageType::PLFToLF:
    case PageType::PLFToGame:
    case PageType::PauseReset:
      break;
    case PageType::LCPage:
      CurrentPageName = "Complete";
      UnlockAchievements(LvlNo);
      if (score > 0) SubmitScore(score);
      if (LvlNo <= 9)
        OneTimeMark(level + "_Complete", level + "_Complete");
      else
        OneTimeMark("Complete", "CompleteEvent");
      if (MenuAdInPages[3] == 1) MenuAdPage(IsMenuAdOpenedInLC, false);
      break;
    case PageType::LFPage:
      CurrentPageName = "Fail";
      if (LvlNo <= 9)
        OneTimeMark(level + "_Fail", level + "_Fail");
      else
        OneTimeMark("Fail", "FailEvent");
      if (MenuAdInPages[4] == 1) MenuAdPage(IsMenuAdOpenedInLF, false);
      break;
  }
  if (AnalyticsHandler* a = AnalyticsHandler::Instance.Get()) a->SetGameAnalyticsEvent(CurrentPage, LvlNo, score);
  if (LevelAnalyticsSetup* a = LevelAnalyticsSetup::Instance.Get()) a->SetGameAnalyticsEvent(CurrentPage, LvlNo);
}

// ---- decisions ----------------------------------------------------------------------------------

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
  // A missing "IsFBShared" reads as "false", so the pop-up stays possible until another value is
  // stored.
  if (!isWifi_OR_Data_Availble() || !Contains(SharingPopInLevels, LvlNo) ||
      eng::Prefs::GetString("IsFBShared", "false") != "false")
    return false;
  Invoke("ShowSharePopUp", PopUpDelayTime);
  return true;
}

void AdManager::ShowRatePopWithCallback(int LvlNo, Callback SuccessCallback) {
  // The null owner means that the callback is kept until it runs, with no check that its component
  // still lives.
  ShowRatePopWithCallback(LvlNo, nullptr, std::move(SuccessCallback));
}

void AdManager::ShowRatePopWithCallback(int LvlNo, eng::Handle<eng::Component> owner,
                                        RatePopupCallback SuccessCallback) {
  Log::Info("ShowRatePopWithCallback level " + std::to_string(LvlNo));
  // The callback is stored before the check, because the check runs it at once when no pop-up is
  // due. Storing replaces an earlier callback that has not run yet.
  RateSuccessEvent.Set(owner, std::move(SuccessCallback));
  CheckAndDisplayRatePopUp(LvlNo);
}

bool AdManager::CheckAndDisplayRatePopUp(int LvlNo) {
  if (isWifi_OR_Data_Availble() && Contains(RatingPopInLevels, LvlNo) &&
      eng::Prefs::GetString("IsRated", "false") == "false") {
    // The stored callback waits for the pop-up to close.
    Invoke("ShowRatePopUp", PopUpDelayTime);
    return true;
  }
  // No pop-up is due, so the caller's continuation has already run when false is returned.
  RateSuccessEvent.Run();
  return false;
}

// Running empties the stored callback, so a second report for the same pop-up does nothing.
void AdManager::RatePopupCheckDone() { RateSuccessEvent.Run(); }

void AdManager::Opensessionbasedpopups() {
  // The session pop-up opens at most once while the flag stays set, and not before the session
  // count reaches its start value: with a start of 3, session 2 returns here.
  if (Sessionpopupopened || SessionCount < DailyRewardStartFromSessionCount) return;
  // Without the pop-up in the loaded scenes the flag stays false, so a later main-menu visit
  // tries again.
  Dailyrewardscript* popup = Dailyrewardscript::Obj.Get();
  if (!popup) return;
  popup->EnableDailyrewardpopup();
  Sessionpopupopened = true;
}

void AdManager::CheckUpgradeUnlockPopup(int LvlNo, Callback SuccessCallback) {
  CheckUpgradeUnlockPopup(LvlNo, nullptr, std::move(SuccessCallback));
}

void AdManager::CheckUpgradeUnlockPopup(int LvlNo, eng::Handle<eng::Component> owner,
                                        UpgradeUnlockCallback SuccessCallback) {
  // Stored before Open so that the callback is in place whenever the pop-up reports its closing.
  // If the level is not listed, the pop-up is absent or Open returns false, it runs below instead.
  UpgradeSuccessEvent.Set(owner, std::move(SuccessCallback));
  bool opened = false;
  if (Watchvideoupgradescript* popup = Watchvideoupgradescript::Obj.Get();
      popup && Contains(Watchvideoupgradelevelcomplete, LvlNo))
    opened = popup->Open(Watchvideoupgradescript::Watchvideopopuptype::Levelcompeltebased);
  // When it opened, the pop-up calls UpgradeUnlockPopupCheckDone as it closes.
  if (!opened) UpgradeSuccessEvent.Run();
}

void AdManager::UpgradeUnlockPopupCheckDone() { UpgradeSuccessEvent.Run(); }

void AdManager::ShowRatePopUp() {
  if (RatePopHandler* popup = RatePopHandler::instance.Get()) {
    popup->Open();
    return;
  }
  // Without the pop-up the level goes on at once.
  Log::Info("ShowRatePopUp: no rate pop-up under the hub");
  // The callback was left waiting when this call was scheduled; without this line the caller would
  // never continue.
  RateSuccessEvent.Run();
}

void AdManager::ShowSharePopUp() {
  // No callback waits on the share pop-up, so a missing one needs only a log line.
  if (SharePopHandler* popup = SharePopHandler::instance.Get())
    popup->Open();
  else
    Log::Info("ShowSharePopUp: no share pop-up under the hub");
}
// The game-services forwards; without the client on the hub object each logs and is skipped.
namespace {
// Returns null after logging the name of the skipped call, so each forward below needs just one
// test.
PlayServicesHandler* GameServices(const char* call) {
  PlayServicesHandler* ps = PlayServicesHandler::instance.Get();
  if (!ps) Log::Info(std::string(call) + ": no game-services client; skipped");
  return ps;
}
}  // namespace

void AdManager::SubmitScore(int score) {
  if (PlayServicesHandler* ps = GameServices("SubmitScore")) ps->SubmitScoreToLB(score);
}
void AdManager::UnlockAchievements(int LvlNo) {
  if (PlayServicesHandler* ps = GameServices("UnlockAchievements")) ps->Check_UnlockAchievement(LvlNo);
}
void AdManager::ShowLeaderBoards() {
  if (PlayServicesHandler* ps = GameServices("ShowLeaderBoards")) ps->ShowLeaderBoards();
}
void AdManager::ShowAchievements() {
  if (PlayServicesHandler* ps = GameServices("ShowAchievements")) ps->ShowAchievements();
}

void AdManager::CloseAllactivepopups() {
  AdManager* hub = instance.Get();
  if (!hub) return;
  for (const auto& popup : hub->Allpopups) {
    eng::GameObject* g = popup.Get();
    if (!g) continue;
    if (g->activeSelf()) g->SetActive(false);
    // The rate pop-up gets its Close even if it was already inactive, and after its object has
    // been hidden.
    if (RatePopHandler* rate = g->GetComponent<RatePopHandler>()) rate->Close();
  }
}

bool AdManager::Checkanyactivepopupmethod() {
  AdManager* hub = instance.Get();
  if (!hub) return false;
  // Only an active object counts: a pop-up still waiting out PopUpDelayTime is not reported, and
  // entries whose object is gone are passed over.
  for (const auto& popup : hub->Allpopups)
    if (eng::GameObject* g = popup.Get(); g && g->activeSelf()) return true;
  return false;
}
