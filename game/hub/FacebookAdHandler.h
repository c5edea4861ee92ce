#pragma once
// The ad adapter of network 4: one interstitial slot and one rewarded slot, each holding at most
// one object; a new object is created only when the slot is empty, the old one is disposed before
// it is replaced, and events of an object no longer in its slot are ignored.
#include <memory>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/sdk/network4.h"

class FacebookAdHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(FacebookAdHandler)
 public:
  std::shared_ptr<eng::sdk::network4::InterstitialAd> interstitialAd;
  std::shared_ptr<eng::sdk::network4::RewardedVideoAd> rewardedVideoAd;
  bool IsInterstitialLoaded = false;
  bool IsRewardLoaded = false;
  static inline eng::Handle<FacebookAdHandler> instance;
  bool IsVideoRewarded = false;

  void Awake() override;
  void OnDestroy() override;

  void InitAdTypes();
  void LoadFBInterstitial();
  bool ShowFBInterstitial();
  void LoadFBRewardedVideo();
  bool ShowFBRewardBasedVideo();

 private:
  void EmptyInterstitialSlot();
  void EmptyRewardedSlot();
  bool initialised_ = false;
  bool rewardShowing_ = false;  // the rewarded object is on screen
};
