#pragma once
// Argument tables of the tweens: an ordered list of key → value, the way scripts build them
// (`eng::Args{{"y", 2.2}, {"time", 0.25}, {"easetype", "easeOutBack"}}`). Keys match without
// regard to case; a later entry for the same key wins.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"
#include "engine/core/vector.h"
#include "engine/tween/easing.h"

namespace eng {

class GameObject;
class Transform;
enum class Space;

enum class LoopType { none = 0, loop = 1, pingPong = 2 };

template <class F>
concept IsLambdaLike = std::is_class_v<std::remove_cvref_t<F>> && requires {
  &std::remove_cvref_t<F>::operator();
};

// One value of a table. Whole numbers and doubles are stored as floats (remembering whether the
// number was whole, so a callback parameter keeps its int type).
class TweenValue {
 public:
  struct Number {
    float value = 0;
    bool whole = false;
  };
  using Storage = std::variant<std::monostate, Number, bool, std::string, Vector3, Color, Handle<Transform>,
                               Handle<GameObject>, Value, std::vector<Vector3>, std::function<void()>,
                               std::function<void(float)>, std::function<void(Vector3)>>;

  TweenValue() = default;
  template <class T>
  requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) TweenValue(T number)
      : v_(Number{static_cast<float>(number), std::is_integral_v<T>}) {}
  // Exact types only: a lambda or a pointer must not slip in as a bool or a callback value.
  template <class T>
  requires std::is_same_v<T, bool> TweenValue(T b) : v_(b) {}
  TweenValue(const char* s) : v_(std::string(s ? s : "")) {}
  TweenValue(std::string s) : v_(std::move(s)) {}
  TweenValue(std::string_view s) : v_(std::string(s)) {}
  TweenValue(const Vector3& v) : v_(v) {}
  TweenValue(const Vector2& v) : v_(Vector3(v)) {}
  TweenValue(const Color& c) : v_(c) {}
  TweenValue(Transform* t);
  TweenValue(GameObject* g);
  TweenValue(Handle<Transform> t) : v_(t) {}
  TweenValue(Handle<GameObject> g) : v_(g) {}
  template <class T>
  requires std::is_same_v<T, Value> TweenValue(const T& v) : v_(v) {}
  TweenValue(std::vector<Vector3> path) : v_(std::move(path)) {}
  TweenValue(std::function<void()> f) : v_(std::move(f)) {}
  TweenValue(std::function<void(float)> f) : v_(std::move(f)) {}
  TweenValue(std::function<void(Vector3)> f) : v_(std::move(f)) {}
  // Lambdas, so a table entry can hold one directly ({"onupdate", [&](float v) { ... }}).
  template <class F>
  requires(IsLambdaLike<F>&& std::is_invocable_v<F&> && !std::is_invocable_v<F&, float>) TweenValue(F&& f)
      : v_(std::function<void()>(std::forward<F>(f))) {}
  template <class F>
  requires(IsLambdaLike<F>&& std::is_invocable_v<F&, float> && !std::is_invocable_v<F&, Vector3>) TweenValue(F&& f)
      : v_(std::function<void(float)>(std::forward<F>(f))) {}
  template <class F>
  requires(IsLambdaLike<F>&& std::is_invocable_v<F&, Vector3> && !std::is_invocable_v<F&, float>) TweenValue(F&& f)
      : v_(std::function<void(Vector3)>(std::forward<F>(f))) {}
  TweenValue(EaseType e) : v_(Number{static_cast<float>(static_cast<int>(e)), true}) {}
  TweenValue(LoopType l) : v_(Number{static_cast<float>(static_cast<int>(l)), true}) {}
  TweenValue(Space s);

  const Storage& storage() const { return v_; }
  bool IsNumber() const { return std::holds_alternative<Number>(v_); }
  bool IsString() const { return std::holds_alternative<std::string>(v_); }

  // Typed reads; false when the value holds something else. Numbers read as bools (non-zero),
  // a Vector3 reads from a Transform handle as its position only through the tween itself.
  bool GetFloat(float& out) const;
  bool GetBool(bool& out) const;
  bool GetString(std::string& out) const;
  bool GetVector(Vector3& out) const;
  bool GetColor(Color& out) const;
  Transform* GetTransform() const;    // a Transform, or a GameObject's transform
  GameObject* GetGameObject() const;  // a GameObject, or a Transform's object
  // As a callback argument: numbers keep int or float, strings, bools, handles and Values pass.
  bool ToValue(Value& out) const;
  // Short description of the held type for warnings ("number", "string", ...).
  const char* TypeName() const;

 private:
  Storage v_;
};

struct HashEntry {
  std::string key;
  TweenValue value;
  HashEntry(std::string_view k, TweenValue v) : key(k), value(std::move(v)) {}
};

class Hash {
 public:
  Hash() = default;
  Hash(std::initializer_list<HashEntry> entries) : entries_(entries) {}

  // Replaces an entry with the same key (any case) or appends one.
  Hash& Set(std::string_view key, TweenValue value);
  bool Remove(std::string_view key);
  // The entry for `key` (any case), or null.
  const TweenValue* Find(std::string_view key) const;
  bool Has(std::string_view key) const { return Find(key) != nullptr; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<HashEntry>& entries() const { return entries_; }

  static bool KeyEquals(std::string_view a, std::string_view b);

 private:
  std::vector<HashEntry> entries_;
};

using Args = Hash;

}  // namespace eng
