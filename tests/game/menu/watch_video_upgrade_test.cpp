// The rewarded-video bike unlock pop-up: which bike it offers, its designs and reveal, what a
// rewarded video unlocks and selects, and the pop-up without a hub.
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "game/menu/BikeUpgrade_Menu.h"
#include "game/menu/UpgradeController_QX.h"
#include "game/menu/Watchvideoupgradescript.h"
#include "menu_test_support.h"
#include "video_hub_stand_in.h"

namespace menutest {
namespace {

using Type = Watchvideoupgradescript::Watchvideopopuptype;

// The pop-up is built by hand here instead of being loaded from a scene, so a test picks how many
// designs and pictures exist. What the tests check is partly on the objects, partly in Prefs and
// partly in static members, which outlive the objects.
class WatchVideoUpgradeTest : public MenuTest {
 protected:
  // These statics would carry over into the next test, for example a selected bike left by a
  // reward, so they go back to their starting values before the base fixture cleans up.
  void TearDown() override {
    Watchvideoupgradescript::Obj = nullptr;
    UpgradeController_QX::mee = nullptr;
    UpgradeController_QX::BtnID = 0;
    BikeUpgrade_Menu::current_bikeMenu = 1;
    MenuTest::TearDown();
  }
  // The pop-up with `designs` designs (a picture and two buttons each) and `pictures` bike
  // pictures, active as the level scene holds it: it switches itself off when created.
  Watchvideoupgradescript* Popup(int designs = 2, int pictures = 10) {
    // The root stays inactive while the lists are filled and is switched on last, so the pop-up's
    // own start-up finds its designs and buttons in place.
    GameObject* root = GameObject::Create("WatchVideoUpgrade");
    root->SetActive(false);
    auto* p = root->AddComponent<Watchvideoupgradescript>();
    // The ten default pictures cover the highest bike offered in these tests, index 5. A smaller
    // count leaves the offered bike without a picture.
    for (int i = 0; i < pictures; ++i)
      p->Allweaponsimgs.push_back(
          Sprite::Create(std::make_shared<Texture2D>(4, 4), Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 100));
    for (int i = 0; i < designs; ++i) {
      GameObject* d = GameObject::Create("Design" + std::to_string(i));
      d->transform()->SetParent(root->transform());
      p->Rewardpopuptypes.push_back(d);
      GameObject* pic = GameObject::Create("Picture");
      pic->transform()->SetParent(d->transform());
      p->Allgunimagesinpopup.push_back(pic->AddComponent<Image>());
      for (const char* name : {"Watch", "Close"}) {
        GameObject* b = GameObject::Create(name);
        b->transform()->SetParent(d->transform());
        p->Allclaimsbuttons.push_back(b);
      }
    }
    root->SetActive(true);
    return p;
  }
  // Gives the highest index whose own active flag is set, or −1 if there is none. It reads
  // activeSelf, so a switched-off root does not hide the answer.
  static int ShownDesign(Watchvideoupgradescript* p) {
    int shown = -1;
    for (size_t i = 0; i < p->Rewardpopuptypes.size(); ++i)
      if (p->Rewardpopuptypes[i]->activeSelf()) shown = static_cast<int>(i);
    return shown;
  }
  // Looks at the buttons of all designs, including those of hidden ones, by their own active flag.
  // An empty list counts as not shown, so a pop-up without buttons cannot pass by accident.
  static bool ButtonsShown(Watchvideoupgradescript* p) {
    for (auto& b : p->Allclaimsbuttons)
      if (!b->activeSelf()) return false;
    return !p->Allclaimsbuttons.empty();
  }
  // VideoHub registers itself as ServicesHub::instance in Awake, so creating it is all a test
  // needs to do. Tests that skip this call run without a hub.
  VideoHub* Hub() { return GameObject::Create("Hub")->AddComponent<VideoHub>(); }
};

// The candidates are bikes 1, 3 and 5, in that order, and only the character '1' counts as
// unlocked. A position past the end of the string is locked: "1111" covers bikes 0 to 3, so 1 and
// 3 are taken and 5 is offered. In "12" the '2' leaves bike 1 locked.
TEST_F(WatchVideoUpgradeTest, TheFirstLockedCandidateIsOffered) {
  struct Row {
    const char* locks;  // nullptr: nothing stored (the default "100000000")
    int offered;        // −1: not shown
  } rows[] = {
      {nullptr, 1},       {"100000000", 1}, {"110000000", 3}, {"110100000", 5}, {"110101000", -1},
      {"1111111111", -1}, {"1", 1},         {"", 1},          {"1111", 5},      {"0000000000", 1},
      {"1x1x1x", 1},      {"12", 1},        {"11a1", 5},
  };
  for (const Row& r : rows) {
    // This also clears the stored design turn. Each row therefore shows design 0, whose picture is
    // checked below, and a turn that still reads −1 proves nothing was written.
    Prefs::DeleteAll();
    if (r.locks) Prefs::SetString("UnlockedBikes", r.locks);
    Watchvideoupgradescript* p = Popup();
    std::string before = UpgradeController_QX::sUnlockedBikes();
    bool shown = p->Open(Type::Levelcompeltebased);
    EXPECT_EQ(shown, r.offered >= 0) << (r.locks ? r.locks : "default");
    EXPECT_EQ(p->_val, r.offered) << (r.locks ? r.locks : "default");
    EXPECT_EQ(p->gameObject()->activeSelf(), shown) << (r.locks ? r.locks : "default");
    if (shown)
      EXPECT_EQ(p->Allgunimagesinpopup[0]->sprite, p->Allweaponsimgs[r.offered]) << "the offered bike's picture";
    else
      EXPECT_EQ(Prefs::GetInt("Watchvideoupgradepopup", -1), -1) << "nothing changes when nothing is offered";
    EXPECT_EQ(UpgradeController_QX::sUnlockedBikes(), before) << "opening unlocks nothing";
    Object::DestroyImmediate(p->gameObject());
  }
}

// Both ways in are covered: Open takes the type as an argument, while EnableWatchvideoupgradepopup
// reads it from Currentpopuptype.
TEST_F(WatchVideoUpgradeTest, OnlyTheLevelCompleteTypeShowsAnything) {
  for (Type t : {Type::None, Type::Sessionbased}) {
    Watchvideoupgradescript* p = Popup();
    EXPECT_FALSE(p->Open(t));
    EXPECT_EQ(p->_val, -1);
    p->Currentpopuptype = t;
    p->EnableWatchvideoupgradepopup();
    EXPECT_FALSE(p->gameObject()->activeSelf());
    Object::DestroyImmediate(p->gameObject());
  }
  Watchvideoupgradescript* p = Popup();
  p->Currentpopuptype = Type::Levelcompeltebased;
  p->EnableWatchvideoupgradepopup();
  EXPECT_TRUE(p->gameObject()->activeSelf());
}

// The stored number is the design to show now, and opening stores the next one, wrapping at the
// design count. With 3 designs, a stored 2 shows design 2 and stores 0; a stored 7 or −1 is out of
// range, so design 0 is shown and 1 is stored.
TEST_F(WatchVideoUpgradeTest, TheDesignsTakeTurnsAndAStoredValuePastTheLastReadsAsZero) {
  struct Row {
    int designs;
    int stored;
    int shown, storedAfter;
  } rows[] = {{3, 2, 2, 0}, {3, 7, 0, 1}, {3, -1, 0, 1}, {2, 1, 1, 0}, {1, 0, 0, 0}};
  for (const Row& r : rows) {
    Prefs::SetInt("Watchvideoupgradepopup", r.stored);
    Watchvideoupgradescript* p = Popup(r.designs);
    EXPECT_EQ(ShownDesign(p), -1) << "hidden when created";
    ASSERT_TRUE(p->Open(Type::Levelcompeltebased));
    EXPECT_EQ(ShownDesign(p), r.shown) << r.designs << " designs, stored " << r.stored;
    EXPECT_EQ(Prefs::GetInt("Watchvideoupgradepopup", -1), r.storedAfter);
    // No locks are stored in this test, so the default applies and bike 1 is offered in every row.
    EXPECT_EQ(p->Allgunimagesinpopup[r.shown]->sprite, p->Allweaponsimgs[1]) << "the shown design's picture";
    Object::DestroyImmediate(p->gameObject());
  }
  // Pictures and designs the scene lacks: the steps are skipped and the pop-up still opens.
  LogCapture log;
  Watchvideoupgradescript* p = Popup(0, 1);
  EXPECT_TRUE(p->Open(Type::Levelcompeltebased));
  EXPECT_EQ(log.Count("has no picture"), 1);
  EXPECT_EQ(log.Count("no design"), 1);
  Object::DestroyImmediate(p->gameObject());
  // Now the design has its Image, but the only bike picture is index 0 while bike 1 is offered, so
  // a different step is skipped.
  p = Popup(1, 1);
  log.Clear();
  EXPECT_TRUE(p->Open(Type::Levelcompeltebased));
  EXPECT_EQ(log.Count("no bike picture 1"), 1);
}

// The unlock writes '1' at the offered bike's position and fills any gap before it with '0'. For
// "1111" the offer is bike 5, so position 4 becomes '0' and the result is "111101"; an empty
// string becomes "01".
TEST_F(WatchVideoUpgradeTest, ARewardedVideoUnlocksTheOfferedBikeAndSelectsIt) {
  struct Row {
    const char* locks;
    const char* after;
    bool catalogue;  // a showroom catalogue is loaded
  } rows[] = {{"100000000", "110000000", true},
              {"110000000", "110100000", false},
              {"1", "11", true},
              {"", "01", true},
              {"1111", "111101", false}};
  for (const Row& r : rows) {
    Prefs::SetString("UnlockedBikes", r.locks);
    VideoHub* hub = Hub();
    UpgradeController_QX* catalogue = nullptr;
    if (r.catalogue) {
      GameObject* g = GameObject::Create("Catalogue");
      // The catalogue is kept inactive and assigned to mee by hand, so the row needs no showroom
      // around it.
      g->SetActive(false);
      catalogue = g->AddComponent<UpgradeController_QX>();
      UpgradeController_QX::mee = catalogue;
    }
    Watchvideoupgradescript* p = Popup();
    ASSERT_TRUE(p->Open(Type::Levelcompeltebased)) << r.locks;
    int offered = p->_val;
    EXPECT_TRUE(hub->Sessionpopupopened);
    p->WatchvideoUpgradebuttonfunction();
    hub->EndVideo(false);
    EXPECT_TRUE(p->gameObject()->activeSelf()) << r.locks << ": a skipped video leaves it open";
    EXPECT_EQ(UpgradeController_QX::sUnlockedBikes(), r.locks) << "and unlocks nothing";
    // EndVideo removed the first request, so a second press is needed to ask for another video.
    p->WatchvideoUpgradebuttonfunction();
    hub->EndVideo(true);
    EXPECT_EQ(UpgradeController_QX::sUnlockedBikes(), r.after) << r.locks;
    EXPECT_FALSE(p->gameObject()->activeSelf()) << r.locks;
    EXPECT_EQ(hub->checkDone, 1) << r.locks << ": the level-complete page goes on";
    // The showroom opens on the bike just unlocked: item offered + 1.
    EXPECT_EQ(BikeUpgrade_Menu::current_bikeMenu, offered + 1) << r.locks;
    EXPECT_EQ(UpgradeController_QX::BtnID, offered + 1) << r.locks;
    if (catalogue) {
      EXPECT_EQ(catalogue->currentItemSelectedIndex, offered + 1) << r.locks;
      EXPECT_EQ(catalogue->currentItem, offered + 1) << r.locks;
      // IsItemUnlocked takes the item number, which is one above the position in the lock string:
      // item 2 is the character at position 1.
      EXPECT_TRUE(UpgradeController_QX::IsItemUnlocked(catalogue->currentItemSelectedIndex));
      Object::DestroyImmediate(catalogue->gameObject());
    }
    // TearDown runs only after the last row, so the statics are cleared here to keep a catalogue
    // or hub from reaching the next row.
    UpgradeController_QX::mee = nullptr;
    Object::DestroyImmediate(p->gameObject());
    Object::DestroyImmediate(hub->gameObject());
    ServicesHub::instance = nullptr;
  }
}

// Closing only switches the pop-up off, so it still exists when the video ends. VideoHub drops a
// callback only when its owner is gone, which leaves the closed pop-up to ignore the late reward.
TEST_F(WatchVideoUpgradeTest, ARewardAfterTheCloseButtonUnlocksNothing) {
  VideoHub* hub = Hub();
  Watchvideoupgradescript* p = Popup();
  ASSERT_TRUE(p->Open(Type::Levelcompeltebased));
  p->WatchvideoUpgradebuttonfunction();
  p->Closebuttonfunction();
  EXPECT_EQ(hub->checkDone, 1);
  hub->EndVideo(true);
  EXPECT_EQ(UpgradeController_QX::sUnlockedBikes(), "100000000");
  EXPECT_EQ(hub->checkDone, 1) << "the level-complete page is not sent on twice";
  EXPECT_EQ(BikeUpgrade_Menu::current_bikeMenu, 1);
}

TEST_F(WatchVideoUpgradeTest, TheButtonsAppearAfterThreeSecondsOfFrameTimeOutsideTheMenuAd) {
  VideoHub* hub = Hub();
  Watchvideoupgradescript* p = Popup();
  ASSERT_TRUE(p->Open(Type::Levelcompeltebased));
  // The count stands at 2.9 s here. The 2 s with the menu ad flag set must add nothing, and the
  // next 0.15 s bring it to about 3.05 s, past the limit.
  RunFor(2.9f);
  EXPECT_FALSE(ButtonsShown(p));
  hub->IsMenuadloaded = true;
  RunFor(2);
  EXPECT_FALSE(ButtonsShown(p)) << "held while the menu ad is pending";
  hub->IsMenuadloaded = false;
  RunFor(0.15f);
  EXPECT_TRUE(ButtonsShown(p));
  // The buttons of the design shown grow from zero (those of the hidden one wait with it).
  for (auto& b : p->Allclaimsbuttons)
    if (b->activeInHierarchy()) {
      EXPECT_LT(b->transform()->localScale().x, 1) << "growing from zero";
    }
  RunFor(0.5f);
  for (auto& b : p->Allclaimsbuttons)
    if (b->activeInHierarchy()) {
      EXPECT_NEAR(b->transform()->localScale().x, 1, 1e-4f);
    }
  // The count is not restarted by a new opening: what was left over counts.
  p->Closebuttonfunction();
  RunFor(2);
  // The test reads the leftover instead of assuming it. With 0.5 s left over, the buttons would
  // still be hidden after another 2.45 s and shown 0.1 s later.
  float left = p->timervalue;
  ASSERT_TRUE(p->Open(Type::Levelcompeltebased));
  EXPECT_FALSE(ButtonsShown(p));
  RunFor(3 - left - 0.05f);
  EXPECT_FALSE(ButtonsShown(p));
  RunFor(0.1f);
  EXPECT_TRUE(ButtonsShown(p));
}

TEST_F(WatchVideoUpgradeTest, WithoutAHubItOpensCountsAndCloses) {
  Watchvideoupgradescript* p = Popup();
  ASSERT_TRUE(p->Open(Type::Levelcompeltebased));
  RunFor(3.1f);
  EXPECT_TRUE(ButtonsShown(p));
  p->WatchvideoUpgradebuttonfunction();
  EXPECT_TRUE(p->gameObject()->activeSelf()) << "the watch button does nothing";
  // Capturing starts after the watch press, so the two counts below cover the close alone.
  LogCapture log;
  p->Closebuttonfunction();
  EXPECT_FALSE(p->gameObject()->activeSelf());
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
}

}  // namespace
}  // namespace menutest
