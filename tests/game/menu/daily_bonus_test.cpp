// The daily-bonus page over the daily coin calendar, and the daily-reward pop-up: its designs,
// its reveal, and one reward per opening.
#include <optional>

#include "engine/io/date_time.h"
#include "engine/ui/graphic.h"
#include "game/core/RCCoins.h"
#include "game/menu/DailyBonus_QX.h"
#include "game/menu/Dailyrewardscript.h"
#include "menu_test_support.h"
#include "video_hub_stand_in.h"

namespace menutest {

ENG_CLASS(VideoHub, eng::MonoBehaviour)
ENG_END()

namespace {

// The clock stands still at this moment, and the rows place the last gift relative to it: 25 hours
// earlier is 17:30 on 1 March.
const DateTime kNow(2026, 3, 2, 18, 30, 0);

// Replaces the clock with now_ and builds a page of day entries in code. The stored day counts the
// gifts already paid and is at the same time the zero-based index of the entry due next: with day
// 3, entries 0 to 2 are ticked and entry 3 is bright.
class DailyBonusTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    DateTime::SetClock([this] { return now_; });
  }
  void TearDown() override {
    // The clock function captures this fixture, so it is reset before the fixture goes away.
    DateTime::ResetClock();
    Dailyrewardscript::Obj = nullptr;
    MenuTest::TearDown();
  }
  // The page with `entries` day entries (a picture and a hidden tick each), created switched off
  // as the menu scene holds it.
  DailyBonus_QX* BonusPage(int entries) {
    GameObject* page = GameObject::Create("DailyBonus");
    page->SetActive(false);
    auto* bonus = page->AddComponent<DailyBonus_QX>();
    for (int d = 0; d < entries; ++d) {
      GameObject* e = GameObject::Create("Day" + std::to_string(d + 1));
      e->transform()->SetParent(page->transform());
      auto* entry = e->AddComponent<dailyBonusObj_QX>();
      entry->thisImg = e->AddComponent<Image>();
      GameObject* tick = GameObject::Create("Tick");
      tick->transform()->SetParent(e->transform());
      tick->SetActive(false);
      entry->tick = tick;
      // The position in the list is the day index, so the object named Day1 is entry 0.
      bonus->objects.push_back(entry);
    }
    return bonus;
  }
  static std::vector<bool> Ticks(DailyBonus_QX* page) {
    std::vector<bool> out;
    for (auto& e : page->objects) out.push_back(e->tick->activeSelf());
    return out;
  }
  // Bright means exactly white, the colour of the entry that is due; the first test checks that
  // the others are grey.
  static std::vector<bool> Bright(DailyBonus_QX* page) {
    std::vector<bool> out;
    for (auto& e : page->objects) out.push_back(e->thisImg->color == Color::white());
    return out;
  }
  DateTime now_ = kNow;
};

TEST_F(DailyBonusTest, TheFirstFrameShowsThePaidDaysAndTheDayDue) {
  struct Row {
    const char* what;
    // Empty leaves BikeDay unset, as on a first start.
    std::optional<int> day;
    int entries;
    std::vector<bool> ticks, bright;
    int skipped;  // log lines of entries the page does not have
  } rows[] = {
      {"fresh", {}, 8, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"day 3", 3, 8, {1, 1, 1, 0, 0, 0, 0, 0}, {0, 0, 0, 1, 0, 0, 0, 0}, 0},
      {"day 8: all paid, no entry 8", 8, 8, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}, 1},
      {"a negative day", -5, 8, {0, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"day 6 on a page of five entries", 6, 5, {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, 1},
  };
  // Day 8 of eight entries ticks all of them, and the missing entry 8 is logged once. Day 6 on
  // five entries ticks what is there and also logs once. A negative day looks like a fresh start.
  for (const Row& r : rows) {
    Prefs::DeleteAll();
    if (r.day) Prefs::SetInt("BikeDay", *r.day);
    DailyBonus_QX* page = BonusPage(r.entries);
    LogCapture log;
    page->Open();
    Frames();
    EXPECT_EQ(Ticks(page), r.ticks) << r.what;
    EXPECT_EQ(Bright(page), r.bright) << r.what;
    for (auto& e : page->objects)
      if (e->thisImg->color != Color::white()) {
        EXPECT_EQ(e->thisImg->color, Color::grey()) << r.what;
      }
    EXPECT_EQ(log.Count("no day entry"), r.skipped) << r.what;
    EXPECT_TRUE(DailyBonus_QX::dailyBonusOpened);
    // Removes this row's page before the next row builds its own.
    Object::DestroyImmediate(page->gameObject());
  }
}

TEST_F(DailyBonusTest, ClaimPaysTheDueGiftTicksItsDayAndCloses) {
  struct Row {
    const char* what;
    std::optional<int> day;
    std::optional<TimeSpan> since;  // since the last gift
    int paid;
    // A zero-based entry index, so a fresh start ticks entry 0 and moves the day to 1.
    int tickedDay;  // −1: no new tick
    int dayAfter;
  } rows[] = {
      {"day 0 (fresh)", {}, {}, 1000, 0, 1},
      {"day 3, 25 hours on", 3, TimeSpan::FromHours(25), 3000, 3, 4},
      {"day 3, one hour on", 3, TimeSpan::FromHours(1), 0, -1, 3},
      {"day 8", 8, TimeSpan::FromDays(3), 0, -1, 8},
  };
  for (const Row& r : rows) {
    Prefs::DeleteAll();
    StoreManager::totalCoins = 0;
    if (r.day) Prefs::SetInt("BikeDay", *r.day);
    // The time of the last gift is stored as text. Without it, as in the fresh row, the gift is
    // due at once.
    if (r.since) Prefs::SetString("RCcoins", (kNow - *r.since).ToString());
    DailyBonus_QX* page = BonusPage(8);
    page->Open();
    Frames();
    // The ticks before the claim are the base for the expectation, so the check also catches a
    // tick that was lost or set on another day.
    std::vector<bool> before = Ticks(page);
    // On day 3 after 25 hours this pays 3000, ticks entry 3 and moves to day 4. After one hour, or
    // on day 8 with the calendar used up, it pays nothing and changes no tick, yet the page still
    // closes.
    page->ClaimBonus();
    EXPECT_EQ(StoreManager::GetCoins(), r.paid) << r.what;
    EXPECT_EQ(RCCoins::GetCurrentDay(), r.dayAfter) << r.what;
    std::vector<bool> expected = before;
    if (r.tickedDay >= 0) expected[r.tickedDay] = true;
    EXPECT_EQ(Ticks(page), expected) << r.what;
    // The two runs end 0.45 s and 0.55 s after the claim, on either side of the half-second close.
    RunFor(0.45f);
    EXPECT_TRUE(page->gameObject()->activeSelf()) << r.what << ": still open just before 0.5 s";
    RunFor(0.1f);
    EXPECT_FALSE(page->gameObject()->activeSelf()) << r.what << ": closed 0.5 s after the claim";
    Object::DestroyImmediate(page->gameObject());
  }
}

// ---- the daily-reward pop-up ----------------------------------------------------------------------

class DailyRewardTest : public DailyBonusTest {
 protected:
  // The pop-up with `designs` designs and two claim buttons, as the menu scene holds it: active
  // in the file, so it switches itself off when created.
  Dailyrewardscript* Popup(int designs = 2) {
    GameObject* root = GameObject::Create("DailyRewardPopup");
    root->SetActive(false);
    auto* popup = root->AddComponent<Dailyrewardscript>();
    for (int i = 0; i < designs; ++i) {
      GameObject* d = GameObject::Create("Design" + std::to_string(i));
      d->transform()->SetParent(root->transform());
      popup->Rewardpopuptypes.push_back(d);
      for (const char* name : {"Claim", "Video"}) {
        GameObject* b = GameObject::Create(name);
        // Both buttons of each design go into one common list, so two designs give four entries
        // that are shown and hidden together.
        b->transform()->SetParent(d->transform());
        popup->Allclaimsbuttons.push_back(b);
      }
    }
    // Activated last, when both lists are filled, because the first activation is when the pop-up
    // registers and hides itself.
    root->SetActive(true);
    return popup;
  }
  VideoHub* Hub() { return GameObject::Create("Hub")->AddComponent<VideoHub>(); }
  // Gives the index of the active design or -1 when none is active, and fails the test if a second
  // one is active.
  static int ShownDesign(Dailyrewardscript* p) {
    int shown = -1;
    for (size_t i = 0; i < p->Rewardpopuptypes.size(); ++i)
      if (p->Rewardpopuptypes[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "one design at a time";
        shown = static_cast<int>(i);
      }
    return shown;
  }
  // Needs at least one button: with an empty list all stays true and any stays false, and the
  // check below fails.
  static bool ButtonsShown(Dailyrewardscript* p) {
    bool all = true, any = false;
    for (auto& b : p->Allclaimsbuttons) {
      all = all && b->activeSelf();
      any = any || b->activeSelf();
    }
    EXPECT_EQ(all, any) << "the buttons show together";
    return all;
  }
};

TEST_F(DailyRewardTest, HiddenWhenCreatedAndTheDesignsTakeTurnsAcrossRuns) {
  std::vector<int> shown;
  // Three runs over two designs show the turn wrapping around: 0, 1, then 0 again.
  for (int run = 0; run < 3; ++run) {
    Dailyrewardscript* popup = Popup();
    EXPECT_EQ(Dailyrewardscript::Obj.Get(), popup);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(ShownDesign(popup), -1);
    Prefs::SetInt("SessionCount", 4 + run);
    LogCapture log;
    popup->EnableDailyrewardpopup();
    EXPECT_EQ(popup->Sessioncount, 4 + run);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    EXPECT_TRUE(popup->Popupopened);
    // The pop-up is open, but its buttons stay hidden until their delay has passed.
    EXPECT_FALSE(ButtonsShown(popup));
    EXPECT_EQ(log.Count("DailyReward popuptype=" + std::to_string(run % 2)), 1);
    shown.push_back(ShownDesign(popup));
    // Ends the run with its objects while the stored values remain, so the next pop-up goes on
    // from the saved design.
    Runtime::Destroy();  // the next process start, same store
    Runtime::Create(RuntimeOptions{});
  }
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 0}));
  Prefs::SetInt("Dailyrewardpopup", 7);
  Dailyrewardscript* popup = Popup();
  popup->Open();
  EXPECT_EQ(ShownDesign(popup), 0) << "a stored design past the last reads as 0";
  // The stored number is the design for the next opening: design 0 was shown, so 1 is saved.
  EXPECT_EQ(Prefs::GetInt("Dailyrewardpopup", -1), 1);
}

TEST_F(DailyRewardTest, APopupWithoutDesignsStillOpensAndPays) {
  Dailyrewardscript* popup = Popup(0);
  LogCapture log;
  popup->Open();
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(log.Count("no design"), 1);
  // With no designs there is no next one to save, so the stored number is 0.
  EXPECT_EQ(Prefs::GetInt("Dailyrewardpopup", -1), 0);
  popup->ClaimRewardbuttonfunction();
  EXPECT_EQ(StoreManager::GetCoins(), 1000);
}

TEST_F(DailyRewardTest, TheButtonsAppearAfterThreeSecondsWhileNoMenuAdIsPending) {
  struct Row {
    const char* what;
    bool hub;
    bool menuAd;  // the hub's IsMenuadloaded during the first 5 s
  } rows[] = {{"no hub", false, false}, {"hub, no menu ad", true, false}, {"menu ad pending", true, true}};
  for (const Row& r : rows) {
    VideoHub* hub = r.hub ? Hub() : nullptr;
    if (hub) hub->IsMenuadloaded = r.menuAd;
    Dailyrewardscript* popup = Popup();
    popup->Open();
    RunFor(2.9f);
    EXPECT_FALSE(ButtonsShown(popup)) << r.what;
    // Brings the total to 5 s, well past the three-second delay, so buttons that are still hidden
    // are held back by the pending menu ad.
    RunFor(2.1f);
    EXPECT_EQ(ButtonsShown(popup), !r.menuAd) << r.what;
    if (hub) {
      // Opening the pop-up marks the session pop-up as shown on the hub, which the hub's own
      // once-per-run decision relies on.
      EXPECT_TRUE(hub->Sessionpopupopened) << r.what;
      hub->IsMenuadloaded = false;
      // Slightly more than the full delay, so the buttons must be there however much of the count
      // had passed before the ad went away.
      RunFor(3.05f);
      EXPECT_TRUE(ButtonsShown(popup)) << r.what << ": the count goes on once the menu ad is gone";
    }
    Object::DestroyImmediate(popup->gameObject());
    if (hub) Object::DestroyImmediate(hub->gameObject());
    // The static pointer would otherwise still refer to the hub destroyed above.
    ServicesHub::instance = nullptr;
  }
}

// The reward belongs to an opening, not to a button. In "vcR" the claim pays 1000 and closes, so
// the late video adds nothing; in "vRovR" reopening allows a second 2000. A video without a reward
// uses nothing up, so "vNc" still pays 1000.
TEST_F(DailyRewardTest, ClaimOrVideoPaysOncePerOpening) {
  // Steps: c claim, v the video button, R / N the video ends rewarded / not, x close, o open.
  struct Row {
    const char* steps;
    int coins;
    bool openAfter;
  } rows[] = {
      {"c", 1000, false},   {"cc", 1000, false},    {"vR", 2000, false},   {"vN", 0, true},
      {"vNc", 1000, false}, {"vcR", 1000, false},   {"vxR", 0, false},     {"vRc", 2000, false},
      {"coc", 2000, false}, {"vRovR", 4000, false}, {"vvRR", 2000, false},
  };
  for (const Row& r : rows) {
    StoreManager::totalCoins = 0;
    Prefs::DeleteAll();
    VideoHub* hub = Hub();
    Dailyrewardscript* popup = Popup();
    popup->Open();
    for (const char* s = r.steps; *s; ++s) switch (*s) {
        case 'c':
          popup->ClaimRewardbuttonfunction();
          break;
        case 'v':
          popup->Watchvideorewardbuttonfunction();
          break;
        case 'R':
        case 'N':
          // The test ends the video itself, so the result can arrive after a claim, a close or a
          // second click.
          hub->EndVideo(*s == 'R');
          break;
        case 'x':
          popup->Close();
          break;
        case 'o':
          popup->Open();
          break;
      }
    EXPECT_EQ(StoreManager::GetCoins(), r.coins) << r.steps;
    EXPECT_EQ(popup->gameObject()->activeSelf(), r.openAfter) << r.steps;
    Object::DestroyImmediate(popup->gameObject());
    Object::DestroyImmediate(hub->gameObject());
    ServicesHub::instance = nullptr;
  }
}

TEST_F(DailyRewardTest, WithoutAHubTheVideoButtonDoesNothing) {
  Dailyrewardscript* popup = Popup();
  popup->Open();
  popup->Watchvideorewardbuttonfunction();
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  // The video click had no effect, so the reward of this opening is still there to claim.
  popup->ClaimRewardbuttonfunction();
  EXPECT_EQ(StoreManager::GetCoins(), 1000);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
}  // namespace menutest
