/*
 * Simulates one ad's life cycle: a load answered by a timer, a card put on screen, and events
 * raised back to the owner through hooks. The state field decides which calls take effect, and
 * each transition is made before its event is queued, so a hook sees the new state. Timers, events
 * and the card refer to the unit weakly, so units must be owned by a shared_ptr and may disappear
 * while any of these is pending. A unit goes back to Idle when its card closes, so each showing
 * needs a load of its own.
 */
#include "engine/sdk/ad_unit.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/cards.h"
#include "engine/sdk/log_id.h"
#include "engine/sdk/sdk_module.h"

namespace eng::sdk::detail {

// The card of a shown ad: its network and kind, the id's last characters, a countdown on rewarded
// cards, and Close.
class AdCard : public Card {
 public:
  // The unit owns its card through card_, so a strong pointer back would form a cycle and neither
  // would be freed.
  explicit AdCard(std::weak_ptr<AdUnit> unit) : unit_(std::move(unit)) {}

  CardView View(double now) override {
    CardView v;
    v.background = Color(0.10f, 0.12f, 0.20f, 1);
    v.buttons = {"Close"};
    auto u = unit_.lock();
    // When the unit is gone the card still draws its background and Close button, so the player
    // can dismiss it.
    if (!u) return v;
    v.title = "Test ad: " + u->what();
    v.lines.push_back("ad unit " + LogId(u->id()));
    if (u->kind() == AdKind::Rewarded) {
      // Both times come from the runtime clock. Shown at 10.0 and drawn at 11.2, left is 1.8 and
      // the line reads "Reward in 2 s". The tiny 1e-9 stops rounding noise just above a whole
      // number from showing one second too many.
      double left = AdUnit::kRewardSeconds - (now - u->shownAt());
      if (u->rewardGiven() || left <= 0)
        v.lines.push_back("Reward earned");
      else
        v.lines.push_back("Reward in " + std::to_string(static_cast<int>(std::ceil(left - 1e-9))) + " s");
    }
    return v;
  }
  void OnButton(const std::string& label) override {
    if (label != "Close") return;
    // The card closes whether or not the unit still exists; telling the unit is a separate step.
    Cards::Close(this);
    if (auto u = unit_.lock()) u->CardClosed();
  }
  void OnPress() override {
    if (auto u = unit_.lock()) u->CardPressed();
  }

 private:
  std::weak_ptr<AdUnit> unit_;
};

namespace {
// The network number indexes adFill directly, so it must be a valid index there. Without a module
// the answer is Fill.
AdFill FillOf(int network) {
  SdkModule* m = SdkModule::Current();
  return m ? m->settings.adFill[static_cast<size_t>(network)] : AdFill::Fill;
}
}  // namespace

AdUnit::AdUnit(int network, AdKind kind, std::string what, std::string id, Hooks hooks)
    : network_(network), kind_(kind), what_(std::move(what)), id_(std::move(id)), hooks_(std::move(hooks)) {}

// A card still on screen stays until closed; its unit reads as gone then.
AdUnit::~AdUnit() = default;

// Only an Idle unit goes on to load; each other state logs its reason and returns with nothing
// changed.
void AdUnit::Load() {
  const std::string name = what_ + " " + LogId(id_);
  switch (state_) {
    case State::Destroyed:
      Log::Warning(name + ": load after destroy ignored");
      return;
    case State::Loading:
      Log::Info(name + ": a load is already running");
      return;
    case State::Loaded:
      Log::Info(name + ": already loaded");
      return;
    case State::Showing:
      Log::Info(name + ": shows now; load ignored");
      return;
    case State::Idle:
      break;
  }
  SdkModule* m = SdkModule::Current();
  if (!m) {
    Log::Warning(name + ": no runtime; load ignored");
    return;
  }
  state_ = State::Loading;
  const AdFill fill = FillOf(network_);
  // The timer carries this number so that Answer can tell whether it belongs to the latest load.
  const int number = ++loadNumber_;
  Log::Info(name + ": loading (" + ToString(fill) + ")");
  // The state stays Loading here, so later Load calls just report that a load is running.
  if (fill == AdFill::Silence) return;  // never answers
  m->After(kLoadSeconds, weak_from_this(), [fill, number](AdUnit& u) { u.Answer(fill, number); });
}

void AdUnit::Answer(AdFill fill, int number) {
  // An answer counts only for the newest load and only while it is still awaited; a unit destroyed
  // during the half second fails the second test.
  if (number != loadNumber_ || state_ != State::Loading) return;
  const std::string name = what_ + " " + LogId(id_);
  if (fill == AdFill::Fill) {
    state_ = State::Loaded;
    Log::Info(name + ": loaded");
    Deliver([](AdUnit& u) {
      if (u.hooks_.loaded) u.hooks_.loaded();
    });
    return;
  }
  // Going back to Idle before the event is queued lets the failed hook call Load again at once.
  state_ = State::Idle;
  std::string error = fill == AdFill::NoFill ? "No fill" : "Network error";
  Log::Info(name + ": failed to load: " + error);
  Deliver([error](AdUnit& u) {
    if (u.hooks_.failed) u.hooks_.failed(error);
  });
}

bool AdUnit::Show() {
  const std::string name = what_ + " " + LogId(id_);
  if (state_ != State::Loaded) {
    Log::Warning(name + ": show before a load finished; nothing shown");
    return false;
  }
  if (Cards::AnyShown()) {
    Log::Warning(name + ": another card is on screen; nothing shown");
    return false;
  }
  card_ = std::make_shared<AdCard>(weak_from_this());
  // If the card cannot be put up, the state is still Loaded, so the same ad can be shown later
  // without a new load.
  if (!Cards::Show(card_)) {
    card_.reset();
    return false;
  }
  state_ = State::Showing;
  shownAt_ = Runtime::Get().clock().Now();
  // Clears the result of an earlier showing, as one unit can be loaded and shown many times.
  rewardGiven_ = false;
  Log::Info(name + ": shown");
  Deliver([](AdUnit& u) {
    if (u.hooks_.opened) u.hooks_.opened();
  });
  if (kind_ == AdKind::Rewarded) {
    if (SdkModule* m = SdkModule::Current())
      m->After(kRewardSeconds, weak_from_this(), [](AdUnit& u) { u.CountdownEnded(); });
  }
  return true;
}

void AdUnit::CountdownEnded() {
  if (state_ != State::Showing || rewardGiven_) return;
  rewardGiven_ = true;
  Log::Info(what_ + " " + LogId(id_) + ": reward earned");
  Deliver([](AdUnit& u) {
    if (u.hooks_.rewarded) u.hooks_.rewarded();
  });
}

void AdUnit::CardClosed() {
  if (state_ != State::Showing) return;
  state_ = State::Idle;
  card_.reset();
  // Copied now because the event runs later, and a new Show could have reset rewardGiven_ by then.
  // It stays false for interstitials, for which Show starts no countdown.
  const bool watched = rewardGiven_;
  Log::Info(what_ + " " + LogId(id_) + ": closed" + (kind_ == AdKind::Rewarded && !watched ? " early" : ""));
  Deliver([watched](AdUnit& u) {
    if (u.hooks_.closed) u.hooks_.closed(watched);
  });
}

void AdUnit::CardPressed() {
  if (state_ != State::Showing) return;
  Deliver([](AdUnit& u) {
    if (u.hooks_.clicked) u.hooks_.clicked();
  });
}

void AdUnit::Destroy() {
  if (state_ == State::Destroyed) return;
  // Set before the card is closed, so a CardClosed call arriving from then on returns without
  // raising an event.
  state_ = State::Destroyed;
  if (card_) {
    Cards::Close(card_.get());
    card_.reset();
  }
  Log::Info(what_ + " " + LogId(id_) + ": destroyed");
}

void AdUnit::Deliver(std::function<void(AdUnit&)> fn) {
  // Without a module there is no queue, and the event is dropped.
  if (SdkModule* m = SdkModule::Current()) m->Deliver(weak_from_this(), std::move(fn));
}

}  // namespace eng::sdk::detail
