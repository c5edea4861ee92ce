#pragma once
// Every coin reward of the services passes through AddCoins: the balance grows and, for most
// kinds, the claim pop-up opens. VideoRewardCallback is the default end of a rewarded video.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "game/hub/AdManager.h"

class IAPCallbacksHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(IAPCallbacksHandler)
 public:
  static inline eng::Handle<IAPCallbacksHandler> instance;

  void Awake() override;
  void OnDestroy() override;

  static void AddCoins(int coins, AdManager::RewardDescType rewardDescType, AdManager::RewardType rewardType);
  void VideoRewardCallback(bool isRewarded);
};
