#pragma once
// The service stand-ins' state in a runtime: the settings read from <data-dir>/services.json, the
// timers that run on the runtime clock, and the outbox of events. Timers are checked and the
// outbox is posted to the main-thread queue at the end of each frame (step 21), so an event is
// delivered at the next frame's queue drain at the earliest. Internal to engine/sdk.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/sdk/ad_unit.h"
#include "engine/sdk/services_settings.h"

namespace eng::sdk {
namespace network2 {
class RewardedAd;
}
namespace detail {

class SdkModule : public EngineModule {
 public:
  SdkModule();
  // The current runtime's module; null without a runtime.
  static SdkModule* Current();

  uint32_t Steps() const override { return StepBit(FrameStep::Present); }
  void OnStep(FrameStep step) override;
  void OnShutdown() override;

  // Runs `fn` at the end of the first frame whose clock reads at least now + seconds, while the
  // unit lives.
  void After(double seconds, std::weak_ptr<AdUnit> unit, std::function<void(AdUnit&)> fn);
  // Queues `fn` for the main thread; it runs while the unit lives and is not destroyed.
  void Deliver(std::weak_ptr<AdUnit> unit, std::function<void(AdUnit&)> fn);
  // The same for a call that belongs to no unit.
  void Deliver(std::function<void()> fn);

  std::string settingsPath;
  ServicesSettings settings;

  // Per-runtime objects of the networks.
  std::shared_ptr<network2::RewardedAd> network2Rewarded;
  struct Network3 {
    bool initialized = false;
    std::shared_ptr<AdUnit> unit;
    std::function<void(int)> result;  // the shown card's result callback
  } network3;

  // Tests: a fixed wall clock (seconds since 1970), and whether dependency checks find the
  // packages.
  std::optional<double> wallClock;
  bool dependenciesAvailable = true;

  struct GameServices {
    bool loaded = false;  // game_services.json read
    bool configured = false, activated = false, signedIn = false;
    bool signingIn = false;  // an interactive sign-in card is up
    long long bestScore = 0;
    std::set<std::string> unlocked;
  } gameServices;

  struct Social {
    bool initialized = false, loggedIn = false;
    std::vector<std::string> granted;
  } social;

  struct Push {
    bool registered = false;
    int nextId = 1;
  } push;

  std::set<std::string> analyticsInitialized;
  bool notificationsSwept = false;  // missed notifications dropped this run
  std::atomic<bool> crashReportingStarted{false};
  std::vector<std::thread> workers;  // crash-reporting continuations, joined at the frame's end

 private:
  struct Timer {
    double due;
    std::weak_ptr<AdUnit> unit;
    std::function<void(AdUnit&)> fn;
  };
  std::vector<Timer> timers_;
  std::vector<std::function<void()>> outbox_;
};

}  // namespace detail
}  // namespace eng::sdk
