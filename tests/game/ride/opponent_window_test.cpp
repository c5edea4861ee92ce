// The multiplayer opponent drawn through OpenGL (under Xvfb): in the first multiplayer level it
// stands beside the player's bike, 1.5 m further back, and shows on screen. The frame is written
// to the test's temporary folder as opponent_window_test.png.
#include <cstdlib>

#include "engine/core/project.h"
#include "engine/core/scene_manager.h"
#include "engine/io/prefs.h"
#include "engine/render/render_test_support.h"
#include "engine/render/screen_capture.h"
#include "game/core/MenuSession.h"
#include "game/ride/BikeUpgrade.h"
#include "game/ride/LevelsManager.h"

namespace {

using namespace eng;

class OpponentWindowTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    eng::RuntimeOptions o = render_test::Options(1280, 720);
    o.options["screenshot"] = ::testing::TempDir() + "opponent_window_test_first.png";  // draws through GL
    Start(o);
    if (!Module().hasPixels()) GTEST_SKIP() << "no display with OpenGL 3.3 here";
    Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets");
    ASSERT_TRUE(SceneManager::LoadBuildList());
  }
  void TearDown() override {
    render_test::RenderTest::TearDown();
    Prefs::Close();
    MenuSession::IsMultiPlayer = false;
    MenuSession::selectedWorld = 3;
    LevelsManager::levelToLoad = 1;
    BikeUpgrade::IsGamePaused = false;
  }
  // The frame's pixels after the multiplayer level has run a second, with or without the opponent.
  std::vector<uint8_t> Frame(bool opponent) {
    MenuSession::IsMultiPlayer = true;
    MenuSession::selectedWorld = 3;
    LevelsManager::levelToLoad = 0;
    EXPECT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
    if (!opponent) BikeUpgrade::Instance->OpponentBike->SetActive(false);
    Runtime::Get().RunFrames(60);
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(Module().ReadLastFrame(0, 0, 1280, 720, rgba));
    return rgba;
  }
};

TEST_F(OpponentWindowTest, TheOpponentShowsBesideThePlayersBike) {
  std::vector<uint8_t> without = Frame(false);
  std::vector<uint8_t> with = Frame(true);
  ScreenCapture::Capture(::testing::TempDir() + "opponent_window_test.png");
  Runtime::Get().RunFrames(1);
  ASSERT_EQ(with.size(), without.size());
  int changed = 0;
  for (size_t i = 0; i + 3 < with.size(); i += 4)
    if (std::abs(with[i] - without[i]) + std::abs(with[i + 1] - without[i + 1]) +
            std::abs(with[i + 2] - without[i + 2]) >
        30)
      ++changed;
  // The opponent and its rider cover some thousands of pixels of a 1280 x 720 frame.
  EXPECT_GT(changed, 2000);
}

}  // namespace
