/*
 * Stores and reads the entries of a tween's argument table. A caller looks a key up with Find,
 * then asks the TweenValue for the type it needs; the getters test which alternative the variant
 * holds and report a mismatch as false or null. Some also look inside a held Value. The table is a
 * plain vector scanned linearly, so a pointer from Find is good only until the table next changes.
 */
#include "engine/tween/tween_args.h"

#include <cctype>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace eng {

TweenValue::TweenValue(Transform* t) : v_(Handle<Transform>(t)) {}
TweenValue::TweenValue(GameObject* g) : v_(Handle<GameObject>(g)) {}
TweenValue::TweenValue(Space s) : v_(Number{static_cast<float>(static_cast<int>(s)), true}) {}

// A NaN or infinite number counts as no number, so it cannot reach the tween arithmetic. Use out
// only when the result is true.
bool TweenValue::GetFloat(float& out) const {
  if (auto* n = std::get_if<Number>(&v_)) {
    if (!std::isfinite(n->value)) return false;
    out = n->value;
    return true;
  }
  if (auto* v = std::get_if<Value>(&v_)) {
    if (auto* f = std::get_if<float>(v)) return out = *f, std::isfinite(*f);
    if (auto* i = std::get_if<int>(v)) return out = static_cast<float>(*i), true;
  }
  return false;
}

bool TweenValue::GetBool(bool& out) const {
  if (auto* b = std::get_if<bool>(&v_)) return out = *b, true;
  // A number's finiteness is not checked here, and NaN compares unequal to zero, so it reads as
  // true.
  if (auto* n = std::get_if<Number>(&v_)) return out = n->value != 0.0f, true;
  if (auto* v = std::get_if<Value>(&v_))
    if (auto* b = std::get_if<bool>(v)) return out = *b, true;
  return false;
}

bool TweenValue::GetString(std::string& out) const {
  if (auto* s = std::get_if<std::string>(&v_)) return out = *s, true;
  if (auto* v = std::get_if<Value>(&v_))
    if (auto* s = std::get_if<std::string>(v)) return out = *s, true;
  return false;
}

bool TweenValue::GetVector(Vector3& out) const {
  if (auto* v = std::get_if<Vector3>(&v_)) {
    if (!std::isfinite(v->x) || !std::isfinite(v->y) || !std::isfinite(v->z)) return false;
    out = *v;
    return true;
  }
  return false;
}

bool TweenValue::GetColor(Color& out) const {
  if (auto* c = std::get_if<Color>(&v_)) {
    if (!std::isfinite(c->r) || !std::isfinite(c->g) || !std::isfinite(c->b) || !std::isfinite(c->a)) return false;
    out = *c;
    return true;
  }
  return false;
}

// Handles are resolved at the time of the call, so an object that has since gone gives null just
// as a wrong type does.
Transform* TweenValue::GetTransform() const {
  if (auto* t = std::get_if<Handle<Transform>>(&v_)) return t->Get();
  if (auto* g = std::get_if<Handle<GameObject>>(&v_)) return g->Get() ? g->Get()->transform() : nullptr;
  return nullptr;
}

GameObject* TweenValue::GetGameObject() const {
  if (auto* g = std::get_if<Handle<GameObject>>(&v_)) return g->Get();
  if (auto* t = std::get_if<Handle<Transform>>(&v_)) return t->Get() ? t->Get()->gameObject() : nullptr;
  if (auto* v = std::get_if<Value>(&v_))
    if (auto* h = std::get_if<Handle<Object>>(v)) return dynamic_cast<GameObject*>(h->Get());
  // A Value carries a generic Object handle, so the cast yields null when that object is not a
  // GameObject.
  return nullptr;
}

bool TweenValue::ToValue(Value& out) const {
  if (auto* n = std::get_if<Number>(&v_)) {
    // The integer 3 goes out as int 3, while 3.0 goes out as a float.
    if (n->whole)
      out = static_cast<int>(n->value);
    else
      out = n->value;
    return true;
  }
  if (auto* b = std::get_if<bool>(&v_)) return out = *b, true;
  if (auto* s = std::get_if<std::string>(&v_)) return out = *s, true;
  if (auto* v = std::get_if<Value>(&v_)) return out = *v, true;
  if (auto* t = std::get_if<Handle<Transform>>(&v_)) return out = Handle<Object>(*t), true;
  if (auto* g = std::get_if<Handle<GameObject>>(&v_)) return out = Handle<Object>(*g), true;
  // An empty value, vectors, colours, paths and callbacks have no conversion here.
  return false;
}

const char* TweenValue::TypeName() const {
  // The numbers are positions in Storage, so reordering or inserting an alternative there means
  // renumbering here. The three callback types, 10 to 12, share the default.
  switch (v_.index()) {
    case 0:
      return "nothing";
    case 1:
      return "number";
    case 2:
      return "bool";
    case 3:
      return "string";
    case 4:
      return "vector";
    case 5:
      return "colour";
    case 6:
      return "transform";
    case 7:
      return "game object";
    case 8:
      return "value";
    case 9:
      return "path";
    default:
      return "callback";
  }
}

bool Hash::KeyEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The unsigned char cast matters: std::tolower is undefined for negative values, which a plain
  // char may hold for non-ASCII bytes.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

Hash& Hash::Set(std::string_view key, TweenValue value) {
  for (auto& e : entries_)
    if (KeyEquals(e.key, key)) {
      // Only the value changes; the entry keeps its position and the spelling of its key.
      e.value = std::move(value);
      return *this;
    }
  entries_.emplace_back(key, std::move(value));
  return *this;
}

bool Hash::Remove(std::string_view key) {
  auto before = entries_.size();
  // Drops each match, since a table built from an initializer list may repeat a key.
  std::erase_if(entries_, [&](const HashEntry& e) { return KeyEquals(e.key, key); });
  return entries_.size() != before;
}

const TweenValue* Hash::Find(std::string_view key) const {
  // Searched from the back so that the last duplicate wins: {"time", 1}, {"TIME", 2} gives 2.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
    if (KeyEquals(it->key, key)) return &it->value;
  return nullptr;
}

}  // namespace eng
