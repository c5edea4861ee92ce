// Coin rewards: AddCoins by reward kind, the saturating balance, the delayed reward (held at time
// scale 0, paid at quit), the claim pop-up's texts and its watch-again video.
#include <climits>

#include "hub_test_support.h"

namespace hubtest {
namespace {

using RT = AdManager::RewardType;
using RD = AdManager::RewardDescType;

TEST_F(HubTest, AddCoinsByKind) {
  MakeHub();
  Frames();
  struct Row {
    int start, coins;
    RD desc;
    RT type;
    int balance;
    bool popupShown;
    const char* descText;
  };
  const Row rows[] = {
      {0, 100, RD::WelcomeGift, RT::WelcomeGift, 100, false, ""},
      {50, 200, RD::WatchVideo, RT::WatchVideoAgain, 250, false, ""},
      {0, 300, RD::WatchVideo, RT::Coins, 300, true, "Thank you for Watching!"},
      {0, 500, RD::Rating, RT::Coins, 500, true, "Thank you for Rating!"},
      {0, 300, RD::Sharing, RT::Coins, 300, true, "Thank you for Sharing!"},
      {0, 10, RD::Notification, RT::Coins, 10, true, ""},
      {INT_MAX - 5, 100, RD::Other, RT::Coins, INT_MAX, true, ""},  // saturates, never wraps
      {INT_MAX, INT_MAX, RD::WelcomeGift, RT::WelcomeGift, INT_MAX, false, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.coins);
    Prefs::SetInt("totalCoins_QX", r.start);
    popup->Close();
    popup->Desc->text = "";
    IAPCallbacksHandler::AddCoins(r.coins, r.desc, r.type);
    EXPECT_EQ(StoreManager::GetCoins(), r.balance);
    EXPECT_EQ(popup->gameObject()->activeSelf(), r.popupShown);
    if (r.popupShown) {
      EXPECT_EQ(popup->Desc->text, r.descText);
      EXPECT_EQ(popup->RewardDesc->text, "Your reward " + std::to_string(r.coins) + " Coins");
    }
  }
  // Spending is unchanged: no lower bound.
  Prefs::SetInt("totalCoins_QX", 10);
  StoreManager::DeductCoins(30);
  EXPECT_EQ(StoreManager::GetCoins(), -20);
}

TEST_F(HubTest, DelayedRewardAfterTwoSecondsHeldAtScaleZeroPaidAtQuit) {
  MakeHub();
  Frames();
  hub->StartCoroutine(hub->AddCoinsWithDelay(2.0f, 500, RD::Rating));
  RunFor(1.9f);
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  Time::SetTimeScale(0);
  Frames(600);  // ten seconds of real time, no game time
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  Time::SetTimeScale(1);
  RunFor(0.2f);
  EXPECT_EQ(StoreManager::GetCoins(), 500);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->Desc->text, "Thank you for Rating!");

  // One still waiting at quit is paid then, once.
  hub->StartCoroutine(hub->AddCoinsWithDelay(2.0f, 300, RD::Sharing));
  RunFor(1.0f);
  hub->OnApplicationQuit();
  EXPECT_EQ(StoreManager::GetCoins(), 800);
  RunFor(2.0f);
  EXPECT_EQ(StoreManager::GetCoins(), 800);
}

TEST_F(HubTest, DefaultVideoRewardPaysOnlyCoinsTypeOnce) {
  MakeHub();
  Frames();
  for (RT type : {RT::DoubleCoins, RT::Resume, RT::fullNitro, RT::Coins}) {
    hub->VideoRewardCoins = 300;
    hub->VideoRewardType = type;
    hub->VideoWatchedSuccessfully(true);
  }
  EXPECT_EQ(StoreManager::GetCoins(), 300);
  // The reward went with its video: another result pays nothing.
  hub->VideoWatchedSuccessfully(true);
  EXPECT_EQ(StoreManager::GetCoins(), 300);
  hub->VideoRewardCoins = 300;
  hub->VideoRewardType = RT::Coins;
  hub->VideoWatchedSuccessfully(false);
  EXPECT_EQ(StoreManager::GetCoins(), 300);
}

}  // namespace
}  // namespace hubtest
