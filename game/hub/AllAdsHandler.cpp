/*
 * Loads and shows the ads of networks 2 and 3 and passes each rewarded video's outcome to
 * AdManager. Start wires the shared network 2 video, while every interstitial gets its own object
 * and handlers when requested. Show calls try the preferred network first and then the fallbacks;
 * a network 3 failure arrives later and continues the fallback from its result handler.
 * IsRewardVideoRequested is the state shared with AdManager: it is raised when a video is started
 * and lowered before the outcome is reported, so that the receiver may ask for another one.
 */
#include "game/hub/AllAdsHandler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/sdk/network3.h"
#include "game/hub/AdManager.h"
#include "game/hub/FacebookAdHandler.h"
#include "game/hub/RemoteText.h"

using eng::Log;
namespace network2 = eng::sdk::network2;
namespace network3 = eng::sdk::network3;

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
// A handler of this adapter for an event: it runs while the adapter lives.
template <class M>
auto On(eng::Handle<AllAdsHandler> self, M method) {
  return [self, method](auto&&... args) {
    if (AllAdsHandler* a = self.Get()) (a->*method)(args...);
  };
}
}  // namespace

void AllAdsHandler::Awake() {
  instance = eng::Handle<AllAdsHandler>(this);
  IsFBAdsOn = 0;
  IsEnableNet3Interstital = IsEnableNet3Reward = false;
}

void AllAdsHandler::OnDestroy() {
  EmptyInterstitialSlot();
  // Clears the shared handle only if it still points here, so a newer adapter that has registered
  // itself stays reachable.
  if (instance.Get() == this) instance = nullptr;
}

void AllAdsHandler::Start() {
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  network2::Initialize(AdmobAdUnitID);
  AdmobRewardBasedVideo = network2::RewardedAd::Instance();
  // Without the shared video object no handlers are attached; the later load and show paths test
  // the pointer again and do nothing with network 2's video.
  if (!AdmobRewardBasedVideo) return;
  eng::Handle<AllAdsHandler> self(this);
  network2::RewardedAd& video = *AdmobRewardBasedVideo;
  video.loaded.Add(self, &AllAdsHandler::HandleRewardBasedVideoLoaded);
  video.failedToLoad.Add([self](std::string message) {
    if (AllAdsHandler* a = self.Get()) a->HandleRewardBasedVideoFailedToLoad(message);
  });
  video.opening.Add(self, &AllAdsHandler::HandleRewardBasedVideoOpened);
  video.started.Add(self, &AllAdsHandler::HandleRewardBasedVideoStarted);
  video.rewarded.Add([self](std::string type, double amount) {
    if (AllAdsHandler* a = self.Get()) a->HandleRewardBasedVideoRewarded(type, amount);
  });
  video.closed.Add(self, &AllAdsHandler::HandleRewardBasedVideoClosed);
}

void AllAdsHandler::InitAdTypes() {
  // SetInitialAdIndex may come here repeatedly, and the flag keeps network 3 to one start. Where
  // it is unsupported the flag stays false, so a later call asks again.
  if (!net3Started_ && network3::IsSupported()) {
    network3::Initialize(Net3GameID);
    net3Started_ = true;
  }
  if (IsFBAdsOn == 1)
    if (FacebookAdHandler* fb = Fb()) fb->InitAdTypes();
}

// ---- network-2 interstitial ---------------------------------------------------------------------

bool AllAdsHandler::IsAdmobInterstitialLoaded() const { return AdmobInterstitial && AdmobInterstitial->IsLoaded(); }

void AllAdsHandler::EmptyInterstitialSlot() {
  // Once the slot is empty, InSlot rejects events still queued for the old object, and
  // RequestAdmobInterstitial may create a new one.
  if (AdmobInterstitial) AdmobInterstitial->Destroy();
  AdmobInterstitial.reset();
}

void AllAdsHandler::RequestAdmobInterstitial() {
  // One object in the slot: none is created while one loads, is loaded or is on screen.
  if (AdmobInterstitial) return;
  AdmobInterstitial = network2::InterstitialAd::Create(AdmobAdUnitID);
  eng::Handle<AllAdsHandler> self(this);
  // The handlers are stored in the ad itself, so a shared pointer captured in them would keep the
  // ad alive forever. The weak one avoids that cycle, and the pointer from lock() keeps the ad
  // alive while a handler empties the slot.
  std::weak_ptr<network2::InterstitialAd> ad = AdmobInterstitial;
  AdmobInterstitial->loaded.Add([self, ad] {
    if (AllAdsHandler* a = self.Get()) a->HandleOnAdLoaded(ad.lock());
  });
  AdmobInterstitial->failedToLoad.Add([self, ad](std::string message) {
    if (AllAdsHandler* a = self.Get()) a->HandleOnAdFailedToLoad(ad.lock(), message);
  });
  AdmobInterstitial->opening.Add([self, ad] {
    if (AllAdsHandler* a = self.Get()) a->HandleOnAdOpened(ad.lock());
  });
  AdmobInterstitial->closed.Add([self, ad] {
    if (AllAdsHandler* a = self.Get()) a->HandleOnAdClosed(ad.lock());
  });
  // Loading comes last, when the slot is filled and the handlers are attached, so no event can be
  // missed or taken for one of an old object.
  AdmobInterstitial->Load();
}

void AllAdsHandler::HandleOnAdLoaded(const Interstitial2& ad) {
  if (InSlot(ad)) Log::Info("network 2 interstitial loaded");
}

void AllAdsHandler::HandleOnAdFailedToLoad(const Interstitial2& ad, const std::string& message) {
  if (!InSlot(ad)) return;  // an object no longer in the slot
  Log::Info("network 2 interstitial failed to load: " + remote::ForLog(message));
  EmptyInterstitialSlot();
  // One fallback per request: the first failure turns 0 into 1 and tries network 4 if the rotation
  // lists it; further failures stop here until RequestAdWithDelay sets 0 again.
  if (RequestNextAdInFail != 0) return;
  RequestNextAdInFail = 1;
  AdManager* hub = AdManager::instance.Get();
  if (hub && std::count(hub->RotationAdsList.begin(), hub->RotationAdsList.end(), 4))
    if (FacebookAdHandler* fb = Fb()) fb->LoadFBInterstitial();
}

void AllAdsHandler::HandleOnAdOpened(const Interstitial2& ad) {
  if (InSlot(ad)) Log::Info("network 2 interstitial opening");
}

void AllAdsHandler::HandleOnAdClosed(const Interstitial2& ad) {
  if (!InSlot(ad)) return;
  Log::Info("network 2 interstitial closed");
  EmptyInterstitialSlot();
}

void AllAdsHandler::HandleOnAdLeftApplication(const Interstitial2& ad) {
  if (InSlot(ad)) Log::Info("network 2 interstitial left the application");
}

bool AllAdsHandler::ShowSlotInterstitial() { return IsAdmobInterstitialLoaded() && AdmobInterstitial->Show(); }

// Tries the slot first, then a loaded network 4 interstitial, then network 3 if the rotation
// enabled it. The return value tells whether one of them accepted the show.
bool AllAdsHandler::ShowAdmobInterstitial() {
  if (ShowSlotInterstitial()) {
    AdManager::OneTimeMark("Admob_Normal_" + Page(), "Admob_Normal_" + Page());
    return true;
  }
  if (IsAdmobInterstitialLoaded()) return false;  // loaded, but another card is on screen
  if (FacebookAdHandler* fb = Fb(); fb && fb->IsInterstitialLoaded) return fb->ShowFBInterstitial();
  if (IsEnableNet3Interstital) return ShowNet3Ad();
  return false;
}

bool AllAdsHandler::ShowOtherInterstitialAd() {
  if (ShowSlotInterstitial()) return true;
  if (!IsAdmobInterstitialLoaded() && IsEnableNet3Interstital) return ShowNet3Ad();
  Log::Info("------ No ads to show");
  return false;
}

// ---- network 3 ----------------------------------------------------------------------------------

bool AllAdsHandler::ShowNet3Ad() {
  if (IsNet3AdRequested || !network3::IsReady()) return false;
  eng::Handle<AllAdsHandler> self(this);
  // Set before Show because AdCallbackhandler ignores a result that arrives while this flag is
  // false.
  IsNet3AdRequested = true;
  network3::Show("", [self](network3::ShowResult result) {
    if (AllAdsHandler* a = self.Get()) a->AdCallbackhandler(static_cast<int>(result));
  });
  return true;
}

void AllAdsHandler::AdCallbackhandler(int result) {
  if (!IsNet3AdRequested) return;  // no network-3 interstitial is showing
  IsNet3AdRequested = false;
  Log::Info("network 3 interstitial result " + std::to_string(result));
  // Only a failure (0) looks for a replacement; skipped and finished ads are done. The replacement
  // comes from the slot or network 4 and never from network 3 again, so a failing network 3 cannot
  // loop.
  if (result != 0) return;
  if (ShowSlotInterstitial()) return;
  if (FacebookAdHandler* fb = Fb(); fb && fb->IsInterstitialLoaded) fb->ShowFBInterstitial();
}

// Readiness is not asked here, so true means that a result is pending. If the video fails,
// VideoAdCallbackhandler receives 0 and carries the same request on to the other networks.
bool AllAdsHandler::ShowNet3RewardedVideoAd() {
  if (IsRewardVideoRequested || IsNet3VideoRequested) return false;
  eng::Handle<AllAdsHandler> self(this);
  IsNet3VideoRequested = true;
  IsRewardVideoRequested = true;
  network3::Show(Net3PlacementId, [self](network3::ShowResult result) {
    if (AllAdsHandler* a = self.Get()) a->VideoAdCallbackhandler(static_cast<int>(result));
  });
  return true;
}

void AllAdsHandler::VideoAdCallbackhandler(int result) {
  if (!IsNet3VideoRequested) return;  // no network-3 video is showing
  // Both flags fall before the hub is told, since its callback may request another video, which a
  // raised IsRewardVideoRequested would turn away. If the fallback below starts network 2's video,
  // ShowSharedVideo raises the flag again.
  IsNet3VideoRequested = false;
  IsRewardVideoRequested = false;
  AdManager* hub = AdManager::instance.Get();
  if (result == 2) {
    if (hub) hub->VideoWatchedSuccessfully(true);
    return;
  }
  if (result == 1) {
    if (hub) hub->VideoWatchedSuccessfully(false);
    return;
  }
  // The same request falls back to the other networks; what puts nothing on screen drops it.
  bool shown = ShowSharedVideo();
  if (!shown) {
    if (FacebookAdHandler* fb = Fb(); fb && fb->IsRewardLoaded) {
      shown = fb->ShowFBRewardBasedVideo();
    } else {
      ShowToast("Video not ready to display");
    }
  }
  if (!shown && hub) hub->DropVideoRequest();
}

// ---- network-2 rewarded video -------------------------------------------------------------------

bool AllAdsHandler::IsAdmobRewardLoaded() const {
  // While the shared video is on screen it does not count as loaded, so it cannot be shown twice.
  return !rewardShowing_ && AdmobRewardBasedVideo && AdmobRewardBasedVideo->IsLoaded();
}

bool AllAdsHandler::ShowSharedVideo() {
  if (!IsAdmobRewardLoaded() || !AdmobRewardBasedVideo->Show()) return false;
  // State changes only after Show succeeded; a refused show leaves no flag raised that would block
  // later requests.
  IsRewardVideoRequested = true;
  rewardShowing_ = true;
  IsVideoRewarded = false;
  return true;
}

void AllAdsHandler::RequestAdmobRewardBasedVideo() {
  // The flag stays set from the load request until the load fails or the video closes, so repeated
  // requests neither start a second load nor reload a waiting video.
  if (IsRequestedAdmobRewardBasedVideo || !AdmobRewardBasedVideo) return;
  IsRequestedAdmobRewardBasedVideo = true;
  AdmobRewardBasedVideo->Load(AdmobRewardID);
}

void AllAdsHandler::HandleRewardBasedVideoLoaded() { Log::Info("network 2 video loaded"); }

void AllAdsHandler::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  Log::Info("network 2 video failed to load: " + remote::ForLog(message));
  // Must be cleared before the retry, or RequestAdmobRewardBasedVideo would return at once. A
  // first failure raises RequestCount from 0 to 1 and loads again; a second one stops. A reward or
  // a close sets the count back to 0.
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
  if (!rewardShowing_) return;  // late: the video already ended and had its result
  Log::Info("network 2 video rewarded: " + remote::ForLog(type) + " " + std::to_string(amount));
  // The reward is only noted here; HandleRewardBasedVideoClosed reports it, which gives the video
  // a single result.
  IsVideoRewarded = true;
  RequestCount = 0;
}

void AllAdsHandler::HandleRewardBasedVideoClosed() {
  if (!rewardShowing_) return;
  rewardShowing_ = false;
  // The outcome is copied and all state reset before the hub hears of it, because its callback may
  // start another request. The next video is loaded only after that.
  const bool rewarded = IsVideoRewarded;
  IsVideoRewarded = false;
  RequestCount = 0;
  IsRequestedAdmobRewardBasedVideo = false;
  IsRewardVideoRequested = false;
  if (AdManager* hub = AdManager::instance.Get()) hub->VideoWatchedSuccessfully(rewarded);
  RequestAdmobRewardBasedVideo();
}

void AllAdsHandler::HandleRewardBasedVideoLeftApplication() { Log::Info("network 2 video left the application"); }

// Prefers the shared video, then a loaded network 4 video, then network 3. With false, nothing was
// started and ShowVideoOfRotation drops the request.
bool AllAdsHandler::ShowAdmobRewardBasedVideo() {
  if (IsRewardVideoRequested) return false;
  if (ShowSharedVideo()) {
    AdManager::OneTimeMark("Admob_Reward", "Admob_Reward");
    return true;
  }
  if (FacebookAdHandler* fb = Fb(); fb && fb->IsRewardLoaded) return fb->ShowFBRewardBasedVideo();
  if (IsEnableNet3Reward) return ShowNet3RewardedVideoAd();
  ShowToast("--------- Video not ready to display");
  return false;
}

// Like ShowAdmobRewardBasedVideo but without network 4: the shared video, then network 3 if
// enabled, otherwise a toast.
bool AllAdsHandler::ShowOtherRewardedAd() {
  if (ShowSharedVideo()) return true;
  if (IsEnableNet3Reward) return ShowNet3RewardedVideoAd();
  ShowToast("Video not ready to display");
  return false;
}
