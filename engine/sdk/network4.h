#pragma once
// Stand-in of ad network 4: interstitial and rewarded video objects made per placement. Loads
// answer after 0.5 s as services.json sets network4 (fill: loaded; nofill or fail: failed with
// "No fill" or "Network error"; silence: nothing). Show puts up a card with Close and raises
// impression; a press on the card outside Close raises click; closing raises closed (a rewarded
// card counts down 3 s but raises no reward event of its own). Show before a load finished
// returns false and raises nothing. Once registered to an object, events stop when the object is
// gone. Every event arrives through the main-thread queue on a later frame than its cause.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace eng {
class GameObject;
}

namespace eng::sdk {
namespace detail {
class AdUnit;
}

namespace network4 {

class Ad {
 public:
  virtual ~Ad();
  // Events stop once `owner` is destroyed.
  void Register(GameObject* owner);
  void Load();
  bool IsLoaded() const;
  bool Show();
  // No more events from this ad; a card on screen goes away.
  void Dispose();

  Event<> loaded;
  Event<std::string> failed;
  Event<> impression;
  Event<> click;
  Event<> closed;

 protected:
  Ad() = default;
  static void Make(const std::shared_ptr<Ad>& ad, bool rewarded, std::string_view placementId);

 private:
  bool Reachable() const;
  std::shared_ptr<detail::AdUnit> unit_;
  Handle<Object> owner_;
  bool registered_ = false;
};

class InterstitialAd : public Ad {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string_view placementId);
};

class RewardedVideoAd : public Ad {
 public:
  static std::shared_ptr<RewardedVideoAd> Create(std::string_view placementId);
};

}  // namespace network4
}  // namespace eng::sdk
