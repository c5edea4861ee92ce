// Keep-screen-on on the desktop (under Xvfb): the window keeps the screen saver off while
// Application::keepScreenOn is set and lets it run otherwise, following changes at the next
// event pump.
#include <SDL.h>

#include "app_test_support.h"
#include "engine/app/options.h"
#include "engine/app/window_host.h"
#include "engine/core/application.h"

using namespace eng;

namespace {

class ScreenSaverWindowTest : public apptest::AppTest {
 protected:
  void TearDown() override {
    Application::keepScreenOn = false;
    apptest::AppTest::TearDown();
  }
};

TEST_F(ScreenSaverWindowTest, KeepScreenOnTurnsTheScreenSaverOffAndBackOn) {
  Application::keepScreenOn = false;
  AppOptions app;
  app.windowWidth = 320;
  app.windowHeight = 240;
  std::string why;
  ASSERT_TRUE(GetWindowFactory());
  std::unique_ptr<WindowHost> host = GetWindowFactory()(app, why);
  if (!host) GTEST_SKIP() << "no window here: " << why;
  // SDL itself turns the screen saver off when its video starts; the window puts it back.
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  for (bool keepOn : {true, false, true}) {
    SCOPED_TRACE(keepOn);
    Application::keepScreenOn = keepOn;
    ASSERT_TRUE(host->PumpEvents());
    EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, !keepOn);
  }
}

}  // namespace
