#pragma once
// The ad adapter of network 4: one interstitial slot and one rewarded slot, each holding at most
// one object; a new object is created only when the slot is empty, and events of an object no
// longer in its slot are ignored.
#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"

class FacebookAdHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(FacebookAdHandler)
 public:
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
  int interstitialAd_ = 0;   // the object in the interstitial slot (0 = none)
  int rewardedVideoAd_ = 0;  // the object in the rewarded slot (0 = none)
  bool initialised_ = false;
  bool rewardShowing_ = false;  // the rewarded object is on screen
};
