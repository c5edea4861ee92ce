#pragma once
// The coin balance: the only code that changes it. Every change is stored at once and announced.
#include "engine/core/event.h"

class StoreManager {
 public:
  using CoinsUpdateStatus = eng::Event<>;

  // In-memory copy of the stored balance; current after any operation here.
  static inline int totalCoins = 0;
  // Raised after every change of the balance, once the new balance is stored.
  static CoinsUpdateStatus& coinsUpdatedEvent();

  static int GetCoins();
  // Saturates at the largest int. `toastEnable` is kept for the callers' sake; no toast is shown.
  static void AddCoins(int _coins, bool toastEnable);
  // No lower bound: spenders check the balance first.
  static void DeductCoins(int coins);

 private:
  static void Change(int amount, bool subtract);
};
