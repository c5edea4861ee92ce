#pragma once
// Argument values for methods called by name (SendMessage, Invoke, tween callbacks, UI bindings).
#include <string>
#include <variant>

#include "engine/core/handle.h"

namespace eng {

class Object;

using Value = std::variant<std::monostate, bool, int, float, std::string, Handle<Object>>;

enum class ValueKind { None = 0, Bool, Int, Float, String, Handle };

inline ValueKind KindOf(const Value& v) { return static_cast<ValueKind>(v.index()); }
const char* ValueKindName(ValueKind kind);
std::string ValueToString(const Value& v);

}  // namespace eng
