#pragma once
// C++20 coroutines hosted by components. A coroutine function returns eng::Coroutine and
// suspends with co_await on one of the waits below:
//
//   eng::Coroutine Blink() {
//     co_await eng::WaitForSeconds(0.5f);   // scaled game time
//     co_await eng::NextFrame{};
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/handle.h"

namespace eng {

class Behaviour;
class Component;

// Scaled waits stand still at time scale 0: WaitForSeconds and WaitForFixedUpdate (no fixed
// step runs at scale 0). A page shown while the game is paused waits with NextFrame,
// WaitForSecondsRealtime, WaitUntil or WaitForEndOfFrame instead. See docs/engine.md.

// Scaled: step 12 of the first frame whose game time reaches the start plus `seconds`, never the
// starting frame.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
// The clock's real time; runs at time scale 0.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct NextFrame {};  // step 12 of the next frame
// Scaled: after the next fixed step's physics and contacts (step 5), so not while the time scale
// is 0; it goes on in the first fixed step once the scale is above 0 again.
struct WaitForFixedUpdate {};
struct WaitForEndOfFrame {};  // the next end-of-frame step (20)
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

// Anything with isDone() (an HTTP request, a scene load) can be awaited directly, as can a
// shared_ptr to one.
template <class T>
concept Pollable = requires(const T& t) {
  { t.isDone() } -> std::convertible_to<bool>;
};
template <class T>
concept PollablePtr = requires(const T& t) {
  { t->isDone() } -> std::convertible_to<bool>;
};

enum class WaitKind { None, Seconds, Realtime, NextFrame, FixedUpdate, EndOfFrame, Until, Child };

struct CoroutineState;

// What `co_await child` returns: a child that already ended lets the parent go on at once.
struct ChildAwait {
  bool ready = false;
  bool await_ready() const noexcept { return ready; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
};

class Coroutine {
 public:
  struct promise_type;
  using handle_type = std::coroutine_handle<promise_type>;

  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0;                       // Seconds / Realtime: due time
    int64_t frame = 0;                      // NextFrame: the frame of the suspension
    std::function<bool()> predicate;        // Until
    std::shared_ptr<CoroutineState> child;  // Child
    std::exception_ptr exception;

    Coroutine get_return_object() { return Coroutine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitForFixedUpdate);
    std::suspend_always await_transform(WaitForEndOfFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    ChildAwait await_transform(Coroutine child);
    template <Pollable P>
    std::suspend_always await_transform(const P& p) {
      const P* ptr = &p;
      return await_transform(WaitUntil([ptr] { return ptr->isDone(); }));
    }
    template <PollablePtr P>
    std::suspend_always await_transform(const P& p) {
      P copy = p;
      return await_transform(WaitUntil([copy] { return copy->isDone(); }));
    }
  };

  Coroutine() = default;
  explicit Coroutine(handle_type h) : handle_(h) {}
  Coroutine(Coroutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Coroutine& operator=(Coroutine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Coroutine() { Reset(); }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;

  handle_type Release() { return std::exchange(handle_, {}); }
  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  handle_type handle_;
};

// A running coroutine, owned by the scheduler.
struct CoroutineState {
  Coroutine::handle_type handle;
  Handle<Component> host;
  std::string name;  // method name when started by name
  uint64_t id = 0;
  int64_t startFrame = 0;
  bool done = false;
  bool stopped = false;
  bool running = false;                  // on the call stack: its frame must outlive the resume
  std::weak_ptr<CoroutineState> parent;  // the coroutine awaiting this one, if any
  ~CoroutineState() {
    if (handle) handle.destroy();
  }
};

// What StartCoroutine returns: lets the caller stop it or see whether it finished.
class CoroutineHandle {
 public:
  CoroutineHandle() = default;
  explicit CoroutineHandle(std::shared_ptr<CoroutineState> s) : state_(std::move(s)) {}
  bool isRunning() const { return state_ && !state_->done && !state_->stopped; }
  explicit operator bool() const { return static_cast<bool>(state_); }
  const std::shared_ptr<CoroutineState>& state() const { return state_; }

 private:
  std::shared_ptr<CoroutineState> state_;
};

}  // namespace eng
