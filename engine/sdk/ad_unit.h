#pragma once
// What every stand-in ad object shares: a load that answers after 0.5 s on the runtime clock as
// its network's setting says, a card with Close when shown, a 3 s countdown on rewarded cards, and
// events that reach the network's code through the main-thread queue on a later frame than their
// cause (never inside the call that caused them). Internal to engine/sdk.
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/ad_fill.h"

namespace eng::sdk::detail {

enum class AdKind { Interstitial, Rewarded };

class AdUnit : public std::enable_shared_from_this<AdUnit> {
 public:
  static constexpr double kLoadSeconds = 0.5;
  static constexpr double kRewardSeconds = 3.0;

  // What the network raises; each runs from the main-thread queue, and only while the unit lives
  // and is not destroyed.
  struct Hooks {
    std::function<void()> loaded;
    std::function<void(const std::string& error)> failed;
    std::function<void()> opened;              // the card went up
    std::function<void()> rewarded;            // a rewarded card's countdown ran out
    std::function<void()> clicked;             // a press on the card outside Close
    std::function<void(bool watched)> closed;  // watched: a rewarded card's countdown had ended
  };

  // `what` names the unit in logs and on the card, e.g. "network 2 interstitial".
  AdUnit(int network, AdKind kind, std::string what, std::string id, Hooks hooks);
  ~AdUnit();

  // A load while one runs, or while loaded or showing, changes nothing (logged).
  void Load();
  bool IsLoaded() const { return state_ == State::Loaded; }
  bool IsLoading() const { return state_ == State::Loading; }
  bool IsShowing() const { return state_ == State::Showing; }
  // Puts the card up; false (logged, nothing raised) when not loaded or another card shows.
  bool Show();
  // No more events; a card on screen goes away.
  void Destroy();
  bool destroyed() const { return state_ == State::Destroyed; }
  const std::string& id() const { return id_; }
  void SetId(std::string id) { id_ = std::move(id); }

  // From the card and its timers.
  void CardClosed();
  void CardPressed();
  void CountdownEnded();
  double shownAt() const { return shownAt_; }
  bool rewardGiven() const { return rewardGiven_; }
  const std::string& what() const { return what_; }
  AdKind kind() const { return kind_; }

 private:
  enum class State { Idle, Loading, Loaded, Showing, Destroyed };
  void Answer(AdFill fill, int loadNumber);
  // Queues `fn` for the main thread at the end of this frame, dropped if the unit is gone by then.
  void Deliver(std::function<void(AdUnit&)> fn);

  int network_;
  AdKind kind_;
  std::string what_;
  std::string id_;
  Hooks hooks_;
  State state_ = State::Idle;
  int loadNumber_ = 0;  // answers of older loads are ignored
  double shownAt_ = 0;
  bool rewardGiven_ = false;
  std::shared_ptr<class AdCard> card_;
};

}  // namespace eng::sdk::detail
