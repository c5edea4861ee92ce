#pragma once
// Control events (button clicks, value changes, event-trigger entries): persistent calls bound in
// scene files plus listeners added by code.
//
// Scene form: [{"target": {"ref": "/Menu/Panel:PageScript"}, "method": "Open", "args": [0.5]}]
// - the target is an object path with an optional ":Type" naming one of its components; with a
//   plain object path the call goes to the first component registering the method, except
//   "SetActive" (bool), which acts on the object itself;
// - args are numbers, bools, strings or {"ref": ...}; without "args", a one-argument method
//   receives the event's own value (a slider's float, a toggle's bool).
// - a target {"find": "Name:Type"} is looked up when the event fires, by object name (or a
//   "A/B" path) across the loaded scenes and the kept objects, inactive objects included: the
//   first object of that name carrying a component of that type. Not found: one log line and the
//   call is skipped. The type is required, so the method is checked when the file loads.
// Unknown methods and arguments that do not fit are load errors.
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/field_traits.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/value.h"

namespace eng {

struct PersistentCall {
  Handle<Object> target;  // a component, or a game object for "SetActive"
  std::string find;       // "Name:Type" looked up when the event fires (then `target` is unused)
  std::string method;
  std::vector<Value> args;
  bool passEventValue = false;
};

namespace detail {
// Which event values a persistent call may receive.
template <class T>
struct UiEventValue {
  static constexpr ValueKind kind = ValueKind::None;
  static Value ToValue(const T&) { return {}; }
};
template <>
struct UiEventValue<bool> {
  static constexpr ValueKind kind = ValueKind::Bool;
  static Value ToValue(bool v) { return v; }
};
template <>
struct UiEventValue<int> {
  static constexpr ValueKind kind = ValueKind::Int;
  static Value ToValue(int v) { return v; }
};
template <>
struct UiEventValue<float> {
  static constexpr ValueKind kind = ValueKind::Float;
  static Value ToValue(float v) { return v; }
};
template <>
struct UiEventValue<std::string> {
  static constexpr ValueKind kind = ValueKind::String;
  static Value ToValue(const std::string& v) { return v; }
};

bool ReadPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& out, FieldContext& ctx,
                         ValueKind eventValueKind);
void CopyPersistentCalls(std::vector<PersistentCall>& dst, const std::vector<PersistentCall>& src,
                         const HandleRemap& remap);
// Runs every call whose target is alive; `eventValue` is null for events without a value.
void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const Value* eventValue);
}  // namespace detail

class Component;

// The component a {"find": "Name:Type"} binding reaches now, or null: pre-order over the active
// scene, the other loaded scenes, then the kept (DontDestroyOnLoad) objects, inactive objects
// included; the first object named `Name` (or reached by the path "A/B") that carries a `Type`.
Component* FindBindingTarget(const std::string& nameAndType);

template <class... Args>
class UiEvent {
  static_assert(sizeof...(Args) <= 1, "UI events carry at most one value");

 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    listeners_.push_back({nextId_, Handle<Object>(), false, std::move(fn)});
    return nextId_++;
  }
  // A listener bound to a component; it is dropped once the component is gone.
  template <class T>
  int AddListener(T* target, void (T::*method)(Args...)) {
    Handle<T> h(target);
    listeners_.push_back({nextId_, Handle<Object>(h), true, [h, method](Args... a) {
                            if (T* t = h.Get()) (t->*method)(a...);
                          }});
    return nextId_++;
  }
  void RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->id == id) {
        listeners_.erase(it);
        return;
      }
  }
  // Removes the listeners added by code; the scene's persistent calls stay.
  void RemoveAllListeners() { listeners_.clear(); }

  // Persistent calls first, then listeners (a snapshot: changes made during the call apply to
  // the next Invoke).
  void Invoke(Args... args) {
    if constexpr (sizeof...(Args) == 1) {
      Value v = (detail::UiEventValue<std::decay_t<Args>>::ToValue(args), ...);
      detail::InvokePersistentCalls(persistent_, &v);
    } else {
      detail::InvokePersistentCalls(persistent_, nullptr);
    }
    auto snapshot = listeners_;
    for (auto& l : snapshot) {
      if (l.bound && !l.target) continue;
      try {
        l.fn(args...);
      } catch (const std::exception& e) {
        Log::Error(std::string("UI event listener threw: ") + e.what());
      } catch (...) {
        Log::Error("UI event listener threw an unknown exception");
      }
    }
  }

  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  std::vector<PersistentCall>& persistentCalls() { return persistent_; }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }

 private:
  struct Entry {
    int id;
    Handle<Object> target;
    bool bound;
    Listener fn;
  };
  std::vector<PersistentCall> persistent_;
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

template <class... Args>
struct FieldTraits<UiEvent<Args...>> {
  static constexpr ValueKind EventKind() {
    if constexpr (sizeof...(Args) == 1)
      return (detail::UiEventValue<std::decay_t<Args>>::kind, ...);
    else
      return ValueKind::None;
  }
  static bool Read(const nlohmann::json& j, UiEvent<Args...>& out, FieldContext& ctx) {
    return detail::ReadPersistentCalls(j, out.persistentCalls(), ctx, EventKind());
  }
  // Copies carry the persistent calls (targets remapped into the copy); listeners stay behind.
  static void Copy(UiEvent<Args...>& dst, const UiEvent<Args...>& src, const HandleRemap& remap) {
    detail::CopyPersistentCalls(dst.persistentCalls(), src.persistentCalls(), remap);
  }
};

}  // namespace eng
