// The daily pages and pop-ups as the shipped scenes hold them: the menu scene's daily bonus,
// daily challenge and daily-reward pop-up reached through their buttons, and the level scene's
// bike unlock pop-up with its pictures.
#include "engine/core/random.h"
#include "engine/io/date_time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/RCCoins.h"
#include "game/menu/DailyBonus_QX.h"
#include "game/menu/DailyChallangePage_QX.h"
#include "game/menu/Dailyrewardscript.h"
#include "game/menu/Watchvideoupgradescript.h"
#include "menu_test_support.h"

namespace menutest {
namespace {

class DailyPagesSceneTest : public MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    // Time stands still at now_ however long the scene runs, so the gate and countdown texts can
    // be compared exactly.
    DateTime::SetClock([this] { return now_; });
  }
  void TearDown() override {
    DateTime::ResetClock();
    // These static references outlive a test, so they are cleared before the next one loads its
    // scene.
    Dailyrewardscript::Obj = nullptr;
    Watchvideoupgradescript::Obj = nullptr;
    MenuSceneTest::TearDown();
  }
  // Fails if the button is missing or hidden, so a press stands for something the player could
  // reach. A failed ASSERT leaves only this helper, not the calling test.
  static void Press(const char* path) {
    GameObject* g = Obj(path);
    ASSERT_NE(g, nullptr) << path;
    ASSERT_TRUE(g->activeInHierarchy()) << path;
    g->GetComponent<Button>()->Press();
  }
  // A fresh start of the menu, after its opening sequence, with the main page open.
  void MenuOnMainPage() {
    // Session state survives a scene load, so the start page is set again before each load of the
    // menu.
    MenuSession::startwithPage = 0;
    LoadMenu();
    RunFor(8);
    ASSERT_TRUE(Obj("/MainPage"));
  }
  DateTime now_ = DateTime(2026, 5, 5, 20, 0, 0);
};

TEST_F(DailyPagesSceneTest, TheDailyBonusPageClaimsTheFirstDay) {
  MenuOnMainPage();
  EXPECT_FALSE(Obj("/DailyBonus")) << "hidden until asked for";
  Press("/MainPage/DailyBonusButton");
  EXPECT_FALSE(Obj("/MainPage"));
  ASSERT_TRUE(Obj("/DailyBonus"));
  RunFor(2.5f);
  auto* page = Obj("/DailyBonus")->GetComponent<DailyBonus_QX>();
  ASSERT_EQ(page->objects.size(), 8u);
  // The list counts from zero: objects[0] is day 1, the one day drawn white, and the remaining
  // seven stay grey until due.
  EXPECT_EQ(page->objects[0]->thisImg->color, Color::white()) << "day 1 is due";
  for (size_t d = 1; d < 8; ++d) EXPECT_EQ(page->objects[d]->thisImg->color, Color::grey()) << d;
  Press("/DailyBonus/ClaimButton");
  EXPECT_EQ(StoreManager::GetCoins(), 1000);
  // The claim pays 1000 coins and moves the stored day to 1 at once; the page itself closes a
  // little later, hence the wait below.
  EXPECT_EQ(RCCoins::GetCurrentDay(), 1);
  EXPECT_TRUE(page->objects[0]->tick->activeSelf());
  RunFor(0.6f);
  EXPECT_FALSE(Obj("/DailyBonus")) << "closed after the claim";
  EXPECT_TRUE(Obj("/MainPage")) << "the main page again under it";
}

TEST_F(DailyPagesSceneTest, TheDailyChallengeShowsItsPanelsAndStartsTheLevel) {
  // Makes the run repeatable. The level is read from the page and checked against its range, not
  // predicted, since the random stream is shared.
  Random::InitState(5);
  MenuOnMainPage();
  Press("/MainPage/DailyChallengeButton");
  ASSERT_TRUE(Obj("/DailyChallenge"));
  RunFor(2);
  // Kept before Play is pressed, because the page is gone once the menu is loaded again.
  int level = Obj("/DailyChallenge")->GetComponent<DailyChallangePage_QX>()->dailyChalLevel;
  EXPECT_GE(level, 5);
  EXPECT_LE(level, 13);
  EXPECT_TRUE(Obj("/DailyChallenge/YesPop"));
  EXPECT_FALSE(Obj("/DailyChallenge/NoPop"));
  Press("/DailyChallenge/YesPop/PlayButton");
  EXPECT_TRUE(MenuSession::isDailyChalLevelPlaying);
  // The level index counts from zero, so a draw of 13 is loaded as 12.
  EXPECT_EQ(LevelsManager::levelToLoad, level - 1);
  EXPECT_EQ(loading::asyncSceneName, "Game_Main");
  EXPECT_EQ(Prefs::GetString("dailyCTime_QX", ""), now_.AddDays(1).ToString());
  // Back in the menu two hours later: the countdown panel.
  now_ = now_.AddHours(2);
  // Drops the level load that Play began, so the menu can be loaded again as a fresh start.
  loading::asyncObject.reset();
  MenuOnMainPage();
  Press("/MainPage/DailyChallengeButton");
  RunFor(1);
  EXPECT_FALSE(Obj("/DailyChallenge/YesPop"));
  ASSERT_TRUE(Obj("/DailyChallenge/NoPop"));
  // The gate was set 24 hours ahead and two have passed, which leaves 22:0:0.
  EXPECT_EQ(Obj("/DailyChallenge/NoPop/Countdown")->GetComponent<Text>()->text, "22:0:0");
  Press("/DailyChallenge/BackButton");
  EXPECT_FALSE(Obj("/DailyChallenge"));
  EXPECT_TRUE(Obj("/MainPage"));
}

TEST_F(DailyPagesSceneTest, TheDailyRewardPopUpWaitsHiddenAndPaysItsClaim) {
  MenuOnMainPage();
  // The static reference reaches the pop-up while its object is switched off, when a check by path
  // would treat it as hidden.
  Dailyrewardscript* popup = Dailyrewardscript::Obj.Get();
  ASSERT_NE(popup, nullptr) << "the pop-up is there for the hub to find";
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  popup->EnableDailyrewardpopup();
  EXPECT_TRUE(Obj("/DailyRewardPopup/Design0"));
  // The claim button appears only after a delay, so the test waits 3.1 s before pressing it.
  EXPECT_FALSE(Obj("/DailyRewardPopup/Design0/ClaimButton"));
  RunFor(3.1f);
  Press("/DailyRewardPopup/Design0/ClaimButton");
  EXPECT_EQ(StoreManager::GetCoins(), 1000);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  // Opening it again switches from Design0 to Design1, so the choice of design has to outlast the
  // closing of the pop-up.
  popup->EnableDailyrewardpopup();
  EXPECT_TRUE(Obj("/DailyRewardPopup/Design1")) << "the other design next time";
}

TEST_F(DailyPagesSceneTest, TheLevelSceneHoldsTheBikeUnlockPopUp) {
  // Started before the load, so errors logged while the scene is being built are caught too.
  LogCapture log;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
  Frames();
  for (const LogEntry& e : log.Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
  Watchvideoupgradescript* popup = Watchvideoupgradescript::Obj.Get();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  ASSERT_EQ(popup->Allweaponsimgs.size(), 10u);
  for (auto& s : popup->Allweaponsimgs) EXPECT_TRUE(s && s->texture) << "every bike has its picture";
  ASSERT_TRUE(popup->Open(Watchvideoupgradescript::Watchvideopopuptype::Levelcompeltebased));
  EXPECT_TRUE(Obj("/WatchVideoUpgradePopup/Design0"));
  // With no bikes stored as unlocked, the offer is the second picture, index 1.
  EXPECT_EQ(Obj("/WatchVideoUpgradePopup/Design0/Picture")->GetComponent<Image>()->sprite, popup->Allweaponsimgs[1]);
  // The close button, like the claim button of the reward pop-up, is pressed only after a wait.
  RunFor(3.1f);
  Press("/WatchVideoUpgradePopup/Design0/CloseButton");
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
}  // namespace menutest
