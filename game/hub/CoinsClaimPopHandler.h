#pragma once
// The coins-claimed pop-up under the hub's canvas: a thank-you line for the kind of reward, the
// reward line, and a button for one more video with a further reward.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/hub/AdManager.h"

class CoinsClaimPopHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(CoinsClaimPopHandler)
 public:
  static inline eng::Handle<CoinsClaimPopHandler> instance;
  eng::Handle<eng::GameObject> PopUp;
  eng::Handle<eng::GameObject> CloseBtn;
  eng::Handle<eng::Text> Desc;
  eng::Handle<eng::Text> RewardDesc;

  void Awake() override;
  void OnDestroy() override;

  void Open(int Coins, AdManager::RewardDescType rewardType);
  void Close();
  void WatchVideoClick();

  // The thank-you line of a reward kind; null for WelcomeGift (the line stays as it is).
  static const char* DescText(AdManager::RewardDescType type);
};
