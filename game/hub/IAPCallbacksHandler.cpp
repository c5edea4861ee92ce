/*
 * Pays coins and decides whether the claim pop-up announces them. AddCoins is static, so it works
 * without a component in the scene. VideoRewardCallback learns from the hub what the finished
 * video was for, so the hub's VideoRewardType and VideoRewardCoins must be set before the video
 * ends.
 */
#include "game/hub/IAPCallbacksHandler.h"

#include "engine/core/log.h"
#include "game/core/StoreManager.h"
#include "game/hub/CoinsClaimPopHandler.h"

ENG_CLASS(IAPCallbacksHandler, eng::MonoBehaviour)
ENG_END()

void IAPCallbacksHandler::Awake() { instance = eng::Handle<IAPCallbacksHandler>(this); }

void IAPCallbacksHandler::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void IAPCallbacksHandler::AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                                   AdManager::RewardType rewardType) {
  // The balance grows before the pop-up is looked up, so the coins are paid even where there is no
  // pop-up.
  StoreManager::AddCoins(coins, true);
  // These two kinds are paid without the pop-up. WatchVideoAgain comes from the pop-up's own
  // button, whose callback closes it right after this call, so opening it here would only restart
  // its tweens.
  if (rewardType == AdManager::RewardType::WelcomeGift || rewardType == AdManager::RewardType::WatchVideoAgain) return;
  if (CoinsClaimPopHandler* popup = CoinsClaimPopHandler::instance.Get()) popup->Open(coins, rewardDescType);
}

void IAPCallbacksHandler::VideoRewardCallback(bool isRewarded) {
  if (!isRewarded) return;
  AdManager* hub = AdManager::instance.Get();
  if (!hub) return;
  switch (hub->VideoRewardType) {
    case AdManager::RewardType::Coins:
      AddCoins(hub->VideoRewardCoins, AdManager::RewardDescType::WatchVideo, AdManager::RewardType::Coins);
      break;
    case AdManager::RewardType::DoubleCoins:
      eng::Log::Info("video reward: double coins");
      break;
    case AdManager::RewardType::Resume:
      eng::Log::Info("video reward: resume");
      break;
    default:
      break;
  }
}
