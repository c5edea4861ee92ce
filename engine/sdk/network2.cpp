/*
 * Wraps detail::AdUnit, which does the loading and showing, in ad objects that turn the unit's
 * hooks into events. Create and Instance make the wrapper first, then the hooks, and the unit
 * last, so unit_ is set before a caller gets the object. An interstitial lives as long as its
 * caller holds it, while the rewarded ad is also held by the runtime's SdkModule until shutdown.
 */
#include "engine/sdk/network2.h"

#include "engine/core/log.h"
#include "engine/sdk/ad_unit.h"
#include "engine/sdk/log_id.h"
#include "engine/sdk/sdk_module.h"

namespace eng::sdk::network2 {

using detail::AdKind;
using detail::AdUnit;

void Initialize(std::string_view appId) { Log::Info("network 2: initialised, app " + LogId(appId)); }

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string_view adUnitId) {
  std::shared_ptr<InterstitialAd> ad(new InterstitialAd());
  // The ad owns the unit and the unit takes the hooks, so a shared pointer captured in them would
  // make a cycle. Locking also keeps the ad alive while its handlers run.
  std::weak_ptr<InterstitialAd> self = ad;
  AdUnit::Hooks hooks;
  hooks.loaded = [self] {
    if (auto a = self.lock()) a->loaded.Raise();
  };
  hooks.failed = [self](const std::string& error) {
    if (auto a = self.lock()) a->failedToLoad.Raise(error);
  };
  hooks.opened = [self] {
    if (auto a = self.lock()) a->opening.Raise();
  };
  hooks.closed = [self](bool) {
    if (auto a = self.lock()) a->closed.Raise();
  };
  ad->unit_ = std::make_shared<AdUnit>(2, AdKind::Interstitial, "network 2 interstitial", std::string(adUnitId),
                                       std::move(hooks));
  Log::Info("network 2 interstitial " + LogId(adUnitId) + ": created");
  return ad;
}

InterstitialAd::~InterstitialAd() = default;
void InterstitialAd::Load() { unit_->Load(); }
bool InterstitialAd::IsLoaded() const { return unit_->IsLoaded(); }
bool InterstitialAd::Show() { return unit_->Show(); }
void InterstitialAd::Destroy() { unit_->Destroy(); }

std::shared_ptr<RewardedAd> RewardedAd::Instance() {
  detail::SdkModule* m = detail::SdkModule::Current();
  if (!m) return nullptr;
  // Built on first use; later calls in the same runtime return the same object, with its
  // subscribers.
  if (!m->network2Rewarded) {
    std::shared_ptr<RewardedAd> ad(new RewardedAd());
    std::weak_ptr<RewardedAd> self = ad;
    AdUnit::Hooks hooks;
    hooks.loaded = [self] {
      if (auto a = self.lock()) a->loaded.Raise();
    };
    hooks.failed = [self](const std::string& error) {
      if (auto a = self.lock()) a->failedToLoad.Raise(error);
    };
    // One hook feeds two events, so opening handlers run before started ones.
    hooks.opened = [self] {
      if (auto a = self.lock()) {
        a->opening.Raise();
        a->started.Raise();
      }
    };
    hooks.rewarded = [self] {
      if (auto a = self.lock()) a->rewarded.Raise("Reward", 1.0);
    };
    hooks.closed = [self](bool) {
      if (auto a = self.lock()) a->closed.Raise();
    };
    ad->unit_ = std::make_shared<AdUnit>(2, AdKind::Rewarded, "network 2 rewarded video", "", std::move(hooks));
    m->network2Rewarded = ad;
  }
  return m->network2Rewarded;
}

RewardedAd::~RewardedAd() = default;

void RewardedAd::Load(std::string_view adUnitId) {
  // The id changes only while the unit is idle, so it keeps naming the ad that is loading, ready
  // or on screen.
  if (!unit_->IsLoading() && !unit_->IsLoaded() && !unit_->IsShowing()) unit_->SetId(std::string(adUnitId));
  unit_->Load();
}
bool RewardedAd::IsLoaded() const { return unit_->IsLoaded(); }
bool RewardedAd::Show() { return unit_->Show(); }

}  // namespace eng::sdk::network2
