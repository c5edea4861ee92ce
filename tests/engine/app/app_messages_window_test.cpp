// The player's window (under Xvfb) turns SDL window events from its queue into application
// messages: what a window manager sends on minimise, restore and focus changes.
#include <SDL.h>

#include "app_test_support.h"
#include "engine/app/options.h"
#include "engine/app/window_host.h"

using namespace eng;
using apptest::Trace;

namespace {

class WindowRecorder : public apptest::MessageRecorder {
  ENG_COMPONENT(WindowRecorder)
};
ENG_CLASS(WindowRecorder, eng::MonoBehaviour)
ENG_END()

class AppMessagesWindowTest : public apptest::AppTest {};

TEST_F(AppMessagesWindowTest, MinimiseRestoreAndFocusEventsReachTheScene) {
  AppOptions app;
  app.windowWidth = 320;
  app.windowHeight = 240;
  std::string why;
  ASSERT_TRUE(GetWindowFactory());
  std::unique_ptr<WindowHost> host = GetWindowFactory()(app, why);
  if (!host) GTEST_SKIP() << "no window here: " << why;
  GameObject::Create("g")->AddComponent<WindowRecorder>();
  // What the window's opening sends (the X server may report a focus change a little later),
  // then a known state: shown and focused.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(host->PumpEvents());
    SDL_Delay(10);
  }
  Uint32 id = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
  auto push = [id](Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = id;
    e.window.event = event;
    return SDL_PushEvent(&e);
  };
  ASSERT_EQ(push(SDL_WINDOWEVENT_RESTORED), 1) << SDL_GetError();
  ASSERT_EQ(push(SDL_WINDOWEVENT_FOCUS_GAINED), 1) << SDL_GetError();
  ASSERT_TRUE(host->PumpEvents());
  Trace().clear();

  for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN,
                      SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    ASSERT_EQ(push(event), 1) << SDL_GetError();
  }
  EXPECT_TRUE(host->PumpEvents());
  EXPECT_EQ(Trace(), (std::vector<std::string>{"g:WindowRecorder focus false", "g:WindowRecorder pause true",
                                               "g:WindowRecorder pause false", "g:WindowRecorder focus true"}));
}

}  // namespace
