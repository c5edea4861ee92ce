#include "game/hub/FacebookAdHandler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/hub/AdManager.h"
#include "game/hub/AdNetworks.h"
#include "game/hub/AllAdsHandler.h"
#include "game/hub/RemoteText.h"

using eng::Log;

ENG_CLASS(FacebookAdHandler, eng::MonoBehaviour)
ENG_ORDER(-49)
ENG_END()

void FacebookAdHandler::Awake() {
  instance = eng::Handle<FacebookAdHandler>(this);
  IsInterstitialLoaded = IsRewardLoaded = false;
}

void FacebookAdHandler::OnDestroy() {
  if (interstitialAd_) adnet::Net4Dispose(interstitialAd_);
  if (rewardedVideoAd_) adnet::Net4Dispose(rewardedVideoAd_);
  interstitialAd_ = rewardedVideoAd_ = 0;
  Log::Info("network 4 adapter destroyed");
  if (instance.Get() == this) instance = nullptr;
}

void FacebookAdHandler::InitAdTypes() {
  if (initialised_) return;
  adnet::Net4Initialize();
  initialised_ = true;
}

void FacebookAdHandler::LoadFBInterstitial() {
  // One object in the slot: none is created while one loads, is loaded or is on screen.
  if (IsInterstitialLoaded || interstitialAd_ || !initialised_) return;
  AllAdsHandler* ads = AllAdsHandler::instance.Get();
  if (!ads) return;
  eng::Handle<FacebookAdHandler> self(this);
  adnet::Net4Events events;
  events.loaded = [self](int id) {
    if (FacebookAdHandler* f = self.Get(); f && id == f->interstitialAd_) f->IsInterstitialLoaded = true;
  };
  events.failed = [self](int id, const std::string& error) {
    FacebookAdHandler* f = self.Get();
    if (!f || id != f->interstitialAd_) return;
    Log::Info("network 4 interstitial failed: " + remote::ForLog(error));
    adnet::Net4Dispose(id);
    f->interstitialAd_ = 0;
    f->IsInterstitialLoaded = false;
    AllAdsHandler* a = AllAdsHandler::instance.Get();
    if (!a || a->RequestNextAdInFail != 0) return;
    a->RequestNextAdInFail = 1;
    AdManager* hub = AdManager::instance.Get();
    if (hub && std::count(hub->RotationAdsList.begin(), hub->RotationAdsList.end(), 2)) a->RequestAdmobInterstitial();
  };
  events.impression = [](int) { Log::Info("network 4 interstitial impression"); };
  events.click = [](int) { Log::Info("network 4 interstitial click"); };
  events.closed = [self](int id) {
    FacebookAdHandler* f = self.Get();
    if (!f || id != f->interstitialAd_) return;
    Log::Info("network 4 interstitial closed");
    adnet::Net4Dispose(id);
    f->interstitialAd_ = 0;
  };
  interstitialAd_ = adnet::Net4CreateInterstitial(ads->FBInterstitialID, std::move(events));
  if (!interstitialAd_) return;
  adnet::Net4Register(interstitialAd_, gameObject());
  adnet::Net4Load(interstitialAd_);
}

bool FacebookAdHandler::ShowFBInterstitial() {
  if (IsInterstitialLoaded && interstitialAd_) {
    adnet::Net4Show(interstitialAd_);
    IsInterstitialLoaded = false;
    std::string page = AdManager::instance ? AdManager::instance->CurrentPageName : "";
    AdManager::OneTimeMark("FB_Normal_" + page, "FB_Normal_" + page);
    return true;
  }
  Log::Info("FB Interstitial Ad not loaded!");
  AllAdsHandler* ads = AllAdsHandler::instance.Get();
  return ads && ads->ShowOtherInterstitialAd();
}

void FacebookAdHandler::LoadFBRewardedVideo() {
  if (IsRewardLoaded || rewardedVideoAd_ || !initialised_) return;
  AllAdsHandler* ads = AllAdsHandler::instance.Get();
  if (!ads) return;
  eng::Handle<FacebookAdHandler> self(this);
  adnet::Net4Events events;
  events.loaded = [self](int id) {
    FacebookAdHandler* f = self.Get();
    if (!f || id != f->rewardedVideoAd_) return;
    f->IsRewardLoaded = true;
    f->IsVideoRewarded = false;
  };
  events.failed = [self](int id, const std::string& error) {
    FacebookAdHandler* f = self.Get();
    if (!f || id != f->rewardedVideoAd_) return;
    Log::Info("network 4 video failed: " + remote::ForLog(error));
    adnet::Net4Dispose(id);
    f->rewardedVideoAd_ = 0;
    f->IsRewardLoaded = false;
  };
  events.impression = [](int) { Log::Info("network 4 video impression"); };
  events.click = [](int) { Log::Info("network 4 video click"); };
  events.closed = [self](int id) {
    FacebookAdHandler* f = self.Get();
    if (!f || id != f->rewardedVideoAd_ || !f->rewardShowing_) return;
    f->rewardShowing_ = false;
    adnet::Net4Dispose(id);
    f->rewardedVideoAd_ = 0;
    if (AllAdsHandler* a = AllAdsHandler::instance.Get()) a->IsRewardVideoRequested = false;
    // Closing a network-4 video counts as watched.
    if (AdManager* hub = AdManager::instance.Get()) hub->VideoWatchedSuccessfully(true);
  };
  events.validationSucceeded = [self](int id) {
    if (FacebookAdHandler* f = self.Get(); f && id == f->rewardedVideoAd_) f->IsVideoRewarded = true;
  };
  events.validationFailed = [](int) { Log::Info("network 4 reward validation failed"); };
  rewardedVideoAd_ = adnet::Net4CreateRewarded(ads->FBRewardedID, std::move(events));
  if (!rewardedVideoAd_) return;
  adnet::Net4Register(rewardedVideoAd_, gameObject());
  adnet::Net4Load(rewardedVideoAd_);
}

bool FacebookAdHandler::ShowFBRewardBasedVideo() {
  AllAdsHandler* ads = AllAdsHandler::instance.Get();
  if (!ads || ads->IsRewardVideoRequested) return false;
  if (IsRewardLoaded && rewardedVideoAd_) {
    ads->IsRewardVideoRequested = true;
    rewardShowing_ = true;
    adnet::Net4Show(rewardedVideoAd_);
    IsRewardLoaded = false;
    AdManager::OneTimeMark("FB_Reward", "FB_Reward");
    return true;
  }
  Log::Info("FB Interstitial Ad not loaded!");
  return ads->ShowOtherRewardedAd();
}
