#include "game/core/StoreManager.h"

#include <limits>

#include "engine/core/log.h"
#include "game/core/PlayerPrefManager.h"

StoreManager::CoinsUpdateStatus& StoreManager::coinsUpdatedEvent() {
  static CoinsUpdateStatus e;
  return e;
}

int StoreManager::GetCoins() {
  totalCoins = PlayerPrefManager::getIntVal(PlayerPrefManager::totalCoinsHave, totalCoins);
  return totalCoins;
}

void StoreManager::Change(int amount, bool subtract) {
  GetCoins();
  // 32-bit wrap-around rather than undefined overflow for absurd amounts.
  unsigned a = static_cast<unsigned>(totalCoins), b = static_cast<unsigned>(amount);
  totalCoins = static_cast<int>(subtract ? a - b : a + b);
  PlayerPrefManager::setIntVal(PlayerPrefManager::totalCoinsHave, totalCoins);
  if (coinsUpdatedEvent().Count() > 0) coinsUpdatedEvent().Raise();
}

void StoreManager::AddCoins(int _coins, bool) {
  eng::Log::Info(std::to_string(_coins) + " : coins");
  GetCoins();
  // A reward never wraps the balance around: it stops at the largest balance there is.
  if (_coins > 0 && totalCoins > std::numeric_limits<int>::max() - _coins)
    _coins = std::numeric_limits<int>::max() - totalCoins;
  Change(_coins, false);
}

void StoreManager::DeductCoins(int coins) { Change(coins, true); }
