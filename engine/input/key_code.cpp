/*
 * Translates keys, gamepad buttons and gamepad axes to and from their text names. The name tables
 * are indexed by enum value, so a text search yields a position that is cast straight to the enum,
 * and the reverse direction is a bounds-checked array read. Keys have further spellings, tried in
 * a fixed order: enum name, alias, single digit, bracketed digit. The tables are constant, so the
 * look-ups share no mutable state.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>
#include <string>

namespace eng {
namespace {

// Expanded from the same list as KeyCode, so entry i is the name of value i; a key added to the
// list appears in both.
constexpr std::array<std::string_view, kKeyCodeCount> kKeyNames = {
#define ENG_KEY_NAME(name) #name,
    ENG_KEY_CODES(ENG_KEY_NAME)
#undef ENG_KEY_NAME
};

constexpr std::array<std::string_view, kGamepadButtonCount> kPadNames = {
#define ENG_PAD_NAME(name) #name,
    ENG_GAMEPAD_BUTTONS(ENG_PAD_NAME)
#undef ENG_PAD_NAME
};

// Written by hand, unlike the two tables above, so its order must be kept equal to GamepadAxis or
// names would map to the wrong axis.
constexpr std::array<std::string_view, kGamepadAxisCount> kAxisNames = {"LeftX",  "LeftY",       "RightX",
                                                                        "RightY", "LeftTrigger", "RightTrigger"};

struct Alias {
  std::string_view name;
  KeyCode key;
};
// The short names used by component engines' string key look-ups.
constexpr Alias kAliases[] = {
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"enter", KeyCode::Return},
    {"back", KeyCode::Escape},
    {"esc", KeyCode::Escape},
    {"left shift", KeyCode::LeftShift},
    {"right shift", KeyCode::RightShift},
    {"left ctrl", KeyCode::LeftControl},
    {"right ctrl", KeyCode::RightControl},
    {"left alt", KeyCode::LeftAlt},
    {"right alt", KeyCode::RightAlt},
    {"page up", KeyCode::PageUp},
    {"page down", KeyCode::PageDown},
    {"caps lock", KeyCode::CapsLock},
    {"-", KeyCode::Minus},
    {"=", KeyCode::Equals},
    {",", KeyCode::Comma},
    {".", KeyCode::Period},
    {"/", KeyCode::Slash},
    {";", KeyCode::Semicolon},
    {"'", KeyCode::Quote},
    {"[", KeyCode::LeftBracket},
    {"]", KeyCode::RightBracket},
    {"\\", KeyCode::Backslash},
    {"`", KeyCode::BackQuote},
    {"[enter]", KeyCode::KeypadEnter},
    {"[+]", KeyCode::KeypadPlus},
    {"[-]", KeyCode::KeypadMinus},
    {"[*]", KeyCode::KeypadMultiply},
    {"[/]", KeyCode::KeypadDivide},
    {"[.]", KeyCode::KeypadPeriod},
};

// Compares byte by byte. The casts matter because tolower is undefined for negative values other
// than EOF, which a plain char can hold.
bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Works only when the values of E run from 0 in the order of names, because the matching index
// becomes the result.
template <class E, size_t N>
std::optional<E> FindName(const std::array<std::string_view, N>& names, std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (SameText(names[i], name)) return static_cast<E>(i);
  return std::nullopt;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // "none" does match the table but is turned down here, and since no later step accepts it
  // either, it counts as unknown.
  if (auto k = FindName<KeyCode>(kKeyNames, name); k && *k != KeyCode::None) return k;
  for (const Alias& a : kAliases)
    if (SameText(a.name, name)) return a.key;
  // Relies on Alpha0 to Alpha9 being consecutive: "7" gives Alpha0 + 7, which is Alpha7.
  if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  // Same arithmetic for the keypad: "[4]" gives Keypad0 + 4. Forms such as "[+]" were already
  // matched as aliases.
  if (name.size() == 3 && name[0] == '[' && name[2] == ']' && std::isdigit(static_cast<unsigned char>(name[1])))
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + (name[1] - '0'));
  return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
  int i = static_cast<int>(key);
  // Count and other values outside the table read as "None". Aliases are not returned: "esc"
  // parses to Escape, which is written back as "Escape".
  return i >= 0 && i < kKeyCodeCount ? kKeyNames[i] : std::string_view("None");
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
  return FindName<GamepadButton>(kPadNames, name);
}
std::string_view GamepadButtonName(GamepadButton b) {
  int i = static_cast<int>(b);
  return i >= 0 && i < kGamepadButtonCount ? kPadNames[i] : std::string_view("");
}
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name) {
  return FindName<GamepadAxis>(kAxisNames, name);
}
std::string_view GamepadAxisName(GamepadAxis a) {
  int i = static_cast<int>(a);
  return i >= 0 && i < kGamepadAxisCount ? kAxisNames[i] : std::string_view("");
}

}  // namespace eng
