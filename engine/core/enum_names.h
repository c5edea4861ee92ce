#pragma once
// Names of enum values, for files and arguments that give an enum by name. Each enum that has
// names lists them once, beside its declaration and inside namespace eng:
//
//   ENG_ENUM_NAMES(ForceMode, Force, Acceleration, Impulse, VelocityChange)
//
// names each listed enumerator by its own spelling, with its own value. Further spellings that
// files may use for a value follow in their own list:
//
//   ENG_ENUM_ALIASES(CameraClearFlags, {"Color", CameraClearFlags::SolidColor})
//
// A list holds at most 64 enumerators.
#include <string_view>
#include <utility>

namespace eng {

// {name, value} pairs in `entries`; specialised by ENG_ENUM_NAMES and ENG_ENUM_ALIASES.
template <class E>
struct EnumTable;
template <class E>
struct EnumAliases;

template <class T>
concept HasEnumTable = requires {
  EnumTable<T>::entries;
};

template <class T>
concept HasEnumAliases = requires {
  EnumAliases<T>::entries;
};

// The value spelt exactly `name` among the enumerators and aliases; false when there is none.
template <HasEnumTable E>
bool EnumFromName(std::string_view name, E& out) {
  for (const auto& [n, value] : EnumTable<E>::entries)
    if (name == n) {
      out = static_cast<E>(value);
      return true;
    }
  if constexpr (HasEnumAliases<E>) {
    for (const auto& [n, value] : EnumAliases<E>::entries)
      if (name == n) {
        out = static_cast<E>(value);
        return true;
      }
  }
  return false;
}

// The enumerator name of `value`, or null when the list does not name it.
template <HasEnumTable E>
const char* EnumName(E value) {
  for (const auto& [n, v] : EnumTable<E>::entries)
    if (v == static_cast<int>(value)) return n;
  return nullptr;
}

}  // namespace eng

// A for-each over the enumerators: each rescan of ENG_PP_EXPAND lets the step macro expand once
// more, 64 times in all.
#define ENG_PP_PARENS ()
#define ENG_PP_EXPAND(...) ENG_PP_EXPAND3(ENG_PP_EXPAND3(ENG_PP_EXPAND3(ENG_PP_EXPAND3(__VA_ARGS__))))
#define ENG_PP_EXPAND3(...) ENG_PP_EXPAND2(ENG_PP_EXPAND2(ENG_PP_EXPAND2(ENG_PP_EXPAND2(__VA_ARGS__))))
#define ENG_PP_EXPAND2(...) ENG_PP_EXPAND1(ENG_PP_EXPAND1(ENG_PP_EXPAND1(ENG_PP_EXPAND1(__VA_ARGS__))))
#define ENG_PP_EXPAND1(...) __VA_ARGS__
#define ENG_ENUM_ENTRIES(Type, ...) __VA_OPT__(ENG_PP_EXPAND(ENG_ENUM_ENTRIES_STEP(Type, __VA_ARGS__)))
#define ENG_ENUM_ENTRIES_STEP(Type, name, ...) \
  {#name, static_cast<int>(Type::name)}, __VA_OPT__(ENG_ENUM_ENTRIES_AGAIN ENG_PP_PARENS(Type, __VA_ARGS__))
#define ENG_ENUM_ENTRIES_AGAIN() ENG_ENUM_ENTRIES_STEP

#define ENG_ENUM_NAMES(Type, ...)                                                                   \
  template <>                                                                                       \
  struct EnumTable<Type> {                                                                          \
    static constexpr std::pair<const char*, int> entries[] = {ENG_ENUM_ENTRIES(Type, __VA_ARGS__)}; \
  };

#define ENG_ENUM_ALIASES(Type, ...)                                          \
  template <>                                                                \
  struct EnumAliases<Type> {                                                 \
    static constexpr std::pair<const char*, Type> entries[] = {__VA_ARGS__}; \
  };
