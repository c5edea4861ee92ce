/*
 * Turns the bindings of a scene file into persistent calls, copies them between events and runs
 * them when a control event fires. A binding is checked as soon as its target's class is known: at
 * once for a "find" target or a ":Type" path with a registered type, otherwise in the deferred
 * callback that resolves the path. Both routes go through CheckSignature, which fits the arguments
 * and settles whether the event's own value is passed. Invoking then resolves "find" targets
 * afresh, passes over dead ones and hands over to CallMethod or SetActive.
 */
#include "engine/ui/ui_event.h"

#include <cmath>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object_path.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace eng::detail {

namespace {

// The one operation a game object itself answers to; a plain object path falls back on it when no
// component registers a method of that name.
constexpr const char* kSetActive = "SetActive";

// Splits "/A/B:Type#1" into the component type name ("Type"), or "" for a plain object path.
std::string ComponentTypeOf(const std::string& path) {
  // The colon is searched from the last slash on, so a colon in a parent's name does not count:
  // "/A:B/C" gives "".
  size_t lastSlash = path.rfind('/');
  size_t colon = path.find(':', lastSlash == std::string::npos ? 0 : lastSlash);
  if (colon == std::string::npos) return "";
  std::string type = path.substr(colon + 1);
  size_t hash = type.find('#');
  return hash == std::string::npos ? type : type.substr(0, hash);
}

// Brings the file's arguments to the kinds the method takes; "" when they fit.
std::string FitArguments(std::vector<Value>& args, int arity, const ValueKind* kinds, const std::string& method) {
  // The counts are compared before the loop reads args[i], so a short list ends in an error and
  // not in an index past its end.
  if (static_cast<int>(args.size()) != arity)
    return "method \"" + method + "\" takes " + std::to_string(arity) + " argument(s), the binding gives " +
           std::to_string(args.size());
  // Arguments are converted in place one by one, so an error at the third leaves the first two
  // already converted.
  for (int i = 0; i < arity; ++i) {
    Value& a = args[i];
    ValueKind want = kinds[i];
    ValueKind have = KindOf(a);
    if (want == have) continue;
    // A whole number in the file is read as an Int, so a 1 written for a float parameter arrives
    // here and becomes 1.0f.
    if (want == ValueKind::Float && have == ValueKind::Int) {
      a = static_cast<float>(std::get<int>(a));
      continue;
    }
    if (want == ValueKind::Int && have == ValueKind::Float) {
      float f = std::get<float>(a);
      // A Float fits an int parameter only when nothing is lost: 2.0 becomes 2, while 2.5 falls
      // through to the error. The bound keeps the value within the range of int, since converting
      // a float outside it is undefined.
      if (std::floor(f) == f && std::fabs(f) < 2.1e9f) {
        a = static_cast<int>(f);
        continue;
      }
    }
    if (want == ValueKind::Handle && have == ValueKind::None) {
      a = Handle<Object>();
      continue;
    }
    return "argument " + std::to_string(i + 1) + " of \"" + method + "\" must be " + ValueKindName(want) + ", got " +
           ValueKindName(have);
  }
  return "";
}

// Int widens to Float, but a Float event does not fit an int parameter: its value is not known
// when the binding is read, so it cannot be tested for being whole.
bool EventValueFits(ValueKind want, ValueKind eventKind) {
  return want == eventKind || (want == ValueKind::Float && eventKind == ValueKind::Int);
}

// Checks a call against a method's signature; decides whether the event's value is passed.
std::string CheckSignature(PersistentCall& call, bool argsGiven, int arity, const ValueKind* kinds,
                           ValueKind eventKind) {
  call.passEventValue = false;
  // A missing "args" differs from an empty list: with "args": [] a one-argument method goes on to
  // FitArguments and fails on the count, 0 against 1.
  if (!argsGiven && arity == 1) {
    if (eventKind == ValueKind::None || !EventValueFits(kinds[0], eventKind))
      return "method \"" + call.method +
             "\" takes 1 argument and the event has no value of that type to pass; give \"args\"";
    call.passEventValue = true;
    return "";
  }
  return FitArguments(call.args, arity, kinds, call.method);
}

// Picks the kind from the JSON type alone; FitArguments converts it later to what the method
// takes. `out` has to stay at its address until references are resolved, since a {"ref"} argument
// is filled in through a pointer to it.
bool ReadArgument(const nlohmann::json& a, Value& out, FieldContext& ctx) {
  // The integer test stands before is_number, which holds for integers too; the other way round, 3
  // would be read as 3.0f.
  if (a.is_boolean())
    out = a.get<bool>();
  else if (a.is_number_integer())
    out = static_cast<int>(a.get<long long>());
  else if (a.is_number())
    out = static_cast<float>(a.get<double>());
  else if (a.is_string())
    out = a.get<std::string>();
  else if (a.is_null())
    out = Handle<Object>();
  else if (a.is_object() && a.contains("ref")) {
    std::string path;
    if (!ReadReferenceSyntax(a, path, ctx)) return false;
    // A null handle holds the place until the path is resolved. The argument thus already has the
    // kind Handle when the signature is checked during this same read.
    out = Handle<Object>();
    Value* slot = &out;
    DeferReference(ctx, path, [slot](GameObject* target, Component* named) -> std::string {
      *slot = named ? Handle<Object>(static_cast<Object*>(named)) : Handle<Object>(static_cast<Object*>(target));
      return "";
    });
  } else {
    FieldError(ctx, "a binding argument must be a number, bool, string or {\"ref\": path}, got " + JsonTypeName(a));
    return false;
  }
  return true;
}

// Splits "Name:Type" (the name may be an "A/B" path) at the colon after its last '/'.
bool SplitFind(const std::string& find, std::string& name, std::string& type) {
  // "Menu/Panel:Page" gives "Menu/Panel" and "Page"; ":Page" and "Panel:" are refused because one
  // half is empty. Unlike in ComponentTypeOf, a '#' stays part of the type.
  size_t lastSlash = find.rfind('/');
  size_t colon = find.find(':', lastSlash == std::string::npos ? 0 : lastSlash);
  if (colon == std::string::npos) return false;
  name = find.substr(0, colon);
  type = find.substr(colon + 1);
  return !name.empty() && !type.empty();
}

// {"find": "Name:Type"}: the class must be known, so the method and arguments are checked now.
bool ReadFindTarget(const nlohmann::json& target, PersistentCall& call, bool argsGiven, ValueKind eventKind,
                    FieldContext& ctx, const std::string& where) {
  for (auto& [key, v] : target.items())
    if (key != "find") {
      FieldError(ctx, where + "a {\"find\"} target takes no other key, got \"" + key + "\"");
      return false;
    }
  const nlohmann::json& f = target["find"];
  std::string name, type;
  if (!f.is_string() || !SplitFind(f.get<std::string>(), name, type)) {
    FieldError(ctx, where + "\"find\" must be \"Object:Type\" (the object's name or path and a component type)");
    return false;
  }
  // A type the registry does not know is an error here, whereas a {"ref"} path with such a type
  // waits for the object itself to be resolved.
  const ClassInfo* cls = ClassRegistry::Find(type);
  if (!cls) {
    FieldError(ctx, where + "unknown component type \"" + type + "\" in \"find\"");
    return false;
  }
  const MethodInfo* m = cls->FindMethod(call.method);
  if (!m) {
    FieldError(ctx, where + "unknown method \"" + call.method + "\" of " + type);
    return false;
  }
  std::string why = CheckSignature(call, argsGiven, m->arity, m->argKinds.data(), eventKind);
  if (!why.empty()) {
    FieldError(ctx, where + why);
    return false;
  }
  // Stored only once the checks have passed. A non-empty `find` is what tells
  // InvokePersistentCalls to search at each firing, so the target can stay null.
  call.find = f.get<std::string>();
  call.target = Handle<Object>();
  return true;
}

// Components are tried in the object's own order, so when two register the method the first one
// gets the call. `owner` is set only together with a non-null result.
const MethodInfo* FirstRegistering(GameObject* target, const std::string& method, Component*& owner) {
  for (auto& c : target->components()) {
    if (const MethodInfo* m = c->GetClass().FindMethod(method)) {
      owner = c.get();
      return m;
    }
  }
  return nullptr;
}

}  // namespace

// A bad binding does not end the loop, so one load reports the errors of the later ones too.
// Failed entries stay in `out`, partly filled, and the indices keep matching the file. Errors
// found while resolving references come from the callbacks and are not part of the returned value.
bool ReadPersistentCalls(const nlohmann::json& j, std::vector<PersistentCall>& out, FieldContext& ctx,
                         ValueKind eventKind) {
  out.clear();
  if (j.is_null()) return true;
  if (!j.is_array()) {
    FieldError(ctx, "expected a list of bindings [{\"target\", \"method\", \"args\"}], got " + JsonTypeName(j));
    return false;
  }
  // Sized once: deferred references keep pointers into the entries.
  out.resize(j.size());
  bool ok = true;
  for (size_t i = 0; i < j.size(); ++i) {
    const nlohmann::json& e = j[i];
    PersistentCall& call = out[i];
    std::string where = "binding " + std::to_string(i) + ": ";
    if (!e.is_object() || !e.contains("target") || !e.contains("method") || !e["method"].is_string()) {
      FieldError(ctx, where + "needs \"target\" ({\"ref\": path}) and \"method\" (a name)");
      ok = false;
      continue;
    }
    // An unknown key fails the read but does not end this binding, so its other errors are
    // reported as well.
    for (auto& [key, v] : e.items())
      if (key != "target" && key != "method" && key != "args") {
        FieldError(ctx, where + "unknown key \"" + key + "\"");
        ok = false;
      }
    call.method = e["method"].get<std::string>();
    bool argsGiven = e.contains("args");
    if (argsGiven) {
      const nlohmann::json& args = e["args"];
      if (!args.is_array() || args.size() > 3) {
        FieldError(ctx, where + "\"args\" must be a list of at most 3 values");
        ok = false;
        continue;
      }
      // Sized before reading, because a {"ref"} argument keeps a pointer to its element.
      // FitArguments may assign to elements but does not change their number, so those pointers
      // hold.
      call.args.resize(args.size());
      // ReadArgument stands to the left of `&& ok` so that it still runs, and reports, after an
      // earlier argument has failed.
      for (size_t k = 0; k < args.size(); ++k) ok = ReadArgument(args[k], call.args[k], ctx) && ok;
    }
    const nlohmann::json& target = e["target"];
    if (target.is_object() && target.contains("find")) {
      if (!ReadFindTarget(target, call, argsGiven, eventKind, ctx, where)) ok = false;
      continue;
    }
    std::string path;
    if (!ReadReferenceSyntax(target, path, ctx)) {
      ok = false;
      continue;
    }
    // With a ":Type" target the class is known now, so the method is checked here.
    std::string typeName = ComponentTypeOf(path);
    // Stays false when the path names no type or an unregistered one; the callback then checks
    // against the class of the component it finds.
    bool checkedNow = false;
    if (!typeName.empty()) {
      if (const ClassInfo* cls = ClassRegistry::Find(typeName)) {
        const MethodInfo* m = cls->FindMethod(call.method);
        if (!m) {
          FieldError(ctx, where + "unknown method \"" + call.method + "\" of " + typeName);
          ok = false;
          continue;
        }
        std::string why = CheckSignature(call, argsGiven, m->arity, m->argKinds.data(), eventKind);
        if (!why.empty()) {
          FieldError(ctx, where + why);
          ok = false;
          continue;
        }
        checkedNow = true;
      }
    }
    // The callback writes through this pointer after the loop has moved on; resizing `out` before
    // then would leave it dangling.
    PersistentCall* slot = &call;
    DeferReference(ctx, path,
                   [slot, argsGiven, checkedNow, eventKind](GameObject* target, Component* named) -> std::string {
                     if (named) {
                       slot->target = Handle<Object>(static_cast<Object*>(named));
                       if (checkedNow) return "";
                       const MethodInfo* m = named->GetClass().FindMethod(slot->method);
                       if (!m) return "unknown method \"" + slot->method + "\" of " + named->GetClass().name;
                       return CheckSignature(*slot, argsGiven, m->arity, m->argKinds.data(), eventKind);
                     }
                     Component* owner = nullptr;
                     // Components come before the object's own operation: if one of them registers
                     // a method called "SetActive", it takes the call.
                     if (const MethodInfo* m = FirstRegistering(target, slot->method, owner)) {
                       slot->target = Handle<Object>(static_cast<Object*>(owner));
                       return CheckSignature(*slot, argsGiven, m->arity, m->argKinds.data(), eventKind);
                     }
                     if (slot->method == kSetActive) {
                       slot->target = Handle<Object>(static_cast<Object*>(target));
                       // SetActive has no MethodInfo, so its signature is spelled out: one Bool,
                       // which a bool event can fill with its own value when "args" is absent.
                       const ValueKind kinds[1] = {ValueKind::Bool};
                       return CheckSignature(*slot, argsGiven, 1, kinds, eventKind);
                     }
                     return "unknown method \"" + slot->method + "\": no component of the object registers it";
                   });
  }
  return ok;
}

// Each handle to a live object goes through `remap`, and one to a dead object becomes null. Calls
// with `find` need no more than the copied text, as they are looked up at each firing.
void CopyPersistentCalls(std::vector<PersistentCall>& dst, const std::vector<PersistentCall>& src,
                         const HandleRemap& remap) {
  dst = src;
  auto remapHandle = [&](Handle<Object>& h) {
    Object* o = h.Get();
    h = o ? Handle<Object>(remap(o)) : Handle<Object>();
  };
  for (auto& call : dst) {
    remapHandle(call.target);
    for (auto& a : call.args)
      if (auto* h = std::get_if<Handle<Object>>(&a)) remapHandle(*h);
  }
}

void InvokePersistentCalls(const std::vector<PersistentCall>& calls, const Value* eventValue) {
  if (calls.empty()) return;
  // A call may change the list (a listener reloading a page); run a snapshot.
  std::vector<PersistentCall> snapshot = calls;
  for (const PersistentCall& call : snapshot) {
    Object* target = call.target.Get();
    if (!call.find.empty()) {
      // Nothing is kept from the last search, so an object created or replaced since then is
      // found.
      target = FindBindingTarget(call.find);
      if (!target) {
        Log::Warning("UI binding target \"" + call.find + "\" not found; \"" + call.method + "\" skipped");
        continue;
      }
    }
    if (!target) continue;
    const Value* args = call.args.data();
    int count = static_cast<int>(call.args.size());
    // The event's value takes the place of the stored list as a list of one. `args` points at the
    // caller's value or into the snapshot, and both outlive the call.
    if (call.passEventValue && eventValue) {
      args = eventValue;
      count = 1;
    }
    if (auto* c = dynamic_cast<Component*>(target)) {
      if (c->IsPendingDestroy()) continue;
      // persistentCalls() gives out the list for writing, so a call need not have come through the
      // reader's checks. A name the class lacks ends in a warning.
      if (!c->GetClass().FindMethod(call.method)) {
        Log::Warning("UI binding \"" + call.method + "\" is not a method of " + c->GetClass().name, c);
        continue;
      }
      CallMethod(c, call.method, args, count);
    } else if (auto* g = dynamic_cast<GameObject*>(target)) {
      if (g->IsPendingDestroy()) continue;
      // `on` is null unless there is exactly one argument and it is a bool, so one warning covers
      // both a wrong name and wrong arguments.
      const bool* on = count == 1 ? std::get_if<bool>(&args[0]) : nullptr;
      if (call.method == kSetActive && on)
        g->SetActive(*on);
      else
        Log::Warning("UI binding \"" + call.method + "\" has no such object operation", g);
    }
  }
}

}  // namespace eng::detail

namespace eng {

Component* FindBindingTarget(const std::string& nameAndType) {
  std::string name, type;
  if (!detail::SplitFind(nameAndType, name, type)) return nullptr;
  const ClassInfo* cls = ClassRegistry::Find(type);
  if (!cls) return nullptr;
  // "A/B": an object named A (a root when the path starts with '/') with the descendant path B.
  bool absolute = name.front() == '/';
  // "/Menu/Panel" gives the root name "Menu" and the tail "Panel"; "Panel" alone gives an empty
  // tail. Taking the front character above needs a non-empty name, which SplitFind has ensured.
  std::string_view rest = absolute ? std::string_view(name).substr(1) : std::string_view(name);
  size_t slash = rest.find('/');
  std::string first(rest.substr(0, slash));
  std::string tail = slash == std::string_view::npos ? std::string() : std::string(rest.substr(slash + 1));

  Component* found = nullptr;
  // Null when the object is being destroyed or has no live component of the class; the search then
  // goes on to the next object of that name.
  auto carrying = [&](GameObject* g) -> Component* {
    if (g->IsPendingDestroy()) return nullptr;
    for (auto& c : g->components())
      if (!c->IsPendingDestroy() && c->GetClass().IsA(*cls)) return c.get();
    return nullptr;
  };
  auto visit = [&](const Scene& scene) {
    for (GameObject* root : scene.roots) {
      if (found) return;
      // The callback returns false once a component is found, and the test at the top of the loop
      // keeps the later roots from being visited.
      root->VisitPreOrder(true, [&](const GameObject* cg) {
        auto* g = const_cast<GameObject*>(cg);
        if (g->name != first || (absolute && g->transform()->parent())) return true;
        GameObject* at = g;
        if (!tail.empty()) {
          Transform* t = g->transform()->Find(tail);
          at = t ? t->gameObject() : nullptr;
        }
        if (at) found = carrying(at);
        return found == nullptr;
      });
    }
  };
  Runtime& rt = Runtime::Get();
  if (Scene* active = rt.activeScene()) visit(*active);
  for (const auto& s : rt.scenes())
    if (!found && s.get() != rt.activeScene()) visit(*s);
  if (!found) visit(rt.persistentScene());
  return found;
}

}  // namespace eng
