// The hub's session pop-up and upgrade-unlock decisions reaching the pop-ups of the menu and
// level scenes.
#include "game/menu/Dailyrewardscript.h"
#include "game/menu/Watchvideoupgradescript.h"
#include "hub_test_support.h"

namespace hubtest {
namespace {

using PT = ServicesHub::PageType;

// Gives both tests builders for the two pop-ups and a teardown for their static pointers; a row
// that calls no builder stands for a scene without that pop-up.
class SessionPopupsTest : public HubTest {
 protected:
  // Obj is static and outlives a test, so both pointers are cleared here and cannot refer to a
  // pop-up of an earlier test.
  void TearDown() override {
    Dailyrewardscript::Obj = nullptr;
    Watchvideoupgradescript::Obj = nullptr;
    HubTest::TearDown();
  }
  static Dailyrewardscript* DailyReward() {
    GameObject* g = GameObject::Create("DailyRewardPopup");
    // Kept inactive until the component has its design, so the first activation sees a filled
    // list. The first test then expects the pop-up to be hidden until the hub opens it.
    g->SetActive(false);
    auto* p = g->AddComponent<Dailyrewardscript>();
    GameObject* d = GameObject::Create("Design0");
    d->transform()->SetParent(g->transform());
    p->Rewardpopuptypes.push_back(d);
    g->SetActive(true);
    return p;
  }
  static Watchvideoupgradescript* UpgradePopup() {
    GameObject* g = GameObject::Create("WatchVideoUpgrade");
    g->SetActive(false);
    auto* p = g->AddComponent<Watchvideoupgradescript>();
    g->SetActive(true);
    return p;
  }
};

TEST_F(SessionPopupsTest, TheDailyRewardPopUpOpensOncePerRunFromItsSession) {
  struct Row {
    const char* what;
    int session, startFrom;
    bool popup;
    // Also the expected value of Sessionpopupopened: without a pop-up in the scene the flag must
    // stay false even though the session count is reached.
    bool opened;
  } rows[] = {{"session 2, from 3", 2, 3, true, false},
              {"session 3, from 3", 3, 3, true, true},
              {"session 3, no pop-up in the scene", 3, 3, false, false}};
  for (const Row& r : rows) {
    Restart();
    MakeHub();
    Frames();
    hub->SessionCount = r.session;
    hub->DailyRewardStartFromSessionCount = r.startFrom;
    hub->Sessionpopupopened = false;
    Dailyrewardscript* popup = r.popup ? DailyReward() : nullptr;
    hub->RunActions(PT::Menu, 1, 0);
    // The two runs straddle the delay: the first ends 0.05 s before PopUpDelayTime, the second
    // 0.05 s after it.
    RunFor(hub->PopUpDelayTime - 0.05f);
    if (popup) {
      EXPECT_FALSE(popup->gameObject()->activeSelf()) << r.what << ": not before PopUpDelayTime";
    }
    RunFor(0.1f);
    if (popup) {
      EXPECT_EQ(popup->gameObject()->activeSelf(), r.opened) << r.what;
    }
    EXPECT_EQ(hub->Sessionpopupopened, r.opened) << r.what;
    if (r.opened) {
      popup->Close();
      // Same run and same page again, with the flag now true; the whole delay passes once more
      // without a second opening.
      hub->RunActions(PT::Menu, 1, 0);
      RunFor(hub->PopUpDelayTime + 0.1f);
      EXPECT_FALSE(popup->gameObject()->activeSelf()) << r.what << ": once per run";
    }
  }
}

TEST_F(SessionPopupsTest, TheUpgradeDecisionWaitsForThePopUpItOpened) {
  struct Row {
    const char* what;
    bool popup;
    bool listed;  // the level is in Watchvideoupgradelevelcomplete
    const char* locks;
    // True when the callback must be held back until the pop-up is closed; otherwise it runs
    // inside the call itself.
    bool waits;
  } rows[] = {{"listed level, bike 2 locked", true, true, "100000000", true},
              {"level not listed", true, false, "100000000", false},
              {"every candidate unlocked", true, true, "111111111", false},
              {"no pop-up in the scene", false, true, "100000000", false}};
  for (const Row& r : rows) {
    Restart();
    MakeHub();
    Frames();
    Prefs::SetString("UnlockedBikes", r.locks);
    hub->Watchvideoupgradelevelcomplete = {2, 4};
    Watchvideoupgradescript* popup = r.popup ? UpgradePopup() : nullptr;
    int goneOn = 0;
    // Level 4 is in the list {2, 4} and level 3 is not.
    hub->CheckUpgradeUnlockPopup(r.listed ? 4 : 3, [&] { ++goneOn; });
    EXPECT_EQ(goneOn, r.waits ? 0 : 1) << r.what;
    if (popup) {
      EXPECT_EQ(popup->gameObject()->activeSelf(), r.waits) << r.what;
    }
    if (r.waits) {
      popup->Closebuttonfunction();
      EXPECT_EQ(goneOn, 1) << r.what << ": the close hands back";
      EXPECT_FALSE(popup->gameObject()->activeSelf());
    }
    // By now the callback has run in each row, directly or through the close, so another done call
    // must find nothing left to run.
    hub->UpgradeUnlockPopupCheckDone();
    EXPECT_EQ(goneOn, 1) << r.what << ": once";
  }
}

}  // namespace
}  // namespace hubtest
