/*
 * Stores the component classes by name and answers questions about them by walking from a class up
 * its base pointers. ClassInfo objects are referenced, not copied, so they must stay alive and
 * keep their name once added. CallMethod ties the parts together: it finds a method by name, and
 * the method's stored call uses the ConvertArg overloads to turn Values into typed arguments
 * before running it.
 */
#include "engine/core/class_registry.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/core/invariant.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace eng {

const char* ValueKindName(ValueKind kind) {
  switch (kind) {
    case ValueKind::None:
      return "none";
    case ValueKind::Bool:
      return "bool";
    case ValueKind::Int:
      return "int";
    case ValueKind::Float:
      return "float";
    case ValueKind::String:
      return "string";
    case ValueKind::Handle:
      return "object";
  }
  return "?";
}

// An empty Value prints as "", while a handle whose object is gone prints as "null".
std::string ValueToString(const Value& v) {
  switch (KindOf(v)) {
    case ValueKind::None:
      return "";
    case ValueKind::Bool:
      return std::get<bool>(v) ? "true" : "false";
    case ValueKind::Int:
      return std::to_string(std::get<int>(v));
    case ValueKind::Float:
      return FormatFloat(std::get<float>(v));
    case ValueKind::String:
      return std::get<std::string>(v);
    case ValueKind::Handle: {
      Object* o = std::get<Handle<Object>>(v).Get();
      return o ? o->name : "null";
    }
  }
  return "";
}

// A class counts as its own base here. Classes are compared by address, which works because each
// StaticClass returns one static object.
bool ClassInfo::IsA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

// The search starts at the most derived class, so a field there hides a base field of the same
// name.
const FieldInfo* ClassInfo::FindField(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& f : c->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (auto& m : c->methods)
      if (m.name == n) return &m;
  return nullptr;
}

// The chain is collected from derived to base, then read backwards. Unlike FindField, this keeps
// both fields when a derived class reuses a base's name.
std::vector<const FieldInfo*> ClassInfo::AllFields() const {
  std::vector<const ClassInfo*> chain;
  for (const ClassInfo* c = this; c; c = c->base) chain.push_back(c);
  std::vector<const FieldInfo*> out;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

namespace {
// A function-local static, because ENG_CLASS registers from static initialisers in other source
// files, whose order is not fixed; a plain global might not be constructed yet.
std::vector<const ClassInfo*>& Classes() {
  static std::vector<const ClassInfo*> all;
  return all;
}
// Loaders look every component type up by name; the names live as long as their ClassInfo.
std::unordered_map<std::string_view, const ClassInfo*>& ByName() {
  static std::unordered_map<std::string_view, const ClassInfo*> byName;
  return byName;
}
}  // namespace

// The first class to claim a name keeps it. Adding the same ClassInfo again does nothing, and a
// different one is logged and left out of both containers.
void ClassRegistry::Add(const ClassInfo* info) {
  auto [it, inserted] = ByName().emplace(std::string_view(info->name), info);
  if (!inserted) {
    if (it->second != info) Log::Error("two component classes are registered as \"" + info->name + "\"");
    return;
  }
  Classes().push_back(info);
}

const ClassInfo* ClassRegistry::Find(std::string_view name) {
  auto& byName = ByName();
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : it->second;
}

const std::vector<const ClassInfo*>& ClassRegistry::All() { return Classes(); }

// True means the method was called; its own return value is not passed on. Too few arguments fail,
// so a two-parameter method given one logs "expects 2 argument(s), got 1", but surplus ones are
// ignored.
bool CallMethod(Component* target, std::string_view method, const Value* args, int count) {
  if (!target) return false;
  const MethodInfo* m = target->GetClass().FindMethod(method);
  if (!m) return false;
  std::string why;
  bool ok = false;
  // The registered name is passed because a string_view need not end in a null character.
  Runtime::Get().SafeCall(target, m->name.c_str(), [&] { ok = m->call(target, args, count, why); });
  if (!ok && !why.empty()) Log::Warning("call of \"" + std::string(method) + "\" skipped: " + why, target);
  return ok;
}

namespace {
// Leaves factory null and order 0; classes built on these through MakeClassInfo inherit that order
// unless they set their own.
ClassInfo MakeBase(const char* name, const ClassInfo* base) {
  ClassInfo i;
  i.name = name;
  i.base = base;
  return i;
}
}  // namespace

const ClassInfo& Component::StaticClass() {
  static const ClassInfo info = MakeBase("Component", nullptr);
  return info;
}
const ClassInfo& Behaviour::StaticClass() {
  static const ClassInfo info = MakeBase("Behaviour", &Component::StaticClass());
  return info;
}
const ClassInfo& MonoBehaviour::StaticClass() {
  static const ClassInfo info = MakeBase("MonoBehaviour", &Behaviour::StaticClass());
  return info;
}

namespace detail {
// The overloads leave `out` untouched on failure and convert strictly: an int is not accepted as a
// bool, nor a float as an int.
bool ConvertArg(const Value& v, bool& out) {
  if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
  return false;
}
bool ConvertArg(const Value& v, int& out) {
  if (auto* i = std::get_if<int>(&v)) return out = *i, true;
  return false;
}
bool ConvertArg(const Value& v, float& out) {
  if (auto* f = std::get_if<float>(&v)) return out = *f, true;
  // The one numeric widening: an int 3 fits a float parameter as 3.0f.
  if (auto* i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
  return false;
}
bool ConvertArg(const Value& v, std::string& out) {
  if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
  return false;
}
bool ConvertArg(const Value& v, Handle<Object>& out) {
  if (auto* h = std::get_if<Handle<Object>>(&v)) return out = *h, true;
  // An empty Value stands for a null reference; the typed handle and pointer overloads build on
  // this one.
  if (std::holds_alternative<std::monostate>(v)) return out = nullptr, true;
  return false;
}
}  // namespace detail

}  // namespace eng
