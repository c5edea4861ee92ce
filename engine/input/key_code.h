#pragma once
// Keyboard keys and gamepad controls, with their names as written in configuration and timeline
// files.
#include <optional>
#include <string_view>

namespace eng {

// Laid out by hand: clang-format does not settle on one layout of this list.
// clang-format off
#define ENG_KEY_CODES(ITEM)                                                                          \
  ITEM(None) ITEM(Backspace) ITEM(Tab) ITEM(Return) ITEM(Escape) ITEM(Space) ITEM(Delete)            \
  ITEM(Insert) ITEM(Home) ITEM(End) ITEM(PageUp) ITEM(PageDown) ITEM(UpArrow) ITEM(DownArrow)        \
  ITEM(LeftArrow) ITEM(RightArrow) ITEM(Alpha0) ITEM(Alpha1) ITEM(Alpha2) ITEM(Alpha3) ITEM(Alpha4)  \
  ITEM(Alpha5) ITEM(Alpha6) ITEM(Alpha7) ITEM(Alpha8) ITEM(Alpha9) ITEM(A) ITEM(B) ITEM(C) ITEM(D)   \
  ITEM(E) ITEM(F) ITEM(G) ITEM(H) ITEM(I) ITEM(J) ITEM(K) ITEM(L) ITEM(M) ITEM(N) ITEM(O) ITEM(P)    \
  ITEM(Q) ITEM(R) ITEM(S) ITEM(T) ITEM(U) ITEM(V) ITEM(W) ITEM(X) ITEM(Y) ITEM(Z) ITEM(F1) ITEM(F2)  \
  ITEM(F3) ITEM(F4) ITEM(F5) ITEM(F6) ITEM(F7) ITEM(F8) ITEM(F9) ITEM(F10) ITEM(F11) ITEM(F12)       \
  ITEM(LeftShift) ITEM(RightShift) ITEM(LeftControl) ITEM(RightControl) ITEM(LeftAlt)                \
  ITEM(RightAlt) ITEM(CapsLock) ITEM(Minus) ITEM(Equals) ITEM(Comma) ITEM(Period) ITEM(Slash)        \
  ITEM(Semicolon) ITEM(Quote) ITEM(LeftBracket) ITEM(RightBracket) ITEM(Backslash) ITEM(BackQuote)   \
  ITEM(Keypad0) ITEM(Keypad1) ITEM(Keypad2) ITEM(Keypad3) ITEM(Keypad4) ITEM(Keypad5) ITEM(Keypad6)  \
  ITEM(Keypad7) ITEM(Keypad8) ITEM(Keypad9) ITEM(KeypadEnter) ITEM(KeypadPlus) ITEM(KeypadMinus)     \
  ITEM(KeypadMultiply) ITEM(KeypadDivide) ITEM(KeypadPeriod)
// clang-format on

enum class KeyCode {
#define ENG_KEY_ENUM(name) name,
  ENG_KEY_CODES(ENG_KEY_ENUM)
#undef ENG_KEY_ENUM
      Count
};

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// Accepts the enum names ("RightArrow", "Alpha1", "LeftControl") and the short lower-case names
// of component engines ("right", "1", "left ctrl", "space", "[1]" for keypad 1, "enter" for
// Return, "back" for Escape), without regard to case.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
std::string_view KeyCodeName(KeyCode key);

// clang-format off
#define ENG_GAMEPAD_BUTTONS(ITEM)                                                     \
  ITEM(A) ITEM(B) ITEM(X) ITEM(Y) ITEM(Back) ITEM(Guide) ITEM(Start) ITEM(LeftStick)  \
  ITEM(RightStick) ITEM(LeftShoulder) ITEM(RightShoulder) ITEM(DPadUp) ITEM(DPadDown) \
  ITEM(DPadLeft) ITEM(DPadRight)
// clang-format on

enum class GamepadButton {
#define ENG_PAD_ENUM(name) name,
  ENG_GAMEPAD_BUTTONS(ENG_PAD_ENUM)
#undef ENG_PAD_ENUM
      Count
};
constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);

// Stick axes run -1..1 with x to the right and y up; triggers run 0..1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);  // case-insensitive
std::string_view GamepadButtonName(GamepadButton button);
std::optional<GamepadAxis> GamepadAxisFromName(std::string_view name);  // case-insensitive
std::string_view GamepadAxisName(GamepadAxis axis);

}  // namespace eng
