#pragma once
// Multicast events. A raise runs a snapshot of the handlers: one added during the raise waits for
// the next raise, one removed during it still runs. Handlers bound to a component are dropped
// once the component is gone. An exception in a handler is logged and the rest still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/log.h"

namespace eng {

template <class... Args>
class Event {
 public:
  using Fn = std::function<void(Args...)>;

  // Returns an id for Remove.
  int Add(Fn fn) { return AddEntry(std::move(fn), {}, false); }
  template <class T>
  int Add(Handle<T> target, void (T::*method)(Args...)) {
    Handle<Object> h = target;
    return AddEntry(
        [target, method](Args... a) {
          if (T* t = target.Get()) (t->*method)(a...);
        },
        h, true);
  }
  void Remove(int id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if ((*it)->id == id) {
        entries_.erase(it);
        return;
      }
  }
  void Clear() { entries_.clear(); }
  size_t Count() const { return entries_.size(); }

  void Raise(Args... args) {
    std::vector<std::shared_ptr<Entry>> snapshot = entries_;
    for (auto& e : snapshot) {
      if (e->bound && !e->target) {
        Remove(e->id);
        continue;
      }
      try {
        e->fn(args...);
      } catch (const std::exception& ex) {
        Log::Error(std::string("event handler threw: ") + ex.what());
      } catch (...) {
        Log::Error("event handler threw an unknown exception");
      }
    }
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  struct Entry {
    int id;
    Fn fn;
    Handle<Object> target;
    bool bound;
  };
  int AddEntry(Fn fn, Handle<Object> target, bool bound) {
    auto e = std::make_shared<Entry>(Entry{nextId_++, std::move(fn), target, bound});
    entries_.push_back(e);
    return e->id;
  }
  std::vector<std::shared_ptr<Entry>> entries_;
  int nextId_ = 1;
};

}  // namespace eng
