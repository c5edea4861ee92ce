// Real SDL events through the SDL queue of a window (under Xvfb), handed to SdlInput as the
// window host does.
#include <SDL.h>

#include "engine/app/backends/sdl/sdl_input.h"
#include "engine/input/input.h"
#include "support/runtime_test.h"

using namespace eng;
using InputTest = testsupport::RuntimeTest;

namespace {

// Sends events through SDL's own queue and a hidden window, then checks what Input reports. Push
// puts an event on the queue, Pump drains the queue into SdlInput, and a frame must follow before
// the state is read. Where SDL has no video or no window can be made, the test is skipped.
class SdlInputWindowTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    window_ = SDL_CreateWindow("input test", 0, 0, 320, 240, SDL_WINDOW_HIDDEN);
    if (!window_) GTEST_SKIP() << "no window: " << SDL_GetError();
    Input::SetScreenSize(640, 480);  // a drawable twice the window's size
    // Events queued by creating the window are drained here, ahead of the ones the test pushes.
    Pump();
  }
  void TearDown() override {
    // TearDown also runs after a skip in SetUp, so the window and the video subsystem are each
    // checked first. The window goes before the subsystem that owns it.
    if (window_) SDL_DestroyWindow(window_);
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    InputTest::TearDown();
  }
  // SDL_PushEvent returns 1 when the event was queued, 0 when it was filtered out and a negative
  // number on error.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) SdlInput::Feed(e);
  }
  SDL_Window* window_ = nullptr;
};

TEST_F(SdlInputWindowTest, KeyAndMouseEventsFromTheQueue) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = SDL_GetWindowID(window_);
  key.key.keysym.sym = SDLK_RIGHT;
  key.key.keysym.scancode = SDL_SCANCODE_RIGHT;
  Push(key);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.windowID = SDL_GetWindowID(window_);
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 100;
  click.button.y = 39;
  Push(click);
  Pump();
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // 320 x 240 window points onto 640 x 480 pixels, flipped to the bottom-left.
  EXPECT_EQ(Input::mousePosition().x, 200.0f);
  // The flip comes to (240 - 1 - 39) = 200 window points, which is 400 pixels at the doubled
  // scale.
  EXPECT_EQ(Input::mousePosition().y, 400.0f);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

  key.type = SDL_KEYUP;
  Push(key);
  click.type = SDL_MOUSEBUTTONUP;
  Push(click);
  Pump();
  Frames(1);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::RightArrow));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

}  // namespace
