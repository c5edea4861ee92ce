#pragma once
// A stored callback that belongs to a component: it is dropped once its owner is gone, and it
// leaves its field before it runs, so a callback that stores a new one keeps the new one.
#include <functional>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/handle.h"

template <class... Args>
class OwnedCallback {
 public:
  using Fn = std::function<void(Args...)>;

  // A null `owner` means the caller guards its own callback (it is then kept until it runs).
  void Set(eng::Handle<eng::Component> owner, Fn fn) {
    owner_ = owner;
    owned_ = static_cast<bool>(owner);
    fn_ = std::move(fn);
  }
  void Clear() { *this = OwnedCallback(); }
  // A callback is stored and its owner (if it has one) is alive.
  bool IsSet() const { return fn_ && (!owned_ || owner_); }

  // A callback is stored, whether or not its owner is still there.
  bool Stored() const { return static_cast<bool>(fn_); }

  // Runs and clears the callback; false (and cleared) when there was none or its owner is gone.
  bool Run(Args... args) {
    Fn fn = std::move(fn_);
    bool alive = fn && (!owned_ || owner_);
    Clear();
    if (!alive) return false;
    fn(args...);
    return true;
  }

 private:
  eng::Handle<eng::Component> owner_;
  bool owned_ = false;
  Fn fn_;
};
