// What SdlInput makes of SDL events (no video needed: the events are built here).
#include "engine/app/backends/sdl/sdl_input.h"
#include "engine/input/input.h"
#include "support/runtime_test.h"

using namespace eng;
using InputTest = testsupport::RuntimeTest;

namespace {

// Feeds hand-built SDL events to SdlInput and reads the result back through Input. Feed alone is
// not enough: a frame has to run before the checks, since presses and releases are reported for
// one frame. Key builds a keyboard event with just the type, key symbol and repeat flag set, the
// rest staying zero. The tests cover keys, loss of focus, mouse, wheel, touch and gamepad.
SDL_Event Key(SDL_Keycode k, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  e.key.repeat = repeat;
  return e;
}

class SdlEventsTest : public InputTest {};

TEST_F(SdlEventsTest, KeysIncludingTheBackKey) {
  const std::pair<SDL_Keycode, KeyCode> rows[] = {
      {SDLK_RIGHT, KeyCode::RightArrow},   {SDLK_d, KeyCode::D},
      {SDLK_7, KeyCode::Alpha7},           {SDLK_F5, KeyCode::F5},
      {SDLK_KP_3, KeyCode::Keypad3},       {SDLK_KP_0, KeyCode::Keypad0},
      {SDLK_ESCAPE, KeyCode::Escape},      {SDLK_AC_BACK, KeyCode::Escape},
      {SDLK_RCTRL, KeyCode::RightControl},
  };
  // The release at the end of a row matters to the next one: SDLK_ESCAPE and SDLK_AC_BACK both map
  // to Escape, so a key still held would hide the second press.
  for (auto [sdl, key] : rows) {
    SCOPED_TRACE(KeyCodeName(key));
    SdlInput::Feed(Key(sdl, true));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(key));
    SdlInput::Feed(Key(sdl, true, /*repeat=*/true));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(key)) << "auto-repeat is no new press";
    EXPECT_TRUE(Input::GetKey(key));
    SdlInput::Feed(Key(sdl, false));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(key));
  }
  // Losing the focus lets go of everything held.
  SdlInput::Feed(Key(SDLK_SPACE, true));
  // The press gets its own frame, so Space is already held when the focus goes.
  Frames(1);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SdlInput::Feed(focus);
  Frames(1);
  // No SDL_KEYUP was fed for Space; the release comes from the focus event.
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(SdlEventsTest, PointerFingersAndGamepad) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 10;
  motion.motion.y = 20;
  SdlInput::Feed(motion);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1.5f;
  // A flipped wheel reports its movement with the opposite sign, so 1.5 is expected as -1.5.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  SdlInput::Feed(wheel);
  Frames(1);
  // Window points from the top-left become pixels from the bottom-left (no window: 1280 x 720).
  EXPECT_EQ(Input::mousePosition().x, 10.0f);
  // The last row is 719, so y 20 from the top is 720 - 1 - 20 = 699.
  EXPECT_EQ(Input::mousePosition().y, 699.0f);
  EXPECT_EQ(Input::mouseScrollDelta().y, -1.5f);

  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 77;
  // Finger positions are fractions of the window: 0.25 x 1280 = 320, and (1 - 0.75) x 720 = 180
  // after the flip.
  finger.tfinger.x = 0.25f;
  finger.tfinger.y = 0.75f;
  SdlInput::Feed(finger);
  SDL_Event synthesised = motion;  // SDL's mouse copy of the finger is not a second pointer
  synthesised.motion.which = SDL_TOUCH_MOUSEID;
  synthesised.motion.x = 500;
  SdlInput::Feed(synthesised);
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  // SDL's finger id 77 is not passed on; the first touch gets id 0.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).position.x, 320.0f);
  EXPECT_EQ(Input::GetTouch(0).position.y, 180.0f);
  EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the finger drives the pointer";
  EXPECT_EQ(Input::mousePosition().x, 320.0f);
  finger.type = SDL_FINGERUP;
  SdlInput::Feed(finger);
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
  axis.caxis.value = -32767;  // pushed up
  SdlInput::Feed(axis);
  axis.caxis.axis = SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  axis.caxis.value = 16384;
  SdlInput::Feed(axis);
  SDL_Event button{};
  button.type = SDL_CONTROLLERBUTTONDOWN;
  button.cbutton.button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
  SdlInput::Feed(button);
  Frames(1);
  EXPECT_FLOAT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), 1.0f) << "up is positive";
  // 16384 / 32767 is about 0.500015, hence a tolerance in place of equality.
  EXPECT_NEAR(Input::GetGamepadAxis(GamepadAxis::RightTrigger), 0.5f, 1e-4);
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::LeftShoulder));
}

}  // namespace
