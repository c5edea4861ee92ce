/*
 * Gives interstitial and rewarded ads a common base that forwards calls to a detail::AdUnit and
 * raises events from its hooks. Both Create functions construct the object and hand it to Make,
 * which wires the hooks and sets unit_; the other calls need that done first.
 */
#include "engine/sdk/network4.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/sdk/ad_unit.h"
#include "engine/sdk/log_id.h"

namespace eng::sdk::network4 {

using detail::AdKind;
using detail::AdUnit;

Ad::~Ad() = default;

// Static and given the shared pointer because the hooks need a weak reference to the ad, which its
// constructor could not yet obtain.
void Ad::Make(const std::shared_ptr<Ad>& ad, bool rewarded, std::string_view placementId) {
  std::weak_ptr<Ad> self = ad;
  // Each hook raises its event while the ad lives and its registered owner, if any, does too.
  auto raise = [self](Event<> Ad::*event) {
    return [self, event] {
      if (auto a = self.lock(); a && a->Reachable()) ((*a).*event).Raise();
    };
  };
  AdUnit::Hooks hooks;
  hooks.loaded = raise(&Ad::loaded);
  hooks.failed = [self](const std::string& error) {
    if (auto a = self.lock(); a && a->Reachable()) a->failed.Raise(error);
  };
  hooks.opened = raise(&Ad::impression);
  hooks.clicked = raise(&Ad::click);
  // Written out because this hook receives a bool, which the parameterless lambda from raise
  // cannot accept.
  hooks.closed = [self](bool) {
    if (auto a = self.lock(); a && a->Reachable()) a->closed.Raise();
  };
  const char* what = rewarded ? "network 4 rewarded video" : "network 4 interstitial";
  ad->unit_ = std::make_shared<AdUnit>(4, rewarded ? AdKind::Rewarded : AdKind::Interstitial, what,
                                       std::string(placementId), std::move(hooks));
  Log::Info(std::string(what) + " " + LogId(placementId) + ": created");
}

// registered_ tells "never had an owner" from "owner is gone"; both could leave the handle empty,
// but only the second silences the ad.
bool Ad::Reachable() const { return !registered_ || static_cast<bool>(owner_); }

// A later call replaces the owner, and null removes the tie, so events flow again without one.
void Ad::Register(GameObject* owner) {
  registered_ = owner != nullptr;
  owner_ = Handle<Object>(owner);
}

void Ad::Load() { unit_->Load(); }
bool Ad::IsLoaded() const { return unit_->IsLoaded(); }
bool Ad::Show() { return unit_->Show(); }
void Ad::Dispose() { unit_->Destroy(); }

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string_view placementId) {
  std::shared_ptr<InterstitialAd> ad(new InterstitialAd());
  Make(ad, false, placementId);
  return ad;
}

std::shared_ptr<RewardedVideoAd> RewardedVideoAd::Create(std::string_view placementId) {
  std::shared_ptr<RewardedVideoAd> ad(new RewardedVideoAd());
  Make(ad, true, placementId);
  return ad;
}

}  // namespace eng::sdk::network4
