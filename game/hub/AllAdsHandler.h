#pragma once
// The ad adapter of networks 2 and 3: one interstitial slot and one shared rewarded video of
// network 2, the interstitial and rewarded placements of network 3, and the fallback to the other
// networks when the chosen one has nothing ready. Network events arrive through the main-thread
// queue; events of an object that is no longer in its slot are ignored.
#include <memory>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/sdk/network2.h"

class AllAdsHandler : public eng::MonoBehaviour {
  ENG_COMPONENT(AllAdsHandler)
 public:
  std::shared_ptr<eng::sdk::network2::InterstitialAd> AdmobInterstitial;  // the slot's interstitial
  std::shared_ptr<eng::sdk::network2::RewardedAd> AdmobRewardBasedVideo;  // taken on the first frame
  std::string AdmobAdUnitID;
  std::string AdmobRewardID;
  std::string Net3GameID;
  std::string Net3PlacementId = "rewardedVideo";
  std::string ANALYTICS_ANDROID_API_KEY;
  static inline eng::Handle<AllAdsHandler> instance;
  bool IsNet3VideoRequested = false;
  bool IsNet3AdRequested = false;
  bool IsRequestedAdmobRewardBasedVideo = false;
  bool IsRewardVideoRequested = false;  // a rewarded video of any network is on screen
  bool IsVideoRewarded = false;
  bool IsEnableNet3Interstital = false;
  bool IsEnableNet3Reward = false;
  int RequestNextAdInFail = 0;
  int IsFBAdsOn = 0;
  std::string FBInterstitialID = "570264913827405_570264938161792";
  std::string FBRewardedID = "570264913827405_570264938161792";
  int RequestCount = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void InitAdTypes();
  void RequestAdmobInterstitial();
  void RequestAdmobRewardBasedVideo();
  // The show steps return whether something went on screen.
  bool ShowAdmobInterstitial();
  bool ShowNet3Ad();
  bool ShowOtherInterstitialAd();
  bool ShowAdmobRewardBasedVideo();
  bool ShowNet3RewardedVideoAd();
  bool ShowOtherRewardedAd();
  bool IsAdmobInterstitialLoaded() const;
  bool IsAdmobRewardLoaded() const;

  // Network-3 results (0 failed, 1 skipped, 2 finished).
  void AdCallbackhandler(int result);
  void VideoAdCallbackhandler(int result);

  // Network-2 interstitial events, for the object they came from (ignored unless it is the one in
  // the slot).
  using Interstitial2 = std::shared_ptr<eng::sdk::network2::InterstitialAd>;
  void HandleOnAdLoaded(const Interstitial2& ad);
  void HandleOnAdFailedToLoad(const Interstitial2& ad, const std::string& message);
  void HandleOnAdOpened(const Interstitial2& ad);
  void HandleOnAdClosed(const Interstitial2& ad);
  void HandleOnAdLeftApplication(const Interstitial2& ad);
  // Network-2 rewarded-video events.
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const std::string& type, double amount);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

 private:
  // Shows the slot's loaded interstitial; false when none is loaded.
  bool ShowSlotInterstitial();
  // Shows the shared network-2 video; false when it is not loaded or does not go up.
  bool ShowSharedVideo();
  void EmptyInterstitialSlot();
  bool InSlot(const Interstitial2& ad) const { return ad && ad == AdmobInterstitial; }
  bool rewardShowing_ = false;  // the shared network-2 video is on screen
  bool net3Started_ = false;
};
