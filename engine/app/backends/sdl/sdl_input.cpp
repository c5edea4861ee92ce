#include "engine/app/backends/sdl/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/input/input_module.h"

namespace eng {
namespace {
using input_detail::InputEvent;
using input_detail::InputModule;
using Kind = InputEvent::Kind;

// Open game controllers by joystick instance id. SDL's devices are process-wide, so is this.
std::map<SDL_JoystickID, SDL_GameController*>& Controllers() {
  static std::map<SDL_JoystickID, SDL_GameController*> pads;
  return pads;
}

KeyCode KeyFromSdl(const SDL_Keysym& ks) {
  SDL_Keycode k = ks.sym;
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // the Android-style back key is Escape
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_CAPSLOCK:
      return KeyCode::CapsLock;
    case SDLK_MINUS:
      return KeyCode::Minus;
    case SDLK_EQUALS:
      return KeyCode::Equals;
    case SDLK_COMMA:
      return KeyCode::Comma;
    case SDLK_PERIOD:
      return KeyCode::Period;
    case SDLK_SLASH:
      return KeyCode::Slash;
    case SDLK_SEMICOLON:
      return KeyCode::Semicolon;
    case SDLK_QUOTE:
      return KeyCode::Quote;
    case SDLK_LEFTBRACKET:
      return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET:
      return KeyCode::RightBracket;
    case SDLK_BACKSLASH:
      return KeyCode::Backslash;
    case SDLK_BACKQUOTE:
      return KeyCode::BackQuote;
    case SDLK_KP_0:
      return KeyCode::Keypad0;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_KP_PLUS:
      return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS:
      return KeyCode::KeypadMinus;
    case SDLK_KP_MULTIPLY:
      return KeyCode::KeypadMultiply;
    case SDLK_KP_DIVIDE:
      return KeyCode::KeypadDivide;
    case SDLK_KP_PERIOD:
      return KeyCode::KeypadPeriod;
    default:
      return KeyCode::None;
  }
}

int PadButtonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return static_cast<int>(GamepadButton::A);
    case SDL_CONTROLLER_BUTTON_B:
      return static_cast<int>(GamepadButton::B);
    case SDL_CONTROLLER_BUTTON_X:
      return static_cast<int>(GamepadButton::X);
    case SDL_CONTROLLER_BUTTON_Y:
      return static_cast<int>(GamepadButton::Y);
    case SDL_CONTROLLER_BUTTON_BACK:
      return static_cast<int>(GamepadButton::Back);
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return static_cast<int>(GamepadButton::Guide);
    case SDL_CONTROLLER_BUTTON_START:
      return static_cast<int>(GamepadButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return static_cast<int>(GamepadButton::LeftStick);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return static_cast<int>(GamepadButton::RightStick);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return static_cast<int>(GamepadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return static_cast<int>(GamepadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return static_cast<int>(GamepadButton::DPadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return static_cast<int>(GamepadButton::DPadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return static_cast<int>(GamepadButton::DPadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return static_cast<int>(GamepadButton::DPadRight);
    default:
      return -1;
  }
}

// Stick y is flipped so that up is positive, as on the screen; triggers run 0..1.
bool PadAxisFromSdl(Uint8 axis, Sint16 raw, int& code, float& value) {
  float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      code = static_cast<int>(GamepadAxis::LeftX);
      value = v;
      return true;
    case SDL_CONTROLLER_AXIS_LEFTY:
      code = static_cast<int>(GamepadAxis::LeftY);
      value = -v;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      code = static_cast<int>(GamepadAxis::RightX);
      value = v;
      return true;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      code = static_cast<int>(GamepadAxis::RightY);
      value = -v;
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      code = static_cast<int>(GamepadAxis::LeftTrigger);
      value = std::max(0.0f, v);
      return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      code = static_cast<int>(GamepadAxis::RightTrigger);
      value = std::max(0.0f, v);
      return true;
    default:
      return false;
  }
}

// Window coordinates (points from the top-left) to screen pixels from the bottom-left.
Vector2 ToScreen(InputModule& m, Uint32 windowId, int x, int y) {
  int w = m.screenWidth(), h = m.screenHeight();
  int ww = w, wh = h;
  if (SDL_Window* win = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(win, &ww, &wh);
  if (ww <= 0 || wh <= 0) ww = w, wh = h;
  float sx = static_cast<float>(w) / ww, sy = static_cast<float>(h) / wh;
  return Vector2(x * sx, (wh - 1 - y) * sy);
}

void Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    Log::Warning(std::string("cannot open game controller: ") + SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (Controllers().count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  Controllers()[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
}

void Close(SDL_JoystickID id, InputModule& m) {
  auto it = Controllers().find(id);
  if (it == Controllers().end()) return;
  SDL_GameControllerClose(it->second);
  Controllers().erase(it);
  // Whatever the pad held is let go (pads act as one, so this releases the others' too).
  for (int b = 0; b < kGamepadButtonCount; ++b) {
    InputEvent e;
    e.kind = Kind::PadButton;
    e.code = b;
    m.QueueDevice(e);
  }
  for (int a = 0; a < kGamepadAxisCount; ++a) {
    InputEvent e;
    e.kind = Kind::PadAxis;
    e.code = a;
    m.QueueDevice(e);
  }
}
}  // namespace

void SdlInput::Feed(const SDL_Event& ev) {
  InputModule* m = InputModule::Current();
  if (!m) return;
  InputEvent e;
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (ev.key.repeat) return;
      KeyCode k = KeyFromSdl(ev.key.keysym);
      if (k == KeyCode::None) return;
      e.kind = Kind::Key;
      e.code = static_cast<int>(k);
      e.down = ev.type == SDL_KEYDOWN;
      m->QueueDevice(e);
      return;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) return;  // fingers are handled as fingers
      e.kind = Kind::MouseMove;
      e.position = ToScreen(*m, ev.motion.windowID, ev.motion.x, ev.motion.y);
      m->QueueDevice(e);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) return;
      int b = ev.button.button == SDL_BUTTON_LEFT     ? 0
              : ev.button.button == SDL_BUTTON_RIGHT  ? 1
              : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                      : -1;
      if (b < 0) return;
      e.kind = Kind::MouseMove;
      e.position = ToScreen(*m, ev.button.windowID, ev.button.x, ev.button.y);
      m->QueueDevice(e);
      e.kind = Kind::MouseButton;
      e.code = b;
      e.down = ev.type == SDL_MOUSEBUTTONDOWN;
      m->QueueDevice(e);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
      float sign = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      e.kind = Kind::Scroll;
      e.position = Vector2(ev.wheel.preciseX * sign, ev.wheel.preciseY * sign);
      m->QueueDevice(e);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // the mouse is handled as the mouse
      e.kind = Kind::DeviceFinger;
      e.deviceFinger = static_cast<int64_t>(ev.tfinger.fingerId) * 31 + static_cast<int64_t>(ev.tfinger.touchId);
      e.position = Vector2(ev.tfinger.x * m->screenWidth(), (1.0f - ev.tfinger.y) * m->screenHeight());
      e.phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                          : TouchPhase::Moved;
      m->QueueDevice(e);
      return;
    case SDL_CONTROLLERDEVICEADDED:
      Open(ev.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      Close(ev.cdevice.which, *m);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int b = PadButtonFromSdl(ev.cbutton.button);
      if (b < 0) return;
      e.kind = Kind::PadButton;
      e.code = b;
      e.down = ev.type == SDL_CONTROLLERBUTTONDOWN;
      m->QueueDevice(e);
      return;
    }
    case SDL_CONTROLLERAXISMOTION:
      e.kind = Kind::PadAxis;
      if (!PadAxisFromSdl(ev.caxis.axis, ev.caxis.value, e.code, e.value)) return;
      m->QueueDevice(e);
      return;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys released while another window has the focus never reach us.
        e.kind = Kind::ReleaseAll;
        m->QueueDevice(e);
      } else if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (SDL_Window* win = SDL_GetWindowFromID(ev.window.windowID)) {
          int w = 0, h = 0;
          SDL_GL_GetDrawableSize(win, &w, &h);
          if (w > 0 && h > 0) m->SetScreenSize(w, h);
        }
      }
      return;
    default:
      return;
  }
}

}  // namespace eng
