// The classic menu's page slides, opening sequence, scaling, cash label, the daily gate and its
// countdown label, and the main page's and daily pop-up's buttons.
#include <cmath>

#include "classic_menu_test_support.h"
#include "engine/core/scene_manager.h"
#include "game/classic/menus/Menu_Orlek.h"
#include "game/core/gameEnum.h"

namespace classicmenutest {
namespace {

// Builds a scene of bare pages, covers and buttons under one menu object, then drives it by slide
// calls, taps and a fixed clock. Menu state such as InMenuActive and morecoinposs is static, so it
// outlives a single menu object; the test that loops over several menus starts a new runtime for
// each.
class SlidesTest : public ClassicMenuTest {
 protected:
  // Every page, cover and button the slides and buttons name, under the menu object.
  Menu_Orlek* MakeMenu(const char* timerText = "Wait") {
    GameObject* root = GameObject::Create("menu");
    // The object stays inactive until its children and both components exist, so the start code
    // that runs on activation finds the pages and labels already in place.
    root->SetActive(false);
    Transform* r = root->transform();
    Transform* mainPage = nullptr;
    for (const char* page :
         {"MenuPage", "SettingsPage", "SelectLevelPage", "UserlvlPage", "upgradePage", "SettingsPageMorvane",
          "SelectThemePage", "DownloadlvPage", "CreatePage1", "DialyChallengepopup"}) {
      GameObject* g = GameObject::Create(page);
      g->transform()->SetParent(r, false);
      // Kept so that the four main page buttons become children of MenuPage and travel with it
      // when it slides.
      if (std::string(page) == "MenuPage") mainPage = g->transform();
    }
    GameObject* slider = GameObject::Create("sliderVertical");
    slider->transform()->SetParent(r, false);
    GameObject::Create("sliderHorizontal")->transform()->SetParent(r, false);
    GameObject::Create("slidercreateHorizontal")->transform()->SetParent(r, false);
    for (const char* cover : {"startblack", "userblack", "Downloadblurbg", "Creteblurbg"})
      Tex(cover, 0.5f, 0.5f, 0, 0, r);
    Tex("OptionBtn", 0.2f, 0.5f, 0.1f, 0.1f, mainPage);
    Tex("PlaylvlBtn", 0.4f, 0.5f, 0.1f, 0.1f, mainPage);
    Tex("UserlvlBtn", 0.6f, 0.5f, 0.1f, 0.1f, mainPage);
    Tex("DialyChallengeBtn", 0.8f, 0.5f, 0.1f, 0.1f, mainPage);
    Tex("dailypopupclose", 0.8f, -0.2450356f, 0.1f, 0.1f, r);
    Tex("DialychallengePlaylvlBtn", 0.5f, -0.3083245f, 0.1f, 0.1f, r);
    GameObject* timer = GameObject::Create("DailyChallangeTimer");
    timer->transform()->SetParent(r, false);
    timer->AddComponent<GuiText>()->text = timerText;
    auto* menu = root->AddComponent<Menu_Orlek>();
    root->AddComponent<MenuBtns>();
    root->SetActive(true);
    Frames(1);
    return menu;
  }
  static void Clock(int day, int hour, int minute = 0) {
    // The clock function is called long after this method has returned, so it captures the three
    // numbers by value. Year and month are fixed; a test can only vary the day, hour and minute.
    DateTime::SetClock([=] { return DateTime(2026, 5, day, hour, minute); });
  }
  static void StoreDaily(int day, int hour, int minute = 0) {
    Prefs::SetInt("dailyDay", day);
    Prefs::SetInt("dailyTime", hour);
    Prefs::SetInt("dailyMinute", minute);
  }
};

TEST_F(SlidesTest, EachSlideEndsAtItsPlaceAndMovesTheCashLabelAsListed) {
  using Op = void (*)();
  struct Row {
    const char* name;
    Op op;
    const char* object;
    char axis;
    float value;
    int coins;  // morecoinposs after the slide: W (1), -10 (-1) or unchanged (0)
  };
  // The rows run in this order on one menu, so a Down row starts from where the Up row before it
  // left the page. As an example of the last column, userlvlUp sets morecoinposs to -10 while
  // userlvlDown does not touch it.
  const Row rows[] = {
      {"MenuUp", &Menu_Orlek::MenuUp, "MenuPage", 'y', 0, 1},
      {"MenuDown", &Menu_Orlek::MenuDown, "MenuPage", 'y', -1.0894f, -1},
      {"OptionsUp", &Menu_Orlek::OptionsUp, "SettingsPage", 'y', 0, 0},
      {"OptionsDown", &Menu_Orlek::OptionsDown, "SettingsPage", 'y', -0.3972841f, 0},
      {"levelSelectionUp", &Menu_Orlek::levelSelectionUp, "SelectLevelPage", 'y', 0.3f, 0},
      {"levelSelectionDown", &Menu_Orlek::levelSelectionDown, "SelectLevelPage", 'y', -0.8f, 0},
      {"userlvlUp", &Menu_Orlek::userlvlUp, "UserlvlPage", 'x', 0, -1},
      {"userlvlDown", &Menu_Orlek::userlvlDown, "UserlvlPage", 'x', -2.2f, 0},
      {"upgradePageUp", &Menu_Orlek::upgradePageUp, "upgradePage", 'y', 0.3f, 1},
      {"upgradePageDown", &Menu_Orlek::upgradePageDown, "upgradePage", 'y', -0.8f, 0},
      {"settingsPageUp", &Menu_Orlek::settingsPageUp, "SettingsPageMorvane", 'y', 0.3f, 0},
      {"settingsPageDown", &Menu_Orlek::settingsPageDown, "SettingsPageMorvane", 'y', -0.8f, 0},
      {"SelectthemeUp", &Menu_Orlek::SelectthemeUp, "SelectThemePage", 'y', 0.3f, 0},
      {"SelectthemeDown", &Menu_Orlek::SelectthemeDown, "SelectThemePage", 'y', -1.4f, 0},
      {"DownloadlvlUp", &Menu_Orlek::DownloadlvlUp, "DownloadlvPage", 'y', 0, 0},
      {"DownloadlvlDown", &Menu_Orlek::DownloadlvlDown, "DownloadlvPage", 'y', -1.083333f, 0},
      {"CreatelvlUp", &Menu_Orlek::CreatelvlUp, "CreatePage1", 'y', 0, 0},
      {"CreatelvlDown", &Menu_Orlek::CreatelvlDown, "CreatePage1", 'y', -1.08f, 0},
      {"DailychallangeDown", &Menu_Orlek::DailychallangeDown, "dailypopupclose", 'y', -0.2450356f, 1},
  };
  MakeMenu();
  RunFor(3);  // the opening is over
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // 7 is neither W() nor -10, so it survives only if the slide leaves the field alone. The field
    // is checked before time advances, because the label changes at the call and not when the
    // slide ends.
    Menu_Orlek::morecoinposs = 7;
    row.op();
    EXPECT_EQ(Menu_Orlek::morecoinposs, row.coins == 1 ? W() : row.coins == -1 ? -10 : 7);
    RunFor(2.2f);
    const Vector3 p = Obj(row.object)->transform()->position();
    // Only the user level page moves sideways; the other rows compare y.
    EXPECT_NEAR(row.axis == 'x' ? p.x : p.y, row.value, 1e-5f);
  }
  // The pop-up stands outside the table because one call moves two buttons and also scales the
  // pop-up, unevenly, to 0.55 by 0.6.
  Menu_Orlek::mee->DailychallangeUp();
  EXPECT_EQ(Menu_Orlek::morecoinposs, -10);
  RunFor(1);
  EXPECT_NEAR(Y("DialychallengePlaylvlBtn"), 0.3428846f, 1e-5f);
  EXPECT_NEAR(Y("dailypopupclose"), 0.7537314f, 1e-5f);
  EXPECT_NEAR(Obj("DialyChallengepopup")->transform()->localScale().x, 0.55f, 1e-4f);
  EXPECT_NEAR(Obj("DialyChallengepopup")->transform()->localScale().y, 0.6f, 1e-4f);
  // Opening the download page does more than the table row shows: it also dims the backdrop to
  // half and moves the horizontal slider.
  Menu_Orlek::DownloadlvlUp();
  RunFor(2);
  EXPECT_NEAR(Alpha("Downloadblurbg"), 0.5f, 1e-5f);
  EXPECT_NEAR(Y("sliderHorizontal"), -5.815f, 1e-5f);
}

// The third argument acts as a divisor of the height: 720 / -10 gives -72, and 720 / 1280 comes
// out as 0. The label is 1280 / 18, about 71.1, high, so at -72 it ends just above the screen's
// top edge. A position of 0 must give 0 and not a division by zero.
TEST_F(SlidesTest, TheCashLabelSitsAtTheTopOrAboveTheScreen) {
  EXPECT_FLOAT_EQ(Menu_Orlek::CashLabelRect(1280, 720, 1280).y, 0);
  EXPECT_FLOAT_EQ(Menu_Orlek::CashLabelRect(1280, 720, -10).y, -72);
  EXPECT_FLOAT_EQ(Menu_Orlek::CashLabelRect(1280, 720, 0).y, 0);
  const Rect r = Menu_Orlek::CashLabelRect(1280, 720, 1280);
  EXPECT_FLOAT_EQ(r.x, 1280 / 1.42f);
  EXPECT_FLOAT_EQ(r.width, 1280 / 3.5f);
  EXPECT_FLOAT_EQ(r.height, 1280 / 18.0f);
}

TEST_F(SlidesTest, TheOpeningSlidesTheUserLevelsOutAndTheMainPageInAfterSixTenths) {
  // Stored before the menu is made, since coinsformenu is filled from it during the start.
  Prefs::SetInt(gameEnum::Earnedcash, 1234);
  Menu_Orlek* menu = MakeMenu();
  EXPECT_EQ(Menu_Orlek::mee.Get(), menu);
  EXPECT_EQ(Menu_Orlek::coinsformenu, "1234");
  EXPECT_EQ(Menu_Orlek::morecoinposs, -10);
  EXPECT_EQ(menu->moreCoins.fontSize, W() / 45);
  EXPECT_EQ(Obj("DailyChallangeTimer")->GetComponent<GuiText>()->fontSize, W() / 60);
  EXPECT_TRUE(Menu_Orlek::Slidercontrol->activeSelf());
  // The two checkpoints, 0.5 and 0.62, lie on either side of the 0.6 second switch. At that moment
  // the main page becomes active, the cash label comes into view and the slider object is switched
  // off, while the slides themselves still need time to finish.
  RunUntil(0.5f);
  EXPECT_FALSE(Menu_Orlek::InMenuActive);
  // Buttons are inert before the main page is in.
  Tap("PlaylvlBtn");
  EXPECT_FALSE(Menu_Orlek::InMenuActive);
  RunUntil(0.62f);
  EXPECT_TRUE(Menu_Orlek::InMenuActive);
  EXPECT_EQ(Menu_Orlek::morecoinposs, W());
  EXPECT_FALSE(Menu_Orlek::Slidercontrol->activeSelf());
  RunFor(2);
  EXPECT_NEAR(X("UserlvlPage"), -2.2f, 1e-5f);
  EXPECT_NEAR(Y("MenuPage"), 0, 1e-5f);
  EXPECT_NEAR(Alpha("userblack"), 0, 1e-5f);
  EXPECT_NEAR(Alpha("startblack"), 0, 1e-5f);
}

TEST_F(SlidesTest, MainPageButtonsLeadToTheirPagesAndTheDailyPopUpOnlyWhenOpen) {
  MakeMenu();
  RunFor(1);
  Tap("OptionBtn");
  EXPECT_FALSE(Menu_Orlek::InMenuActive);
  EXPECT_TRUE(Menu_Orlek::InOptionsActive);
  Tap("PlaylvlBtn");  // inert now
  RunFor(2);
  // Level selection would have risen to 0.3 had the tap been taken. It is still at 0, where it was
  // created, which shows that PlaylvlBtn is ignored while the options are open.
  EXPECT_NEAR(Y("SelectLevelPage"), 0, 1e-5f);
  // Makes the main page active again at once, so the next tap is accepted without waiting for the
  // slide.
  Menu_Orlek::MenuUp();
  Tap("UserlvlBtn");
  EXPECT_TRUE(Menu_Orlek::Slidercontrol->activeSelf());
  EXPECT_FALSE(Menu_Orlek::InMenuActive);
  Menu_Orlek::MenuUp();
  // Set directly to test the button apart from the clock; the rules that normally decide this flag
  // have their own test below.
  Menu_Orlek::canPlayChallenge = false;
  Tap("DialyChallengeBtn");
  EXPECT_TRUE(Menu_Orlek::InMenuActive) << "closed: nothing happens";
  Menu_Orlek::canPlayChallenge = true;
  Tap("DialyChallengeBtn");
  EXPECT_FALSE(Menu_Orlek::InMenuActive);
  // The pop-up's play button begins at y -0.308, below the screen, and needs this second to reach
  // 0.343, where it can be tapped.
  RunFor(1);
  Tap("DialychallengePlaylvlBtn");
  EXPECT_TRUE(Menu::Isdialymode);
  Tap("dailypopupclose");
  EXPECT_TRUE(Menu_Orlek::InMenuActive);
}

// The gate opens again on the next day once the stored hour is reached, or on a later day at any
// hour. While it is closed, the hours left fit 23 minus the hours since the stored one: stored 15,
// now 16 gives 22; stored 0, now 20 gives 3. A count of 0 shows plain "Wait". Out-of-range days
// and hours are read as 0, so a damaged store cannot lock the gate.
TEST_F(SlidesTest, TheDailyGateFollowsTheStoredDayAndHour) {
  struct Row {
    const char* name;
    bool stored;
    int storedDay, storedHour;
    int day, hour;
    bool open;
    int remaining;      // hours, when closed
    const char* label;  // the timer label afterwards
  };
  const Row rows[] = {
      {"fresh store", false, 0, 0, 10, 14, true, 0, "Proceed"},
      {"same day, before the hour", true, 10, 15, 10, 14, false, 0, "Wait"},
      {"same day, after the hour", true, 10, 15, 10, 16, false, 22, "Wait 22 Hr's"},
      {"next day, before the hour", true, 10, 15, 11, 14, false, 0, "Wait"},
      {"next day at the hour", true, 10, 15, 11, 15, true, 0, "Proceed"},
      {"two days on", true, 10, 15, 12, 3, true, 0, "Proceed"},
      {"hour 0 counts as 24", true, 10, 0, 10, 20, false, 3, "Wait 3 Hr's"},
      {"stored hour 99 reads as 0", true, 10, 99, 10, 20, false, 3, "Wait 3 Hr's"},
      {"stored hour -1 reads as 0", true, 10, -1, 10, 20, false, 3, "Wait 3 Hr's"},
      {"stored day 40 reads as 0", true, 40, 5, 1, 6, true, 0, "Proceed"},
      {"day 31 hour 30 cannot close the gate for good", true, 31, 30, 1, 0, true, 0, "Proceed"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs its own runtime and empty store; otherwise keys and static flags from the row
    // before would decide the result.
    NewRuntime();
    ASSERT_TRUE(Prefs::OpenInMemory());
    // The stored values and the clock must both be set before MakeMenu, because the gate is worked
    // out during the menu's start.
    if (row.stored) StoreDaily(row.storedDay, row.storedHour);
    Clock(row.day, row.hour);
    Menu_Orlek* menu = MakeMenu("Wait");
    EXPECT_EQ(Menu_Orlek::canPlayChallenge, row.open);
    EXPECT_EQ(Text("DailyChallangeTimer"), row.label);
    if (!row.open) {
      EXPECT_EQ(menu->remainingTime, row.remaining);
    }
    // On a fresh store the start itself creates the three keys.
    EXPECT_TRUE(Prefs::HasKey("dailyTime") && Prefs::HasKey("dailyDay") && Prefs::HasKey("dailyMinute"));
    if (row.stored) {
      // An out-of-range hour is corrected only when read; the stored 99 or -1 stays as it was.
      EXPECT_EQ(Prefs::GetInt("dailyTime"), row.storedHour) << "not rewritten";
    }
  }
}

TEST_F(SlidesTest, StoringTheTimingsClosesTheGateUntilTheNextDay) {
  Clock(10, 15, 30);
  Menu_Orlek* menu = MakeMenu();
  EXPECT_TRUE(Menu_Orlek::canPlayChallenge);
  menu->StoreTheTimings();
  EXPECT_EQ(Prefs::GetInt("dailyDay"), 10);
  EXPECT_EQ(Prefs::GetInt("dailyTime"), 15);
  EXPECT_EQ(Prefs::GetInt("dailyMinute"), 30);
  // Forty minutes after the stored 15:30. The next opening is 23 hours 20 minutes away, hence 20
  // in remainingMinutes, and 0 in remainingDay as both times fall on day 10.
  Clock(10, 16, 10);
  // The gate is worked out again only on request here, so the moved clock has no effect until this
  // call.
  menu->validateDailyChallange();
  EXPECT_FALSE(Menu_Orlek::canPlayChallenge);
  EXPECT_EQ(menu->remainingMinutes, 20);
  EXPECT_EQ(menu->remainingDay, 0);
}

TEST_F(SlidesTest, TexturesAreScaledToTheScreenWidthAndBackdropsFillIt) {
  // The scale is the screen width over 1280: 1920 / 1280 = 1.5 turns 200 by 100 into 300 by 150,
  // and the offset of minus half the size centres it.
  const Rect scaled = Menu_Orlek::ScaledInset(Rect(0, 0, 200, 100), false, 1920, 1080);
  EXPECT_EQ(scaled, Rect(-150, -75, 300, 150));
  // A backdrop ignores its own inset and takes the screen size.
  EXPECT_EQ(Menu_Orlek::ScaledInset(Rect(5, 5, 20, 20), true, 1920, 1080), Rect(-960, -540, 1920, 1080));
  // With odd sizes the halves are cut to whole pixels, -640.5 to -640 and -360.5 to -360, while
  // width and height stay exact.
  EXPECT_EQ(Menu_Orlek::ScaledInset(Rect(0, 0, 1, 1), true, 1281, 721), Rect(-640, -360, 1281, 721));
  // Zero sides stay zero and finite.
  for (const Rect& inset : {Rect(0, 0, 200, 0), Rect(0, 0, 0, 0), Rect(0, 0, 0, 50)}) {
    const Rect r = Menu_Orlek::ScaledInset(inset, false, 1920, 1080);
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height));
    EXPECT_FLOAT_EQ(r.width, inset.width * 1.5f);
    EXPECT_FLOAT_EQ(r.height, inset.height * 1.5f);
  }
}

class WideSlidesTest : public SlidesTest {
 protected:
  // Replaces the default screen with one 1.5 times as wide as 1280, so that scaling visibly
  // changes the insets.
  RuntimeOptions Options() const override {
    RuntimeOptions o;
    o.screenWidth = 1920;
    o.screenHeight = 1080;
    return o;
  }
};

TEST_F(WideSlidesTest, TheStartScalesEveryTextureUnderTheMenuAndKeepsTheFieldsFinite) {
  GameObject* root = GameObject::Create("menu");
  root->SetActive(false);
  GuiTexture* button = Tex("button", 0.5f, 0.5f, 0, 0, root->transform());
  button->pixelInset = Rect(0, 0, 200, 100);
  GuiTexture* bg = Tex("bg", 0.5f, 0.5f, 0, 0, root->transform());
  // The tag, not the name or size, selects the fill-the-screen branch.
  bg->gameObject()->tag = "bg";
  GuiTexture* flat = Tex("flat", 0.5f, 0.5f, 0, 0, root->transform());
  flat->pixelInset = Rect(0, 0, 200, 0);
  auto* menu = root->AddComponent<Menu_Orlek>();
  // Insets and tag have to be set by now, since the scaling happens once the object starts.
  root->SetActive(true);
  Frames(1);
  EXPECT_EQ(button->pixelInset, Rect(-150, -75, 300, 150));
  EXPECT_EQ(bg->pixelInset, Rect(-960, -540, 1920, 1080));
  EXPECT_EQ(flat->pixelInset, Rect(-150, 0, 300, 0));
  for (float v : {menu->xval, menu->xdashval, menu->ydashval, menu->zval}) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(SlidesTest, TheCountdownRunsOnlyWhileStartedAndGoesOnBelowZero) {
  // Four frames make a second, and 0.25 is exact in binary, so the seconds below carry no rounding
  // error.
  SetDelta(0.25);
  GameObject* label = GameObject::Create("CountDowntimer");
  label->AddComponent<GuiText>()->text = "--";
  GameObject* g = GameObject::Create("timer");
  auto* t = g->AddComponent<timers>();
  Frames(2);
  EXPECT_EQ(label->GetComponent<GuiText>()->text, "--") << "not started";
  EXPECT_EQ(label->GetComponent<GuiText>()->fontSize, W() / 60);
  t->startime = true;
  Frames(1);
  EXPECT_EQ(t->timedis, "23:59:59");
  // With the frame before, 236 frames take 59 seconds off 60 and leave exactly 1. Numbers are
  // shown without a leading zero.
  Frames(235);  // 59 s in
  EXPECT_EQ(t->timedis, "23:59:1");
  // The seconds fall to 0.75, below 1, so they restart at 60 and a minute is taken off. A
  // displayed 0 never appears in this step.
  Frames(1);
  EXPECT_EQ(t->timedis, "23:58:60");
  EXPECT_EQ(label->GetComponent<GuiText>()->text, "23:58:60");
  // Both roll over in one frame: 0.5 falls to 0.25, the minute drops from 1 to 0, minutes and
  // seconds restart at 60 and the hour goes from 23 to 22.
  t->min = 1;
  t->sec = 0.5f;
  Frames(1);
  EXPECT_EQ(t->timedis, "22:60:60");
  // Nothing stops the count at zero: the same rollover from hour 0 shows -1.
  t->hou = 0;
  t->min = 1;
  t->sec = 0.5f;
  Frames(1);
  EXPECT_EQ(t->timedis, "-1:60:60");
}

TEST_F(SlidesTest, TheUserLevelBackButtonTakesThePageOutAndTheMainPageIn) {
  MakeMenu();
  RunFor(1);
  Tap("UserlvlBtn");
  RunFor(1);
  EXPECT_NEAR(X("UserlvlPage"), 0, 1e-5f);
  // Both methods are called by their string names, so renaming either one means changing these
  // strings too. They run back to back, which lets the two slides overlap.
  ASSERT_TRUE(CallMethod(Menu_Orlek::mee.Get(), "Userlvlout", nullptr, 0));
  ASSERT_TRUE(CallMethod(Menu_Orlek::mee.Get(), "MenuUp", nullptr, 0));
  EXPECT_TRUE(Menu_Orlek::InMenuActive);
  EXPECT_FALSE(Menu_Orlek::Slidercontrol->activeSelf());
  RunFor(2);
  EXPECT_NEAR(X("UserlvlPage"), -2.2f, 1e-5f);
  EXPECT_NEAR(Y("MenuPage"), 0, 1e-5f);
}

}  // namespace
}  // namespace classicmenutest
