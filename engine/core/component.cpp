/*
 * Ties components to their game object and to the Runtime. Tag and message calls go straight to
 * the object, while delayed calls and coroutines are handed to the Runtime with this component as
 * host, after a named method has been looked up in its ClassInfo. The await_transform overloads
 * run at co_await and note in the coroutine's promise what it waits for. FindKinds and NewKindSlot
 * supply the per-class tables and column numbers that ComponentCast reads.
 */
#include "engine/core/component.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/class_registry.h"
#include "engine/core/component_cast.h"
#include "engine/core/coroutine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {

Component::Component() = default;
Component::~Component() = default;

namespace detail {
// KindSlot keeps the number it gets for a wanted class, so this runs once per class: the first one
// asked gets 0, the next 1. Numbers must stay unique because they index isA in every table.
uint32_t NewKindSlot() {
  static uint32_t next = 0;
  return next++;
}
}  // namespace detail

ComponentKinds& Component::FindKinds() const {
  // Asked once the component is built and listed on its object, so typeid sees its own class.
  static std::unordered_map<std::type_index, std::unique_ptr<ComponentKinds>> tables;
  // The first component of a class creates the entry and later ones find it, so an answer worked
  // out for one instance serves the whole class. Entries are not erased, which keeps the pointer
  // cached in kinds_ valid.
  std::unique_ptr<ComponentKinds>& t = tables[std::type_index(typeid(*this))];
  if (!t) t = std::make_unique<ComponentKinds>();
  kinds_ = t.get();
  return *t;
}

const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

// The null test comes first because a component may not have an object yet. A component waiting to
// be destroyed counts as inactive even while its flag and object are still on.
bool Component::IsActiveAndEnabled() const {
  return gameObject_ && gameObject_->activeInHierarchy() && IsEnabledSelf() && !pendingDestroy_;
}

void Component::SendMessage(std::string_view m, const Value& arg) const { gameObject_->SendMessage(m, arg); }
void Component::SendMessageUpwards(std::string_view m, const Value& arg) const {
  gameObject_->SendMessageUpwards(m, arg);
}
void Component::BroadcastMessage(std::string_view m, const Value& arg) const { gameObject_->BroadcastMessage(m, arg); }

void Behaviour::SetEnabled(bool on) {
  if (on == enabled_) return;
  // Set before the Runtime is told, so callbacks run from there already see the new state. Setting
  // the same value again returns above and notifies nobody.
  enabled_ = on;
  if (gameObject()) Runtime::Get().BehaviourEnabledChanged(this, on);
}

void Behaviour::Invoke(std::string_view method, float delaySeconds) {
  const MethodInfo* m = GetClass().FindMethod(method);
  if (!m || m->arity != 0) {
    Log::Warning("Invoke: " + GetClass().name + " has no method \"" + std::string(method) + "\" without arguments",
                 this);
    return;
  }
  // Tested after the lookup, so a wrong name is still reported, while a valid call on a dying
  // component is dropped silently.
  if (IsPendingDestroy()) return;
  Runtime::Get().ScheduleInvoke(this, m, delaySeconds, 0, false);
}

void Behaviour::InvokeRepeating(std::string_view method, float firstDelay, float periodSeconds) {
  const MethodInfo* m = GetClass().FindMethod(method);
  if (!m || m->arity != 0) {
    Log::Warning(
        "InvokeRepeating: " + GetClass().name + " has no method \"" + std::string(method) + "\" without arguments",
        this);
    return;
  }
  if (IsPendingDestroy()) return;
  // A period of 0 or less cannot space out repeats, so the call becomes a single one: a first
  // delay of 1 with period 0 is scheduled once, after 1 second.
  if (periodSeconds <= 0) {
    Log::Warning("InvokeRepeating with a period of 0 or less runs \"" + std::string(method) + "\" once", this);
    Runtime::Get().ScheduleInvoke(this, m, firstDelay, 0, false);
    return;
  }
  Runtime::Get().ScheduleInvoke(this, m, firstDelay, periodSeconds, true);
}

// A null name stands for every delayed call of this component; the overload below passes a name to
// limit the match. IsInvoking and the coroutine stops use the same convention.
void Behaviour::CancelInvoke() { Runtime::Get().CancelInvokes(this, nullptr); }
void Behaviour::CancelInvoke(std::string_view method) {
  std::string m(method);
  Runtime::Get().CancelInvokes(this, &m);
}
bool Behaviour::IsInvoking() const { return Runtime::Get().HasInvokes(this, nullptr); }
bool Behaviour::IsInvoking(std::string_view method) const {
  std::string m(method);
  return Runtime::Get().HasInvokes(this, &m);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine co) { return Runtime::Get().StartCoroutine(this, std::move(co)); }

CoroutineHandle Behaviour::StartCoroutine(std::string_view method) {
  const MethodInfo* m = GetClass().FindMethod(method);
  if (!m || !m->coroutine) {
    Log::Warning("StartCoroutine: " + GetClass().name + " has no coroutine \"" + std::string(method) + "\"", this);
    return {};
  }
  // Calling m->coroutine only creates the coroutine, since its initial suspend keeps the body from
  // running. The name goes along so that StopCoroutine can later find it by name.
  return Runtime::Get().StartCoroutine(this, m->coroutine(this), std::string(method));
}

void Behaviour::StopCoroutine(const CoroutineHandle& handle) { Runtime::Get().StopCoroutine(handle.state()); }
void Behaviour::StopCoroutine(std::string_view method) {
  std::string m(method);
  Runtime::Get().StopCoroutines(this, &m);
}
void Behaviour::StopAllCoroutines() { Runtime::Get().StopCoroutines(this, nullptr); }

void StartCoroutineFromCall(Component* host, Coroutine&& co) { Runtime::Get().StartCoroutine(host, std::move(co)); }

// ---- coroutine waits ----------------------------------------------------------------------

std::suspend_always Coroutine::promise_type::await_transform(WaitForSeconds w) {
  wait = WaitKind::Seconds;
  // The due time is fixed once, at the suspension: a wait of 0.5 begun at game time 10 is due at
  // 10.5.
  until = Runtime::Get().t.time + w.seconds;
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = WaitKind::Realtime;
  until = Runtime::Get().clock().Now() + w.seconds;
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(NextFrame) {
  wait = WaitKind::NextFrame;
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForFixedUpdate) {
  wait = WaitKind::FixedUpdate;
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitForEndOfFrame) {
  wait = WaitKind::EndOfFrame;
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitUntil w) {
  wait = WaitKind::Until;
  // The predicate is not tried here, so the coroutine suspends even if the condition already
  // holds.
  predicate = std::move(w.predicate);
  return {};
}
std::suspend_always Coroutine::promise_type::await_transform(WaitWhile w) {
  wait = WaitKind::Until;
  // Stored inverted as an Until wait, so one kind of predicate wait covers both forms.
  auto p = std::move(w.predicate);
  predicate = [p] { return !p(); };
  return {};
}
ChildAwait Coroutine::promise_type::await_transform(Coroutine c) {
  // Runs the child at once to its first suspension; the parent resumes when the child ends.
  std::shared_ptr<CoroutineState> started = Runtime::Get().StartChildCoroutine(std::move(c));
  // With no child state, or a child that ran to its end at once, the awaiter is ready and the
  // parent goes on without suspending.
  if (!started || (started->done && !started->stopped)) {
    child.reset();
    return {true};
  }
  // A stopped child means a stopped host: the parent suspends and never resumes.
  child = std::move(started);
  wait = WaitKind::Child;
  return {false};
}

}  // namespace eng
