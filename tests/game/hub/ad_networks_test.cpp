// The hub and its adapters over the desktop ad networks, set by services.json: which network a
// show puts on screen when the chosen one has nothing (with its mark and toast), the one extra
// interstitial load after a failure, late events of a replaced object, one result per rewarded
// video whatever the order of its events, requests while a video is on screen, callbacks that
// lose their video or their owner, and the claim pop-up's watch-again video.
#include <filesystem>
#include <fstream>

#include "engine/platform/cards.h"
#include "engine/platform/toast.h"
#include "engine/sdk/test_control.h"
#include "hub_test_support.h"
#include "support/temp_dir.h"

namespace hubtest {
namespace {

using eng::sdk::TestControl;
using RT = AdManager::RewardType;
using RD = AdManager::RewardDescType;

const char* const kCard2 = "Test ad: network 2 interstitial";
const char* const kCard3 = "Test ad: network 3 video";
const char* const kCard4 = "Test ad: network 4 interstitial";
const char* const kVideo2 = "Test ad: network 2 rewarded video";
const char* const kVideo4 = "Test ad: network 4 rewarded video";

struct Fills {
  const char *n2, *n3, *n4;
};

class AdNetworksTest : public HubTest {
 protected:
  void SetUp() override {
    options.dataDir = dir_.path();
    Net::SetReachableForTests(true);
    HubTest::SetUp();
    Prefs::SetInt("SessionCount", 0);
  }
  void TearDown() override {
    HubTest::TearDown();
    Net::SetReachableForTests(std::nullopt);
  }
  // services.json with these settings, read again; then the hub as the common file leaves it:
  // these rotations, network 4 on, networks 3 and 4 started, no start delay for interstitials.
  void Begin(const Fills& f, std::vector<int> interstitials, std::vector<int> videos) {
    std::ofstream(dir_.path() + "/services.json") << R"({"ads": {"network2": ")" << f.n2 << R"(", "network3": ")"
                                                  << f.n3 << R"(", "network4": ")" << f.n4 << R"("}})";
    TestControl::ReloadSettings();
    Prefs::DeleteAll();
    StoreManager::totalCoins = 0;
    MakeHub();
    Frames();
    hub->RotationAdsList = std::move(interstitials);
    hub->RotationVideoAdsList = std::move(videos);
    hub->AdStartdelay = 0;
    hub->CurrentPageName = "LevelSelection";
    ads->IsFBAdsOn = 1;
    hub->SetInitialAdIndex(true);
  }
  // Loads on every network, whatever the rotation, and waits for their answers.
  void LoadEverything() {
    ads->RequestAdmobInterstitial();
    fb->LoadFBInterstitial();
    ads->RequestAdmobRewardBasedVideo();
    fb->LoadFBRewardedVideo();
    RunFor(0.6f);
  }
  static std::string LastToast() {
    auto history = Toast::History();
    return history.empty() ? "" : history.back().text;
  }
  // Watches the video on screen to the end of its countdown and closes it.
  static void WatchAndClose() {
    RunFor(3.1f);
    ASSERT_TRUE(TestControl::PressCardButton("Close"));
    Frames(3);
  }

  TempDir dir_;
};

TEST_F(AdNetworksTest, InterstitialFallbackByNetworkSettings) {
  struct Row {
    Fills fills;
    std::vector<int> rotation;
    const char* card;  // "" = nothing on screen
    const char* mark;  // the one-time mark written, "" = none
  };
  const Row rows[] = {
      {{"fill", "fill", "fill"}, {2, 3, 4}, kCard2, "Admob_Normal_LevelSelection"},
      {{"nofill", "fill", "fill"}, {2, 3, 4}, kCard4, "FB_Normal_LevelSelection"},
      {{"fail", "fill", "silence"}, {2, 3, 4}, kCard3, ""},
      {{"nofill", "nofill", "nofill"}, {2, 3, 4}, "", ""},
      {{"fill", "fill", "fill"}, {2, 4}, kCard2, "Admob_Normal_LevelSelection"},
      {{"fill", "fill", "fill"}, {4, 2, 3}, kCard4, "FB_Normal_LevelSelection"},
      {{"fill", "fill", "nofill"}, {4, 2, 3}, kCard2, ""},  // the other-ad step writes no mark
      {{"nofill", "fill", "nofill"}, {4, 2, 3}, kCard3, ""},
      {{"fill", "fill", "fill"}, {3, 2, 4}, kCard3, ""},
      {{"fill", "nofill", "fill"}, {3, 2, 4}, "", ""},  // network 3 not ready: nothing, no fallback
      {{"fill", "fill", "fill"}, {1, 2}, "", ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.fills.n2) + "/" + r.fills.n3 + "/" + r.fills.n4 + " rotation starting " +
                 std::to_string(r.rotation[0]) + " of " + std::to_string(r.rotation.size()));
    Restart();
    Begin(r.fills, r.rotation, {2});
    LoadEverything();
    const float before = Time::time();
    hub->ShowAd();
    Frames(2);
    EXPECT_EQ(TestControl::CardTitle(), r.card);
    for (const char* key : {"Admob_Normal_LevelSelection", "FB_Normal_LevelSelection"})
      EXPECT_EQ(Prefs::HasKey(key), std::string(key) == r.mark) << key;
    // The gap starts and the rotation moves on whether or not anything showed.
    EXPECT_FLOAT_EQ(hub->LastAdShownTime, before);
    if (Cards::AnyShown()) {
      EXPECT_TRUE(TestControl::PressCardButton("Close"));
    }
  }
}

TEST_F(AdNetworksTest, RewardedFallbackByNetworkSettings) {
  struct Row {
    Fills fills;
    std::vector<int> rotation;
    const char* card;
    const char* mark;
    const char* toast;
  };
  const Row rows[] = {
      {{"fill", "fill", "fill"}, {2, 3, 4}, kVideo2, "Admob_Reward", ""},
      {{"nofill", "fill", "fill"}, {2, 3, 4}, kVideo4, "FB_Reward", ""},
      {{"nofill", "fill", "nofill"}, {2, 3, 4}, kCard3, "", ""},
      {{"nofill", "fill", "nofill"}, {2, 4}, "", "", "--------- Video not ready to display"},
      {{"fill", "fill", "fill"}, {4, 2, 3}, kVideo4, "FB_Reward", ""},
      {{"fill", "fill", "nofill"}, {4, 2, 3}, kVideo2, "", ""},
      {{"nofill", "nofill", "nofill"}, {4, 2, 3}, "", "", "Video not ready to display"},  // network 3 failed
      {{"nofill", "nofill", "nofill"}, {4, 2}, "", "", "Video not ready to display"},
      {{"fill", "fill", "fill"}, {3, 2, 4}, kCard3, "", ""},
      // Network 3 not ready: its Failed result falls back to network 2, then 4, then a toast.
      {{"fill", "nofill", "fill"}, {3, 2, 4}, kVideo2, "", ""},
      {{"nofill", "nofill", "fill"}, {3, 2, 4}, kVideo4, "FB_Reward", ""},
      {{"nofill", "nofill", "nofill"}, {3, 2, 4}, "", "", "Video not ready to display"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.fills.n2) + "/" + r.fills.n3 + "/" + r.fills.n4 + " rotation starting " +
                 std::to_string(r.rotation[0]) + " of " + std::to_string(r.rotation.size()));
    Restart();
    Begin(r.fills, {2}, r.rotation);
    LoadEverything();
    hub->ShowRewardVideo(300, RT::Coins);
    Frames(3);
    EXPECT_EQ(TestControl::CardTitle(), r.card);
    for (const char* key : {"Admob_Reward", "FB_Reward"})
      EXPECT_EQ(Prefs::HasKey(key), std::string(key) == r.mark) << key;
    EXPECT_EQ(LastToast(), r.toast);
    EXPECT_EQ(ads->IsRewardVideoRequested, *r.card != 0);
    if (*r.card) {
      // Watched to the end: the coins once, with the claim pop-up; the flag clears.
      WatchAndClose();
      EXPECT_EQ(StoreManager::GetCoins(), 300);
      EXPECT_TRUE(popup->gameObject()->activeSelf());
      EXPECT_FALSE(ads->IsRewardVideoRequested);
    } else {
      // Nothing went on screen: the request and its coins are dropped.
      RunFor(4);
      EXPECT_EQ(hub->VideoRewardCoins, 0);
      EXPECT_EQ(StoreManager::GetCoins(), 0);
    }
  }
}

TEST_F(AdNetworksTest, AFailedInterstitialMakesOneExtraLoadOnTheOtherNetwork) {
  Begin({"fail", "fill", "nofill"}, {2, 4}, {2});
  LogCapture log;
  hub->RequestAd();
  RunFor(3);
  EXPECT_EQ(log.Count(": loading (fail)"), 1);    // network 2, the rotation's choice
  EXPECT_EQ(log.Count(": loading (nofill)"), 1);  // network 4's one extra load
  EXPECT_FALSE(ads->AdmobInterstitial);
  EXPECT_FALSE(fb->interstitialAd);
  EXPECT_EQ(ads->RequestNextAdInFail, 1);
  // The next request has its own extra load.
  hub->RequestAd();
  RunFor(3);
  EXPECT_EQ(log.Count(": loading (fail)"), 2);
  EXPECT_EQ(log.Count(": loading (nofill)"), 2);
}

TEST_F(AdNetworksTest, OneInterstitialPerSlotAndLateEventsOfAReplacedOneAreIgnored) {
  Begin({"fill", "fill", "fill"}, {2}, {2});
  LogCapture log;
  ads->RequestAdmobInterstitial();
  ads->RequestAdmobInterstitial();  // loading: no second object
  RunFor(0.6f);
  ads->RequestAdmobInterstitial();  // loaded: none either
  EXPECT_EQ(log.Count("network 2 interstitial …: created"), 1);
  auto first = ads->AdmobInterstitial;
  ASSERT_TRUE(ads->ShowAdmobInterstitial());
  ASSERT_TRUE(TestControl::PressCardButton("Close"));
  Frames(3);
  EXPECT_FALSE(ads->AdmobInterstitial);  // closed: the slot is empty again
  ads->RequestAdmobInterstitial();
  auto second = ads->AdmobInterstitial;
  ASSERT_TRUE(second);
  ASSERT_NE(second, first);
  // The first object's late events leave the second alone.
  ads->HandleOnAdFailedToLoad(first, "late failure");
  ads->HandleOnAdClosed(first);
  EXPECT_EQ(ads->AdmobInterstitial, second);
  RunFor(0.6f);
  EXPECT_TRUE(ads->IsAdmobInterstitialLoaded());
}

TEST_F(AdNetworksTest, OneResultPerVideoWhetherRewardedComesBeforeOrAfterClosed) {
  Begin({"fill", "fill", "fill"}, {2}, {2});
  LogCapture log;
  LoadEverything();
  // Rewarded before closed: paid once.
  hub->ShowRewardVideo(300, RT::Coins);
  Frames(2);
  ASSERT_EQ(TestControl::CardTitle(), kVideo2);
  WatchAndClose();
  EXPECT_EQ(StoreManager::GetCoins(), 300);
  EXPECT_EQ(log.Count("VideoWatchedSuccessfully rewarded"), 1);
  // Closed before the countdown, then a late "rewarded": no reward, one result.
  RunFor(0.6f);
  popup->Close();
  hub->ShowRewardVideo(300, RT::Coins);
  Frames(2);
  ASSERT_EQ(TestControl::CardTitle(), kVideo2);
  ASSERT_TRUE(TestControl::PressCardButton("Close"));
  Frames(3);
  ads->HandleRewardBasedVideoRewarded("Reward", 1);
  ads->HandleRewardBasedVideoClosed();
  Frames(2);
  EXPECT_EQ(StoreManager::GetCoins(), 300);
  EXPECT_EQ(log.Count("VideoWatchedSuccessfully not rewarded"), 1);
  EXPECT_EQ(log.Count("VideoWatchedSuccessfully"), 2);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(AdNetworksTest, EventsWaitForTheQueueAndARequestDuringAVideoChangesNothing) {
  Begin({"fill", "fill", "fill"}, {2}, {2});
  LoadEverything();
  int calls = 0;
  hub->ShowRewardVideo(300, RT::Coins);
  ASSERT_TRUE(ads->IsRewardVideoRequested);
  // Requests while the video is on screen keep its coins and put nothing more up.
  hub->ShowRewardVideo(50, RT::Coins);
  hub->ShowRewardVideoWithCallback(eng::Handle<eng::Component>(popup), [&](bool) { ++calls; });
  EXPECT_EQ(hub->VideoRewardCoins, 300);
  EXPECT_FALSE(hub->HasRewardCallback());
  RunFor(3.1f);
  // The close reaches the game only when a frame drains the queue, never inside the press.
  ASSERT_TRUE(TestControl::PressCardButton("Close"));
  EXPECT_TRUE(ads->IsRewardVideoRequested);
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  int frames = 0;
  while (StoreManager::GetCoins() == 0 && frames < 5) {
    Frames();
    ++frames;
  }
  EXPECT_GE(frames, 1);
  EXPECT_EQ(StoreManager::GetCoins(), 300);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(ads->IsRewardVideoRequested);
}

TEST_F(AdNetworksTest, AStaleCallbackIsNotPaidByALaterCoinVideo) {
  Begin({"nofill", "nofill", "nofill"}, {2}, {2});
  LoadEverything();
  int calls = 0;
  hub->ShowRewardVideoWithCallback(eng::Handle<eng::Component>(popup), [&](bool) { ++calls; });
  Frames(2);
  EXPECT_EQ(LastToast(), "--------- Video not ready to display");
  EXPECT_FALSE(hub->HasRewardCallback());  // nothing went up: the callback is dropped
  RunFor(1);                               // network 2's one retry fails too
  TestControl::SetAdFill(2, eng::sdk::AdFill::Fill);
  hub->RequestRewardVideo();
  RunFor(0.6f);
  hub->ShowRewardVideo(300, RT::Coins);
  Frames(2);
  ASSERT_EQ(TestControl::CardTitle(), kVideo2);
  WatchAndClose();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(StoreManager::GetCoins(), 300);
}

TEST_F(AdNetworksTest, ACallbackWhoseOwnerIsGoneIsDroppedAndPaysNothing) {
  Begin({"fill", "fill", "fill"}, {2}, {2});
  LoadEverything();
  GameObject* page = GameObject::Create("DailyRewardPage");
  auto* owner = page->AddComponent<Text>();
  int calls = 0;
  hub->ShowRewardVideoWithCallback(eng::Handle<eng::Component>(owner), [&](bool) { ++calls; });
  Frames(2);
  ASSERT_EQ(TestControl::CardTitle(), kVideo2);
  Object::Destroy(page);
  WatchAndClose();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(StoreManager::GetCoins(), 0);  // nor the default reward
  EXPECT_FALSE(ads->IsRewardVideoRequested);
  EXPECT_FALSE(hub->HasRewardCallback());
}

TEST_F(AdNetworksTest, WatchAgainFromTheClaimPopUpWithAndWithoutReward) {
  for (bool watched : {false, true}) {
    SCOPED_TRACE(watched ? "watched" : "closed early");
    Restart();
    Begin({"fill", "fill", "fill"}, {2}, {2});
    hub->RewardToWatchAnotherVideo = 200;
    LoadEverything();
    popup->Open(300, RD::WatchVideo);
    const size_t toasts = Toast::History().size();
    popup->WatchVideoClick();
    Frames(2);
    ASSERT_EQ(TestControl::CardTitle(), kVideo2);
    if (watched) {
      WatchAndClose();
    } else {
      RunFor(1);
      ASSERT_TRUE(TestControl::PressCardButton("Close"));
      Frames(3);
    }
    auto history = Toast::History();
    if (watched) {
      EXPECT_EQ(StoreManager::GetCoins(), 200);
      ASSERT_EQ(history.size(), toasts + 2);
      EXPECT_EQ(history[toasts].text, "200 coins added successfully");
      EXPECT_EQ(history[toasts + 1].text, "200 Coins added successfully");
      EXPECT_FALSE(popup->gameObject()->activeSelf());  // closed, and no second pop-up
    } else {
      EXPECT_EQ(StoreManager::GetCoins(), 0);
      EXPECT_EQ(history.size(), toasts);
      EXPECT_TRUE(popup->gameObject()->activeSelf());
    }
  }
}

}  // namespace
}  // namespace hubtest
