#include "game/hub/AllAdsHandler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/hub/AdManager.h"
#include "game/hub/AdNetworks.h"
#include "game/hub/FacebookAdHandler.h"
#include "game/hub/RemoteText.h"

using eng::Log;

ENG_CLASS(AllAdsHandler, eng::MonoBehaviour)
ENG_ORDER(-49)
ENG_FIELD(AdmobAdUnitID)
ENG_FIELD(AdmobRewardID)
ENG_FIELD(Net3GameID)
ENG_FIELD(Net3PlacementId)
ENG_FIELD(ANALYTICS_ANDROID_API_KEY)
ENG_END()

namespace {
FacebookAdHandler* Fb() { return FacebookAdHandler::instance.Get(); }
void ShowToast(const std::string& text) {
  if (AdManager* hub = AdManager::instance.Get()) hub->ShowToast(text);
}
std::string Page() {
  AdManager* hub = AdManager::instance.Get();
  return hub ? hub->CurrentPageName : "";
}
}  // namespace

void AllAdsHandler::Awake() {
  instance = eng::Handle<AllAdsHandler>(this);
  IsFBAdsOn = 0;
  IsEnableNet3Interstital = IsEnableNet3Reward = false;
}

void AllAdsHandler::OnDestroy() {
  if (interstitial_) adnet::Net2DestroyInterstitial(interstitial_);
  interstitial_ = 0;
  if (instance.Get() == this) instance = nullptr;
}

void AllAdsHandler::Start() {
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  Log::Info("network 2 starts with " + remote::LastFour(AdmobAdUnitID));
  adnet::Net2Initialize(AdmobAdUnitID);
  eng::Handle<AllAdsHandler> self(this);
  auto on = [self](auto method) {
    return [self, method](auto&&... args) {
      if (AllAdsHandler* a = self.Get()) (a->*method)(args...);
    };
  };
  adnet::RewardedEvents events;
  events.loaded = on(&AllAdsHandler::HandleRewardBasedVideoLoaded);
  events.failedToLoad = on(&AllAdsHandler::HandleRewardBasedVideoFailedToLoad);
  events.opening = on(&AllAdsHandler::HandleRewardBasedVideoOpened);
  events.started = on(&AllAdsHandler::HandleRewardBasedVideoStarted);
  events.rewarded = on(&AllAdsHandler::HandleRewardBasedVideoRewarded);
  events.closed = on(&AllAdsHandler::HandleRewardBasedVideoClosed);
  events.leftApplication = on(&AllAdsHandler::HandleRewardBasedVideoLeftApplication);
  adnet::Net2SetRewardedEvents(std::move(events));
}

void AllAdsHandler::InitAdTypes() {
  if (!net3Started_ && adnet::Net3IsSupported()) {
    Log::Info("network 3 starts with " + remote::LastFour(Net3GameID));
    adnet::Net3Initialize(Net3GameID);
    net3Started_ = true;
  }
  if (IsFBAdsOn == 1)
    if (FacebookAdHandler* fb = Fb()) fb->InitAdTypes();
}

// ---- network-2 interstitial ---------------------------------------------------------------------

bool AllAdsHandler::IsAdmobInterstitialLoaded() const {
  return interstitial_ && interstitialLoaded_ && adnet::Net2IsInterstitialLoaded(interstitial_);
}

void AllAdsHandler::RequestAdmobInterstitial() {
  // One object in the slot: none is created while one loads, is loaded or is on screen.
  if (interstitial_) return;
  eng::Handle<AllAdsHandler> self(this);
  auto on = [self](auto method) {
    return [self, method](auto&&... args) {
      if (AllAdsHandler* a = self.Get()) (a->*method)(args...);
    };
  };
  adnet::InterstitialEvents events;
  events.loaded = on(&AllAdsHandler::HandleOnAdLoaded);
  events.failedToLoad = on(&AllAdsHandler::HandleOnAdFailedToLoad);
  events.opening = on(&AllAdsHandler::HandleOnAdOpened);
  events.closed = on(&AllAdsHandler::HandleOnAdClosed);
  events.leftApplication = on(&AllAdsHandler::HandleOnAdLeftApplication);
  interstitial_ = adnet::Net2CreateInterstitial(AdmobAdUnitID, std::move(events));
  interstitialLoaded_ = false;
  if (interstitial_) adnet::Net2LoadInterstitial(interstitial_);
}

void AllAdsHandler::HandleOnAdLoaded(int id) {
  if (id != interstitial_) return;
  interstitialLoaded_ = true;
  Log::Info("network 2 interstitial loaded");
}

void AllAdsHandler::HandleOnAdFailedToLoad(int id, const std::string& message) {
  if (id != interstitial_) return;  // an object no longer in the slot
  Log::Info("network 2 interstitial failed to load: " + remote::ForLog(message));
  adnet::Net2DestroyInterstitial(interstitial_);
  interstitial_ = 0;
  interstitialLoaded_ = false;
  if (RequestNextAdInFail != 0) return;
  RequestNextAdInFail = 1;
  AdManager* hub = AdManager::instance.Get();
  if (hub && std::count(hub->RotationAdsList.begin(), hub->RotationAdsList.end(), 4))
    if (FacebookAdHandler* fb = Fb()) fb->LoadFBInterstitial();
}

void AllAdsHandler::HandleOnAdOpened(int id) {
  if (id == interstitial_) Log::Info("network 2 interstitial opening");
}

void AllAdsHandler::HandleOnAdClosed(int id) {
  if (id != interstitial_) return;
  Log::Info("network 2 interstitial closed");
  adnet::Net2DestroyInterstitial(interstitial_);
  interstitial_ = 0;
  interstitialLoaded_ = false;
}

void AllAdsHandler::HandleOnAdLeftApplication(int id) {
  if (id == interstitial_) Log::Info("network 2 interstitial left the application");
}

bool AllAdsHandler::ShowAdmobInterstitial() {
  if (IsAdmobInterstitialLoaded()) {
    adnet::Net2ShowInterstitial(interstitial_);
    interstitialLoaded_ = false;
    AdManager::OneTimeMark("Admob_Normal_" + Page(), "Admob_Normal_" + Page());
    return true;
  }
  if (FacebookAdHandler* fb = Fb(); fb && fb->IsInterstitialLoaded) return fb->ShowFBInterstitial();
  if (IsEnableNet3Interstital) return ShowNet3Ad();
  return false;
}

bool AllAdsHandler::ShowOtherInterstitialAd() {
  if (IsAdmobInterstitialLoaded()) {
    adnet::Net2ShowInterstitial(interstitial_);
    interstitialLoaded_ = false;
    return true;
  }
  if (IsEnableNet3Interstital) return ShowNet3Ad();
  Log::Info("------ No ads to show");
  return false;
}

// ---- network 3 ----------------------------------------------------------------------------------

bool AllAdsHandler::ShowNet3Ad() {
  if (IsNet3AdRequested || !adnet::Net3IsReady("")) return false;
  eng::Handle<AllAdsHandler> self(this);
  IsNet3AdRequested = true;
  adnet::Net3Show("", [self](int result) {
    if (AllAdsHandler* a = self.Get()) a->AdCallbackhandler(result);
  });
  return true;
}

void AllAdsHandler::AdCallbackhandler(int result) {
  if (!IsNet3AdRequested) return;  // no network-3 interstitial is showing
  IsNet3AdRequested = false;
  Log::Info("network 3 interstitial result " + std::to_string(result));
  if (result != 0) return;
  if (IsAdmobInterstitialLoaded()) {
    adnet::Net2ShowInterstitial(interstitial_);
    interstitialLoaded_ = false;
  } else if (FacebookAdHandler* fb = Fb(); fb && fb->IsInterstitialLoaded) {
    fb->ShowFBInterstitial();
  }
}

bool AllAdsHandler::ShowNet3RewardedVideoAd() {
  if (IsRewardVideoRequested || IsNet3VideoRequested) return false;
  eng::Handle<AllAdsHandler> self(this);
  IsNet3VideoRequested = true;
  IsRewardVideoRequested = true;
  adnet::Net3Show(Net3PlacementId, [self](int result) {
    if (AllAdsHandler* a = self.Get()) a->VideoAdCallbackhandler(result);
  });
  return true;
}

void AllAdsHandler::VideoAdCallbackhandler(int result) {
  if (!IsNet3VideoRequested) return;  // no network-3 video is showing
  IsNet3VideoRequested = false;
  IsRewardVideoRequested = false;
  AdManager* hub = AdManager::instance.Get();
  if (result == 2) {
    if (hub) hub->VideoWatchedSuccessfully(true);
  } else if (result == 1) {
    if (hub) hub->VideoWatchedSuccessfully(false);
  } else {
    // The same request falls back to the other networks.
    bool shown = false;
    if (IsAdmobRewardLoaded()) {
      IsRewardVideoRequested = true;
      rewardShowing_ = true;
      IsVideoRewarded = false;
      adnet::Net2ShowRewarded();
      shown = true;
    } else if (FacebookAdHandler* fb = Fb(); fb && fb->IsRewardLoaded) {
      shown = fb->ShowFBRewardBasedVideo();
    } else {
      ShowToast("Video not ready to display");
    }
    if (!shown && hub) hub->DropVideoRequest();
  }
}

// ---- network-2 rewarded video -------------------------------------------------------------------

bool AllAdsHandler::IsAdmobRewardLoaded() const { return !rewardShowing_ && adnet::Net2IsRewardedLoaded(); }

void AllAdsHandler::RequestAdmobRewardBasedVideo() {
  if (IsRequestedAdmobRewardBasedVideo) return;
  IsRequestedAdmobRewardBasedVideo = true;
  adnet::Net2LoadRewarded(AdmobRewardID);
}

void AllAdsHandler::HandleRewardBasedVideoLoaded() { Log::Info("network 2 video loaded"); }

void AllAdsHandler::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Log::Info("network 2 video failed to load: " + remote::ForLog(message));
  IsRequestedAdmobRewardBasedVideo = false;
  if (RequestCount == 0) {
    RequestCount = 1;
    RequestAdmobRewardBasedVideo();
  }
}

void AllAdsHandler::HandleRewardBasedVideoOpened() {
  if (rewardShowing_) IsVideoRewarded = false;
}
void AllAdsHandler::HandleRewardBasedVideoStarted() {
  if (rewardShowing_) IsVideoRewarded = false;
}

void AllAdsHandler::HandleRewardBasedVideoRewarded(const std::string& type, double amount) {
  if (!rewardShowing_) return;  // late: the video already ended
  Log::Info("network 2 video rewarded: " + remote::ForLog(type) + " " + std::to_string(amount));
  IsVideoRewarded = true;
  RequestCount = 0;
}

void AllAdsHandler::HandleRewardBasedVideoClosed() {
  if (!rewardShowing_) return;
  rewardShowing_ = false;
  const bool rewarded = IsVideoRewarded;
  IsVideoRewarded = false;
  RequestCount = 0;
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  if (AdManager* hub = AdManager::instance.Get()) hub->VideoWatchedSuccessfully(rewarded);
  RequestAdmobRewardBasedVideo();
}

void AllAdsHandler::HandleRewardBasedVideoLeftApplication() { Log::Info("network 2 video left the application"); }

bool AllAdsHandler::ShowAdmobRewardBasedVideo() {
  if (IsRewardVideoRequested) return false;
  if (IsAdmobRewardLoaded()) {
    IsRewardVideoRequested = true;
    rewardShowing_ = true;
    IsVideoRewarded = false;
    adnet::Net2ShowRewarded();
    AdManager::OneTimeMark("Admob_Reward", "Admob_Reward");
    return true;
  }
  if (FacebookAdHandler* fb = Fb(); fb && fb->IsRewardLoaded) return fb->ShowFBRewardBasedVideo();
  if (IsEnableNet3Reward) return ShowNet3RewardedVideoAd();
  ShowToast("--------- Video not ready to display");
  return false;
}

bool AllAdsHandler::ShowOtherRewardedAd() {
  if (IsAdmobRewardLoaded()) {
    IsRewardVideoRequested = true;
    rewardShowing_ = true;
    IsVideoRewarded = false;
    adnet::Net2ShowRewarded();
    return true;
  }
  if (IsEnableNet3Reward) return ShowNet3RewardedVideoAd();
  ShowToast("Video not ready to display");
  return false;
}
