/*
 * Loads and shows the two ad formats of network 4 and passes the results to AllAdsHandler and
 * AdManager. InitAdTypes must run before either load method, which otherwise returns without
 * creating an ad. A load creates the object, attaches its event handlers, registers it and then
 * requests the ad; the events later set the loaded flag or empty the slot. The show methods use a
 * loaded ad, and with none loaded they hand the request on to AllAdsHandler.
 */
#include "game/hub/FacebookAdHandler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/hub/AdManager.h"
#include "game/hub/AllAdsHandler.h"
#include "game/hub/RemoteText.h"

using eng::Log;
namespace network4 = eng::sdk::network4;

ENG_CLASS(FacebookAdHandler, eng::MonoBehaviour)
ENG_ORDER(-49)
ENG_END()

void FacebookAdHandler::Awake() {
  instance = eng::Handle<FacebookAdHandler>(this);
  IsInterstitialLoaded = IsRewardLoaded = false;
}

void FacebookAdHandler::OnDestroy() {
  EmptyInterstitialSlot();
  EmptyRewardedSlot();
  Log::Info("network 4 adapter destroyed");
  if (instance.Get() == this) instance = nullptr;
}

// Disposes the ad before dropping the reference, and does nothing to a slot that is already empty.
// Resetting the pointer also lets the next load through and makes later events of the old ad fail
// the slot check in their handlers.
void FacebookAdHandler::EmptyInterstitialSlot() {
  if (interstitialAd) interstitialAd->Dispose();
  interstitialAd.reset();
  IsInterstitialLoaded = false;
}

void FacebookAdHandler::EmptyRewardedSlot() {
  if (rewardedVideoAd) rewardedVideoAd->Dispose();
  rewardedVideoAd.reset();
  IsRewardLoaded = false;
  rewardShowing_ = false;
}

void FacebookAdHandler::InitAdTypes() {
  if (initialised_) return;
  Log::Info("network 4 initialised");
  initialised_ = true;
}

void FacebookAdHandler::LoadFBInterstitial() {
  // One object in the slot: none is created while one loads, is loaded or is on screen.
  if (IsInterstitialLoaded || interstitialAd || !initialised_) return;
  AllAdsHandler* ads = AllAdsHandler::instance.Get();
  if (!ads) return;
  interstitialAd = network4::InterstitialAd::Create(ads->FBInterstitialID);
  eng::Handle<FacebookAdHandler> self(this);
  // The handlers are stored in the ad itself, so a shared pointer captured by them would form a
  // cycle and keep the ad alive; a weak one does not.
  std::weak_ptr<network4::InterstitialAd> ad = interstitialAd;
  // The slot still holds the object the event came from.
  auto mine = [self, ad]() -> FacebookAdHandler* {
    FacebookAdHandler* f = self.Get();
    auto from = ad.lock();
    // If ad A has failed and ad B now fills the slot, a late event of A compares unequal here and
    // gets null, so it cannot mark B as loaded or empty its slot.
    return f && from && f->interstitialAd == from ? f : nullptr;
  };
  interstitialAd->loaded.Add([mine] {
    if (FacebookAdHandler* f = mine()) f->IsInterstitialLoaded = true;
  });
  interstitialAd->failed.Add([mine](std::string error) {
    FacebookAdHandler* f = mine();
    if (!f) return;
    Log::Info("network 4 interstitial failed: " + remote::ForLog(error));
    f->EmptyInterstitialSlot();
    AllAdsHandler* a = AllAdsHandler::instance.Get();
    // The flag limits passing on a failed request: only a failure that finds it at 0 goes further,
    // and it becomes 1 at once, so later failures stop here until it is set back to 0.
    if (!a || a->RequestNextAdInFail != 0) return;
    a->RequestNextAdInFail = 1;
    AdManager* hub = AdManager::instance.Get();
    // The other network is asked only if the hub's rotation list contains the entry 2.
    if (hub && std::count(hub->RotationAdsList.begin(), hub->RotationAdsList.end(), 2)) a->RequestAdmobInterstitial();
  });
  interstitialAd->impression.Add([] { Log::Info("network 4 interstitial impression"); });
  interstitialAd->click.Add([] { Log::Info("network 4 interstitial click"); });
  interstitialAd->closed.Add([mine] {
    FacebookAdHandler* f = mine();
    if (!f) return;
    Log::Info("network 4 interstitial closed");
    f->EmptyInterstitialSlot();
  });
  // Register and Load come after all handlers are attached, so an event raised during loading
  // already finds its handler.
  interstitialAd->Register(gameObject());
  interstitialAd->Load();
}

bool FacebookAdHandler::ShowFBInterstitial() {
  if (IsInterstitialLoaded && interstitialAd) {
    if (!interstitialAd->Show()) return false;  // another card is on screen; it stays loaded
    // The flag drops but the object stays in the slot until its closed event, which keeps
    // LoadFBInterstitial from replacing an ad that is on screen.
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
  if (IsRewardLoaded || rewardedVideoAd || !initialised_) return;
  AllAdsHandler* ads = AllAdsHandler::instance.Get();
  if (!ads) return;
  rewardedVideoAd = network4::RewardedVideoAd::Create(ads->FBRewardedID);
  eng::Handle<FacebookAdHandler> self(this);
  std::weak_ptr<network4::RewardedVideoAd> ad = rewardedVideoAd;
  // The same slot check as for the interstitial, here against rewardedVideoAd.
  auto mine = [self, ad]() -> FacebookAdHandler* {
    FacebookAdHandler* f = self.Get();
    auto from = ad.lock();
    return f && from && f->rewardedVideoAd == from ? f : nullptr;
  };
  rewardedVideoAd->loaded.Add([mine] {
    if (FacebookAdHandler* f = mine()) {
      f->IsRewardLoaded = true;
      f->IsVideoRewarded = false;
    }
  });
  rewardedVideoAd->failed.Add([mine](std::string error) {
    FacebookAdHandler* f = mine();
    if (!f) return;
    Log::Info("network 4 video failed: " + remote::ForLog(error));
    f->EmptyRewardedSlot();
  });
  rewardedVideoAd->impression.Add([] { Log::Info("network 4 video impression"); });
  rewardedVideoAd->click.Add([] { Log::Info("network 4 video click"); });
  rewardedVideoAd->closed.Add([mine] {
    FacebookAdHandler* f = mine();
    // Only a close that follows a successful Show pays. ShowFBRewardBasedVideo sets rewardShowing_
    // and EmptyRewardedSlot clears it, so a second closed event cannot pay again.
    if (!f || !f->rewardShowing_) return;
    f->EmptyRewardedSlot();
    // The slot and the request flag are cleared before the hub is told, so code run by that call
    // finds both ready for another video.
    if (AllAdsHandler* a = AllAdsHandler::instance.Get()) a->IsRewardVideoRequested = false;
    // Closing a network-4 video counts as watched.
    if (AdManager* hub = AdManager::instance.Get()) hub->VideoWatchedSuccessfully(true);
  });
  rewardedVideoAd->Register(gameObject());
  rewardedVideoAd->Load();
}

bool FacebookAdHandler::ShowFBRewardBasedVideo() {
  AllAdsHandler* ads = AllAdsHandler::instance.Get();
  // One rewarded video at a time: the shared flag is set after a successful Show and cleared by
  // the closed handler above, and requests in between are refused.
  if (!ads || ads->IsRewardVideoRequested) return false;
  if (IsRewardLoaded && rewardedVideoAd) {
    if (!rewardedVideoAd->Show()) return false;  // another card is on screen; it stays loaded
    // These flags change only once Show has succeeded. Setting them earlier would leave the
    // request marked as running after a refusal, with no closed event to clear it.
    ads->IsRewardVideoRequested = true;
    rewardShowing_ = true;
    IsRewardLoaded = false;
    AdManager::OneTimeMark("FB_Reward", "FB_Reward");
    return true;
  }
  Log::Info("FB Interstitial Ad not loaded!");
  return ads->ShowOtherRewardedAd();
}
