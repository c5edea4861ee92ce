#pragma once
// Stand-in of ad network 2: interstitials made per ad unit, and one rewarded video per runtime.
// Loads answer after 0.5 s as services.json sets network2 (fill: loaded; nofill or fail:
// failedToLoad with "No fill" or "Network error"; silence: nothing). Show puts up a card with
// Close (opening; on rewarded cards also started, then rewarded after a 3 s countdown) and closing
// it raises closed; a shown ad must be loaded again. Show before a load finished returns false and
// raises nothing. Every event arrives through the main-thread queue on a later frame than its
// cause. Ids reach logs only as their last 4 characters.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"

namespace eng::sdk {
namespace detail {
class AdUnit;
}

namespace network2 {

// Records the application id (logged as its last 4 characters). Loads work either way.
void Initialize(std::string_view appId);

class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string_view adUnitId);
  ~InterstitialAd();
  void Load();
  bool IsLoaded() const;
  bool Show();
  // No more events from this ad; a card on screen goes away.
  void Destroy();

  Event<> loaded;
  Event<std::string> failedToLoad;
  Event<> opening;
  Event<> closed;

 private:
  InterstitialAd() = default;
  std::shared_ptr<detail::AdUnit> unit_;
};

class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  // The runtime's rewarded video; null without a runtime.
  static std::shared_ptr<RewardedAd> Instance();
  ~RewardedAd();
  // A load names its ad unit; a load while one runs or while loaded changes nothing.
  void Load(std::string_view adUnitId);
  bool IsLoaded() const;
  bool Show();

  Event<> loaded;
  Event<std::string> failedToLoad;
  Event<> opening;
  Event<> started;
  Event<std::string, double> rewarded;  // reward type and amount: "Reward", 1
  Event<> closed;

 private:
  RewardedAd() = default;
  std::shared_ptr<detail::AdUnit> unit_;
};

}  // namespace network2
}  // namespace eng::sdk
