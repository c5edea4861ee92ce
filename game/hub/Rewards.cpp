// The hub's delayed coin reward: paid after its wait of game time, or at quit if the wait has not
// ended by then (the action it rewards, such as a rating, is already stored).
#include "engine/core/log.h"
#include "game/hub/AdManager.h"
#include "game/hub/IAPCallbacksHandler.h"

eng::Coroutine AdManager::AddCoinsWithDelay(float waitTime, int coins, RewardDescType TypeofDesc) {
  const int id = ++nextRewardId_;
  pendingRewards_.push_back({id, coins, TypeofDesc});
  co_await eng::WaitForSeconds(waitTime);
  for (auto it = pendingRewards_.begin(); it != pendingRewards_.end(); ++it) {
    if (it->id != id) continue;
    pendingRewards_.erase(it);
    IAPCallbacksHandler::AddCoins(coins, TypeofDesc, RewardType::Coins);
    break;
  }
}

void AdManager::OnApplicationQuit() {
  std::vector<PendingReward> due;
  due.swap(pendingRewards_);
  for (const PendingReward& r : due) {
    eng::Log::Info("paying a delayed reward of " + std::to_string(r.coins) + " coins at quit");
    IAPCallbacksHandler::AddCoins(r.coins, r.desc, RewardType::Coins);
  }
}
