#pragma once
// The class registry: each component class registers its scene fields and callable methods once.
// The same table serves scene and prefab files, Instantiate, SendMessage, Invoke, coroutines by
// name, tween callbacks and UI bindings.
//
//   // in the class body:            // in the .cpp:
//   ENG_COMPONENT(RBike)             ENG_CLASS(RBike, eng::MonoBehaviour)
//                                      ENG_ORDER(-10)
//                                      ENG_FIELD(movingforce)
//                                      ENG_METHOD(ResetForce)
//                                    ENG_END()
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/value.h"

namespace eng {

class Collider;
class Collision;
class Component;
class GameObject;
class Object;
class Coroutine;

// Receives errors and deferred references while a file's fields are read.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  virtual void Error(const std::string& message) = 0;
  // `apply` runs once every object of the file exists. `target` is the referenced object and
  // `named` the component picked by a ":Type" suffix (or null). It returns an error text or "".
  using RefApply = std::function<std::string(GameObject* target, Component* named)>;
  virtual void DeferReference(const std::string& path, RefApply apply) = 0;
  // The folder (under assets/) of the file being read, for relative asset paths.
  virtual std::string CurrentFile() const = 0;
};

// Maps an object of the copied subtree to its copy; others map to themselves.
using HandleRemap = std::function<Object*(Object*)>;

struct FieldInfo {
  std::string name;
  std::function<bool(void* object, const nlohmann::json& value, FieldContext& ctx)> read;
  std::function<void(void* dst, const void* src, const HandleRemap& remap)> copy;
};

struct MethodInfo {
  std::string name;
  int arity = 0;
  std::array<ValueKind, 3> argKinds{};
  bool returnsCoroutine = false;
  // Calls with converted arguments. Returns false (and does nothing) when the arguments do not
  // fit; `why` says what did not fit.
  std::function<bool(Component*, const Value* args, int count, std::string& why)> call;
  // For coroutine methods with no arguments.
  std::function<Coroutine(Component*)> coroutine;
};

enum CallbackBits : uint32_t {
  kCbFixedUpdate = 1u << 0,
  kCbUpdate = 1u << 1,
  kCbLateUpdate = 1u << 2,
  kCbOnGUI = 1u << 3,
  kCbStart = 1u << 4,
  kCbContact3D = 1u << 5,  // any of the six 3D collision and trigger callbacks
};

class ClassInfo {
 public:
  std::string name;
  const ClassInfo* base = nullptr;
  std::function<std::unique_ptr<Component>()> factory;  // null for abstract classes
  int order = 0;
  bool singlePerObject = false;
  uint32_t callbacks = 0;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

  bool IsA(const ClassInfo& other) const;
  const FieldInfo* FindField(std::string_view name) const;    // walks the base chain
  const MethodInfo* FindMethod(std::string_view name) const;  // walks the base chain
  // Every field of the class and its bases, bases first.
  std::vector<const FieldInfo*> AllFields() const;
};

class RecordInfo {
 public:
  std::string name;
  std::vector<FieldInfo> fields;
};

class ClassRegistry {
 public:
  static void Add(const ClassInfo* info);
  static const ClassInfo* Find(std::string_view name);
  static const std::vector<const ClassInfo*>& All();
};

// Calls a registered method by name. Returns false when the class does not register it; logs a
// warning and returns false when the argument does not fit.
bool CallMethod(Component* target, std::string_view method, const Value* args, int count);

}  // namespace eng

#include "engine/core/field_traits.h"

namespace eng {

namespace detail {
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<bool> {
  static constexpr ValueKind kind = ValueKind::Bool;
};
template <>
struct ArgTraits<int> {
  static constexpr ValueKind kind = ValueKind::Int;
};
template <>
struct ArgTraits<float> {
  static constexpr ValueKind kind = ValueKind::Float;
};
template <>
struct ArgTraits<std::string> {
  static constexpr ValueKind kind = ValueKind::String;
};
template <class T>
struct ArgTraits<Handle<T>> {
  static constexpr ValueKind kind = ValueKind::Handle;
};
template <class T>
struct ArgTraits<T*> {
  static constexpr ValueKind kind = ValueKind::Handle;
};

bool ConvertArg(const Value& v, bool& out);
bool ConvertArg(const Value& v, int& out);
bool ConvertArg(const Value& v, float& out);
bool ConvertArg(const Value& v, std::string& out);
bool ConvertArg(const Value& v, Handle<Object>& out);

template <class T>
bool ConvertArg(const Value& v, Handle<T>& out) {
  Handle<Object> h;
  if (!ConvertArg(v, h)) return false;
  Object* o = h.Get();
  T* t = dynamic_cast<T*>(o);
  if (o && !t) return false;
  out = Handle<T>(t);
  return true;
}
template <class T>
bool ConvertArg(const Value& v, T*& out) {
  Handle<T> h;
  if (!ConvertArg(v, h)) return false;
  out = h.Get();
  return true;
}
}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ClassInfo& info) : info_(info) {}
  void Order(int order) { info_.order = order; }
  void SinglePerObject() { info_.singlePerObject = true; }

  template <class C, class F>
  void Field(const char* name, F C::*member) {
    static_assert(!std::is_function_v<F>, "ENG_FIELD takes a data member; register member functions with ENG_METHOD");
    FieldInfo f;
    f.name = name;
    f.read = [member](void* obj, const nlohmann::json& j, FieldContext& ctx) {
      return FieldTraits<F>::Read(j, static_cast<T*>(static_cast<Component*>(obj))->*member, ctx);
    };
    f.copy = [member](void* dst, const void* src, const HandleRemap& remap) {
      FieldTraits<F>::Copy(static_cast<T*>(static_cast<Component*>(dst))->*member,
                           static_cast<const T*>(static_cast<const Component*>(src))->*member, remap);
    };
    info_.fields.push_back(std::move(f));
  }

  template <class C, class R, class... A>
  void Method(const char* name, R (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 3, "registered methods take at most three arguments");
    MethodInfo m;
    m.name = name;
    m.arity = sizeof...(A);
    int i = 0;
    ((m.argKinds[i++] = detail::ArgTraits<std::decay_t<A>>::kind), ...);
    (void)i;
    m.returnsCoroutine = std::is_same_v<R, Coroutine>;
    m.call = [fn](Component* c, const Value* args, int count, std::string& why) -> bool {
      return Invoke<C, R, A...>(fn, static_cast<T*>(c), args, count, why, std::index_sequence_for<A...>{});
    };
    if constexpr (std::is_same_v<R, Coroutine> && sizeof...(A) == 0) {
      m.coroutine = [fn](Component* c) { return (static_cast<T*>(c)->*fn)(); };
    }
    info_.methods.push_back(std::move(m));
  }

 private:
  template <class C, class R, class... A, size_t... I>
  static bool Invoke(R (C::*fn)(A...), T* self, const Value* args, int count, std::string& why,
                     std::index_sequence<I...>) {
    if constexpr (sizeof...(A) == 0) {
      (void)args;
      (void)count;
      (void)why;
      CallAndMaybeStart<R>([&] { return (self->*fn)(); }, self);
      return true;
    } else {
      if (count < static_cast<int>(sizeof...(A))) {
        why = "expects " + std::to_string(sizeof...(A)) + " argument(s), got " + std::to_string(count);
        return false;
      }
      std::tuple<std::decay_t<A>...> converted;
      bool ok = (detail::ConvertArg(args[I], std::get<I>(converted)) && ...);
      if (!ok) {
        why = "argument type does not match";
        return false;
      }
      CallAndMaybeStart<R>([&] { return (self->*fn)(std::get<I>(converted)...); }, self);
      return true;
    }
  }
  template <class R, class Fn>
  static void CallAndMaybeStart(Fn&& f, T* self);

  ClassInfo& info_;
};

template <class T>
class RecordBuilder {
 public:
  explicit RecordBuilder(RecordInfo& info) : info_(info) {}
  template <class C, class F>
  void Field(const char* name, F C::*member) {
    static_assert(!std::is_function_v<F>, "ENG_FIELD takes a data member");
    FieldInfo f;
    f.name = name;
    f.read = [member](void* obj, const nlohmann::json& j, FieldContext& ctx) {
      return FieldTraits<F>::Read(j, static_cast<T*>(obj)->*member, ctx);
    };
    f.copy = [member](void* dst, const void* src, const HandleRemap& remap) {
      FieldTraits<F>::Copy(static_cast<T*>(dst)->*member, static_cast<const T*>(src)->*member, remap);
    };
    info_.fields.push_back(std::move(f));
  }
  void Order(int) {}

 private:
  RecordInfo& info_;
};

// Starts a coroutine returned by a method called by name on its own component.
void StartCoroutineFromCall(Component* host, Coroutine&& co);

template <class T>
template <class R, class Fn>
void ClassBuilder<T>::CallAndMaybeStart(Fn&& f, T* self) {
  if constexpr (std::is_same_v<R, Coroutine>) {
    StartCoroutineFromCall(self, f());
  } else {
    (void)self;
    f();
  }
}

template <class T>
uint32_t DetectCallbacks() {
  uint32_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) bits |= kCbFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) bits |= kCbUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) bits |= kCbLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) bits |= kCbOnGUI;
  if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) bits |= kCbStart;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)> ||
                !std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)> ||
                !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)> ||
                !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider*)> ||
                !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider*)> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider*)>)
    bits |= kCbContact3D;
  return bits;
}

template <class T, class Base>
ClassInfo MakeClassInfo(const char* name, void (*members)(ClassBuilder<T>&)) {
  ClassInfo info;
  info.name = name;
  if constexpr (!std::is_void_v<Base>) {
    info.base = &Base::StaticClass();
    info.order = info.base->order;
    info.singlePerObject = info.base->singlePerObject;
  }
  if constexpr (!std::is_abstract_v<T>) {
    info.factory = [] { return std::unique_ptr<Component>(new T()); };
  }
  info.callbacks = DetectCallbacks<T>();
  ClassBuilder<T> b(info);
  members(b);
  return info;
}

template <class T>
RecordInfo MakeRecordInfo(const char* name, void (*members)(RecordBuilder<T>&)) {
  RecordInfo info;
  info.name = name;
  RecordBuilder<T> b(info);
  members(b);
  return info;
}

}  // namespace eng

// In the class body of a component class.
#define ENG_COMPONENT(T)                                                      \
 public:                                                                      \
  static const ::eng::ClassInfo& StaticClass();                               \
  const ::eng::ClassInfo& GetClass() const override { return StaticClass(); } \
  static void RegisterMembers_(::eng::ClassBuilder<T>& b);                    \
                                                                              \
 private:

// In one .cpp, at namespace scope of the class. NAME is the name used in scene files.
#define ENG_CLASS_NAMED(T, NAME, Base)                                                                          \
  const ::eng::ClassInfo& T::StaticClass() {                                                                    \
    static const ::eng::ClassInfo info = ::eng::MakeClassInfo<T, Base>(NAME, &T::RegisterMembers_);             \
    return info;                                                                                                \
  }                                                                                                             \
  static const bool eng_registered_##T [[maybe_unused]] = (::eng::ClassRegistry::Add(&T::StaticClass()), true); \
  void T::RegisterMembers_([[maybe_unused]] ::eng::ClassBuilder<T>& b) {                                        \
    using Self [[maybe_unused]] = T;
#define ENG_CLASS(T, Base) ENG_CLASS_NAMED(T, #T, Base)
#define ENG_ORDER(n) b.Order(n);
#define ENG_SINGLE() b.SinglePerObject();
#define ENG_FIELD(f) b.Field(#f, &Self::f);
#define ENG_FIELD_NAMED(name, f) b.Field(name, &Self::f);
#define ENG_METHOD(m) b.Method(#m, &Self::m);
#define ENG_END() }

// Plain records used as field values (arrays of records in scene files).
#define ENG_RECORD(T)                       \
  static const ::eng::RecordInfo& Record(); \
  static void RegisterMembers_(::eng::RecordBuilder<T>& b);
#define ENG_RECORD_DEF(T)                                                                     \
  const ::eng::RecordInfo& T::Record() {                                                      \
    static const ::eng::RecordInfo info = ::eng::MakeRecordInfo<T>(#T, &T::RegisterMembers_); \
    return info;                                                                              \
  }                                                                                           \
  void T::RegisterMembers_([[maybe_unused]] ::eng::RecordBuilder<T>& b) {                     \
    using Self [[maybe_unused]] = T;
