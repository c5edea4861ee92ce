// Page reports and the hub's decisions without networks: one-time marks, delayed interstitials by
// switch set, decisions whose pop-up is not there, the rotation table and
// the interstitial gates.
#include "hub_test_support.h"

namespace hubtest {
namespace {

using PT = ServicesHub::PageType;

TEST_F(HubTest, OneTimeMarksAtLevels) {
  MakeHub();
  Frames();
  struct Row {
    PT page;
    int level;
    const char* key;
  };
  const Row rows[] = {{PT::InGame, 3, "3_Start"},      {PT::InGame, 9, "9_Start"},
                      {PT::InGame, 10, "StartEvent"},  {PT::InGame, 12, "StartEvent"},
                      {PT::LCPage, 3, "3_Complete"},   {PT::LCPage, 12, "CompleteEvent"},
                      {PT::LFPage, 9, "9_Fail"},       {PT::LFPage, 10, "FailEvent"},
                      {PT::Menu, 1, "MenuEvent"},      {PT::LvlSelection, 1, "LevelSelectionEvent"},
                      {PT::Upgrade, 1, "UpgradeEvent"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.key);
    hub->RunActions(r.page, r.level, 0);
    EXPECT_EQ(Prefs::GetInt(r.key, 0), 1);
  }
  EXPECT_FALSE(Prefs::HasKey("12_Start"));
  EXPECT_FALSE(Prefs::HasKey("10_Complete"));
}

TEST_F(HubTest, PageTypesAndSwitchSetsScheduleTheirInterstitials) {
  struct Row {
    PT page;
    std::vector<int> adIn;
    bool showAd;
    const char* pageName;
  };
  const Row rows[] = {
      {PT::LvlSelection, {1, 2, 0, 0, 0, 0}, true, "LevelSelection"},
      {PT::LvlSelection, {1, 0, 3, 4, 5, 6}, false, "LevelSelection"},
      {PT::Upgrade, {1, 0, 3, 0, 0, 0}, true, ""},
      {PT::Upgrade, {1, 2, 0, 4, 5, 6}, false, ""},
      {PT::LC, {1, 0, 0, 4, 0, 0}, true, "Complete"},
      {PT::LC, {1, 2, 3, 0, 5, 6}, false, "Complete"},
      {PT::LF, {1, 0, 0, 0, 0, 6}, true, "Fail"},
      {PT::LF, {1, 2, 3, 4, 5, 0}, false, "Fail"},
      {PT::PreLF, {1, 0, 0, 0, 5, 0}, true, ""},
      {PT::PauseReset, {1, 2, 3, 4, 5, 6}, false, ""},
      {PT::LCPage, {1, 2, 3, 4, 5, 6}, false, "Complete"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.page));
    Restart();
    MakeHub();
    Frames();
    hub->AdInPages = r.adIn;
    hub->RunActions(r.page, 1, 0);
    EXPECT_EQ(hub->IsInvoking("ShowAd"), r.showAd);
    EXPECT_EQ(hub->CurrentPageName, r.pageName);
  }
}

TEST_F(HubTest, DecisionsWithoutTheirPopUpGoOnWhenItWouldHaveOpened) {
  Net::SetReachableForTests(true);
  MakeHub();
  Frames();
  hub->RatingPopInLevels = {3};
  hub->SharingPopInLevels = {3};
  hub->Watchvideoupgradelevelcomplete = {3};
  int rated = 0, upgraded = 0;
  hub->ShowRatePopWithCallback(3, [&] { ++rated; });
  EXPECT_EQ(rated, 0);  // the rate pop-up is due after PopUpDelayTime
  RunFor(hub->PopUpDelayTime + 0.05f);
  EXPECT_EQ(rated, 1);  // there is none, so the level goes on
  hub->ShowRatePopWithCallback(4, [&] { ++rated; });
  EXPECT_EQ(rated, 2);  // not a rate level: before the call returns
  hub->CheckUpgradeUnlockPopup(3, [&] { ++upgraded; });
  EXPECT_EQ(upgraded, 1);
  hub->RatePopupCheckDone();
  hub->UpgradeUnlockPopupCheckDone();
  EXPECT_EQ(rated + upgraded, 3);  // each runs once
  hub->RunActions(PT::LC, 3, 0);
  EXPECT_TRUE(hub->isPopUpOpened);
  EXPECT_TRUE(hub->IsInvoking("ShowSharePopUp"));
  RunFor(hub->PopUpDelayTime + 0.05f);
  EXPECT_FALSE(hub->IsInvoking("ShowSharePopUp"));
  hub->RunActions(PT::LC, 4, 0);
  EXPECT_FALSE(hub->isPopUpOpened);
  Net::SetReachableForTests(std::nullopt);
}

TEST_F(HubTest, RotationTable) {
  MakeHub();
  Frames();
  struct Row {
    std::vector<int> list;
    int first;               // index after the reset
    std::vector<int> steps;  // indexes after each further step
  };
  const Row rows[] = {
      {{1, 2, 3}, 0, {1, 2, 0}}, {{0, 0, 2}, 2, {2, 2}}, {{0, 0}, 1, {1, 1}}, {{}, 0, {0}}, {{2, 0, 4, 0}, 0, {2, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.list.size());
    hub->RotationAdsList = r.list;
    hub->SetInitialAdIndex(false);
    EXPECT_EQ(hub->AdIndexAtRAdsList, r.first);
    for (int expected : r.steps) {
      hub->RotationAdCheckCount = 0;
      hub->setNextInterstitialAdIndex();
      EXPECT_EQ(hub->AdIndexAtRAdsList, expected);
    }
  }
  // A list shortened under an index past its end reads as no code and wraps at the next step.
  hub->RotationAdsList = {1, 2, 3, 4, 2};
  hub->SetInitialAdIndex(false);
  hub->AdIndexAtRAdsList = 4;
  hub->RotationAdsList = {2, 3};
  LogCapture log;
  hub->AdStartdelay = 0;
  hub->ShowAd();
  EXPECT_EQ(log.Count("----------- Ads Not Activated"), 1);
  EXPECT_EQ(hub->AdIndexAtRAdsList, 0);
}

TEST_F(HubTest, InterstitialGatesAndTheDelayedLoad) {
  Http::SetOffline(false);
  MakeHub();
  Frames();
  hub->AdStartdelay = 60;
  hub->AdDelay = 90;
  LogCapture log;
  hub->ShowAd();  // before AdStartdelay
  EXPECT_EQ(log.Count("------- Wait for addelay or Ads Not Activated"), 1);
  RunUntil(60.1f);
  hub->ShowAd();  // code 1: nothing shows, the gap starts, the rotation moves on
  EXPECT_EQ(log.Count("Wait for addelay"), 1);
  EXPECT_NEAR(hub->LastAdShownTime, Time::time(), 1e-4);
  EXPECT_EQ(hub->AdIndexAtRAdsList, 1);
  hub->ShowAd();  // inside the gap
  EXPECT_EQ(log.Count("Wait for addelay"), 2);
  // A load 30 s after the last interstitial waits half of the 60 s left.
  const float shown = hub->LastAdShownTime;
  RunUntil(shown + 30);
  if (Net::IsReachable()) {
    hub->RequestAd();
    EXPECT_TRUE(hub->IsInvoking("RequestAdWithDelay"));
    RunUntil(shown + 59.5f);
    EXPECT_TRUE(hub->IsInvoking("RequestAdWithDelay"));
    RunUntil(shown + 60.5f);
    EXPECT_FALSE(hub->IsInvoking("RequestAdWithDelay"));
  }
  // Sessions before AdsStartFromSession show nothing and keep the gap.
  hub->AdsStartFromSession = 5;
  RunUntil(shown + 100);
  hub->ShowAd();
  EXPECT_FLOAT_EQ(hub->LastAdShownTime, shown);
}

}  // namespace
}  // namespace hubtest
