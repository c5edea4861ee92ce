// The hub's side of the ads: the rotation of network codes, the interstitial timing, and the
// rewarded-video requests with their one result per video.
#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "game/hub/AdManager.h"
#include "game/hub/AllAdsHandler.h"
#include "game/hub/FacebookAdHandler.h"
#include "game/hub/IAPCallbacksHandler.h"

using eng::Log;

namespace {
bool Has(const std::vector<int>& list, int code) {
  for (int c : list)
    if (c == code) return true;
  return false;
}
}  // namespace

// An index outside the list gives -1, which no case of the switches below matches, so a stale or
// unset index ends in their default branch.
int AdManager::CodeAt(const std::vector<int>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : -1;
}

// Moves index to the next entry that is not 0, wrapping at the end. With {2, 0, 4} and index 0,
// the first step lands on the 0 at index 1 with checkCount 1, the second on code 4 at index 2.
// checkCount bounds the search: a list of zeros stops after count steps, resting on a 0. Callers
// therefore reset it to 0 before each move.
void AdManager::RotationStep(int& index, int& checkCount, const std::vector<int>& list) {
  const int count = static_cast<int>(list.size());
  while (true) {
    ++checkCount;
    ++index;
    if (index >= count || index < 0) index = 0;
    // The index is already 0 here, so an index of 0 or more does not prove that the list has
    // entries; users of the index test for an empty list as well.
    if (list.empty()) return;
    if (list[index] == 0 && checkCount < count) continue;
    return;
  }
}

void AdManager::setNextInterstitialAdIndex() { RotationStep(AdIndexAtRAdsList, RotationAdCheckCount, RotationAdsList); }
void AdManager::setNextVideoAdIndex() {
  RotationStep(AdIndexAtVideoRAdsList, RotationVideoAdCheckCount, RotationVideoAdsList);
}

void AdManager::SetInitialAdIndex(bool IsGotXmlData) {
  // Starting from -1 makes the first step land on entry 0, or on the first entry after it that is
  // not 0.
  AdIndexAtRAdsList = -1;
  AdIndexAtVideoRAdsList = -1;
  RotationAdCheckCount = 0;
  setNextInterstitialAdIndex();
  RotationVideoAdCheckCount = 0;
  setNextVideoAdIndex();
  AllAdsHandler* ads = AllAdsHandler::instance.Get();
  if (!ads) return;
  // These two flags let the adapter fall back to network 3 even when the rotation currently points
  // at another network.
  ads->IsEnableNet3Interstital = Has(RotationAdsList, 3);
  ads->IsEnableNet3Reward = Has(RotationVideoAdsList, 3);
  if (IsGotXmlData) ads->InitAdTypes();
}

// ---- interstitials ------------------------------------------------------------------------------

void AdManager::RequestAd() {
  Log::Info("RequestAd");
  if (!isWifi_OR_Data_Availble()) return;
  // Drops a pending delayed request, so repeated calls leave a single timer running.
  CancelInvoke("RequestAdWithDelay");
  float due = LastAdShownTime + static_cast<float>(AdDelay);
  float now = eng::Time::time();
  // The load starts halfway through the remaining wait, to have an ad at hand when the delay ends.
  // With the last ad at 100, a delay of 60 and now at 120, the ad is due at 160 and the request
  // runs 20 later, at 140.
  if (now < due)
    Invoke("RequestAdWithDelay", (due - now) / 2);
  else
    RequestAdWithDelay();
}

void AdManager::RequestAdWithDelay() {
  SessionCount = eng::Prefs::GetInt("SessionCount", 1);
  if (SessionCount < AdsStartFromSession) return;
  try {
    // Allows one fallback load from network 4 again, should the network 2 load started by this
    // request fail.
    if (AllAdsHandler* ads = AllAdsHandler::instance.Get()) ads->RequestNextAdInFail = 0;
    if (RotationAdsList.empty()) return;
    switch (CodeAt(RotationAdsList, AdIndexAtRAdsList)) {
      case 2:
        if (AllAdsHandler* ads = AllAdsHandler::instance.Get()) ads->RequestAdmobInterstitial();
        break;
      case 4:
        if (FacebookAdHandler* fb = FacebookAdHandler::instance.Get()) fb->LoadFBInterstitial();
        break;
      // Code 3 also ends here: nothing is loaded for it in advance, and ShowNet3Ad asks whether it
      // is ready when it is its turn.
      default:
        break;
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Request Ad With Delay exception=") + e.what());
  }
}

void AdManager::ShowAd() {
  SessionCount = eng::Prefs::GetInt("SessionCount", 1);
  if (SessionCount < AdsStartFromSession) return;
  const float now = eng::Time::time();
  if (now >= static_cast<float>(AdStartdelay) && AdIndexAtRAdsList >= 0 && !RotationAdsList.empty() &&
      now >= LastAdShownTime + static_cast<float>(AdDelay)) {
    AllAdsHandler* ads = AllAdsHandler::instance.Get();
    FacebookAdHandler* fb = FacebookAdHandler::instance.Get();
    switch (CodeAt(RotationAdsList, AdIndexAtRAdsList)) {
      case 2:
        if (ads) ads->ShowAdmobInterstitial();
        break;
      case 3:
        if (ads) ads->ShowNet3Ad();
        break;
      case 4:
        if (fb) fb->ShowFBInterstitial();
        break;
      default:
        Log::Error("----------- Ads Not Activated");
        break;
    }
    // The turn counts as used whatever the show call returned: the next delay runs from now and
    // the rotation moves on.
    LastAdShownTime = now;
    RotationAdCheckCount = 0;
    setNextInterstitialAdIndex();
  } else {
    Log::Error("------- Wait for addelay or Ads Not Activated");
  }
}

// ---- rewarded videos ----------------------------------------------------------------------------

void AdManager::RequestRewardVideo() {
  Log::Info("Reward ad request");
  try {
    // Loads from every listed network that needs a request, not just the current one, because a
    // show may fall back to another. The loop walks a copy, so a change to the member list during
    // these calls cannot invalidate it.
    for (int code : std::vector<int>(RotationVideoAdsList)) {
      if (code == 2) {
        if (AllAdsHandler* ads = AllAdsHandler::instance.Get()) ads->RequestAdmobRewardBasedVideo();
      } else if (code == 4) {
        if (FacebookAdHandler* fb = FacebookAdHandler::instance.Get()) fb->LoadFBRewardedVideo();
      }
    }
  } catch (const std::exception& e) {
    Log::Error(std::string("Request Ad With Delay exception=") + e.what());
  }
}

namespace {
bool VideoOnScreen() {
  AllAdsHandler* ads = AllAdsHandler::instance.Get();
  return ads && ads->IsRewardVideoRequested;
}
}  // namespace

void AdManager::ShowRewardVideo(int coins, RewardType type) {
  Log::Info("ShowRewardVideo " + std::to_string(coins));
  if (VideoOnScreen()) {
    Log::Info("a rewarded video is on screen: the request changes nothing");
    return;
  }
  VideoRewardCoins = coins;
  VideoRewardType = type;
  // With no callback stored, VideoWatchedSuccessfully hands the result to IAPCallbacksHandler.
  // Coins, type and callback must be settled before the show call, since the result belongs to
  // what is stored then.
  RewardSuccessEvent.Clear();
  ShowVideoOfRotation();
}

void AdManager::ShowRewardVideoWithCallback(eng::Handle<eng::Component> owner, RewardVideoCallback SuccessCallback) {
  Log::Info("ShowRewardVideoWithCallback");
  if (VideoOnScreen()) {
    Log::Info("a rewarded video is on screen: the request changes nothing");
    return;
  }
  RewardSuccessEvent.Set(owner, std::move(SuccessCallback));
  VideoRewardCoins = 0;
  VideoRewardType = RewardType::WelcomeGift;
  ShowVideoOfRotation();
}

// Shows the video of the current rotation entry and steps the rotation. A true from the adapter
// keeps the stored request until its result arrives; otherwise the request is dropped at once, so
// a later video cannot pay it out.
void AdManager::ShowVideoOfRotation() {
  bool shown = false;
  if (AdIndexAtVideoRAdsList >= 0 && !RotationVideoAdsList.empty()) {
    AllAdsHandler* ads = AllAdsHandler::instance.Get();
    FacebookAdHandler* fb = FacebookAdHandler::instance.Get();
    switch (CodeAt(RotationVideoAdsList, AdIndexAtVideoRAdsList)) {
      case 2:
        shown = ads && ads->ShowAdmobRewardBasedVideo();
        break;
      case 3:
        shown = ads && ads->ShowNet3RewardedVideoAd();
        break;
      case 4:
        shown = fb && fb->ShowFBRewardBasedVideo();
        break;
      default:
        break;
    }
    RotationVideoAdCheckCount = 0;
    setNextVideoAdIndex();
  }
  if (!shown) DropVideoRequest();
}

void AdManager::DropVideoRequest() {
  RewardSuccessEvent.Clear();
  VideoRewardCoins = 0;
  VideoRewardType = RewardType::WelcomeGift;
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
  Log::Info(std::string("VideoWatchedSuccessfully ") + (isRewarded ? "rewarded" : "not rewarded"));
  // A stored callback takes the result alone. Coins and type need no reset on this path, because
  // ShowRewardVideoWithCallback already set them to 0 and WelcomeGift.
  if (RewardSuccessEvent.Stored()) {
    if (!RewardSuccessEvent.Run(isRewarded)) Log::Info("the video's callback belonged to a page that is gone");
    return;
  }
  if (IAPCallbacksHandler* iap = IAPCallbacksHandler::instance.Get()) iap->VideoRewardCallback(isRewarded);
  // The reward belonged to this video; the next one needs a request of its own.
  VideoRewardCoins = 0;
  VideoRewardType = RewardType::WelcomeGift;
}
