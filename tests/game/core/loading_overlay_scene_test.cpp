// The loading overlay of the level scene: shown with its progress while a scene loads in the
// background, hidden once one has loaded, and alone across reloads.
#include <cstdlib>

#include "game/game_test_support.h"

namespace gametest {
namespace {

// Every test starts in a loaded level whose overlay has registered itself as loading::Instance.
// The overlay lives in the persistent scene, so the raw pointer taken here stays valid while the
// tests load the level again.
class LoadingOverlayTest : public LevelSceneTest {
 protected:
  void SetUp() override {
    LevelSceneTest::SetUp();
    LoadLevel();
    // A fatal failure here skips the test body, which would otherwise use a null overlay.
    ASSERT_TRUE(loading::Instance);
    overlay = loading::Instance.Get();
  }
  GameObject* Panel() const { return overlay->img.Get(); }
  std::string Progress() const { return overlay->progressTxt->text; }
  static int Overlays() { return static_cast<int>(FindObjectsOfType<loading>().size()); }
  // The running load is held in asyncObject, and an empty one means that no load is under way.
  static bool Loaded() { return !loading::asyncObject; }

  loading* overlay = nullptr;
};

TEST_F(LoadingOverlayTest, ShowsProgressWhileLoadingAndHidesOnceLoaded) {
  EXPECT_FALSE(Panel()->activeSelf());
  EXPECT_EQ(overlay->gameObject()->ownScene(), &Runtime::Get().persistentScene());

  // Loading the same scene again brings a second overlay with it, which the end of this test
  // relies on.
  loading::LoadTheLevel("Game_Main");
  ASSERT_TRUE(loading::asyncObject);
  Frames();
  ASSERT_TRUE(Panel()->activeSelf());
  Vector3 bike = overlay->bikeImg->transform()->position();
  // One frame of loading has moved the bike picture 2 units to the right of its starting place.
  EXPECT_EQ(bike, loading::ImgOrgPos + Vector3(2, 0, 0));

  std::vector<std::string> seen;
  ASSERT_TRUE(FramesUntil([&] {
    // Texts are collected only while the load runs, because the finished load replaces them with
    // the plain "90%", which lacks the prefix checked below.
    if (!Loaded()) seen.push_back(Progress());
    return Loaded();
  }));
  for (const std::string& text : seen) {
    ASSERT_EQ(text.rfind("Loading..  ", 0), 0u) << text;
    // The prefix is 11 characters long with its two spaces, so the number starts at index 11, and
    // atoi stops at the space before the percent sign.
    EXPECT_LE(std::atoi(text.c_str() + 11), 95) << text;
    EXPECT_EQ(text.substr(text.size() - 2), " %");
  }
  EXPECT_EQ(Progress(), "90%");
  EXPECT_FALSE(Panel()->activeSelf());

  // The reloaded scene's own overlay removed itself: the first one lives on.
  Frames();
  EXPECT_EQ(loading::Instance.Get(), overlay);
  EXPECT_EQ(Overlays(), 1);
}

TEST_F(LoadingOverlayTest, TheShownNumberStopsAtNinetyFive) {
  const std::pair<float, const char*> rows[] = {
      {0, "Loading..  0 %"},      {0.456f, "Loading..  45 %"}, {0.9499f, "Loading..  94 %"},
      {0.96f, "Loading..  95 %"}, {1, "Loading..  95 %"},
  };
  // The percentage is cut, not rounded, and then capped: 0.9499 gives 94, while 0.96 and 1 both
  // give 95.
  for (auto [progress, text] : rows) EXPECT_EQ(loading::ProgressText(progress), text) << progress;

  // A load that already reports full progress still shows 95.
  auto op = std::make_shared<AsyncOperation>();
  op->progress_ = 1;
  // A hand-made operation stands in for a real load, so the progress stays at 1 while the overlay
  // draws a frame.
  loading::asyncObject = op;
  Frames();
  EXPECT_EQ(Progress(), "Loading..  95 %");
  EXPECT_TRUE(Panel()->activeSelf());
}

TEST_F(LoadingOverlayTest, MultiplayerLevelKeepsTheOverlayUntilAskedToHide) {
  MenuSession::IsMultiPlayer = true;
  loading::LoadTheLevel("Game_Main");
  ASSERT_TRUE(FramesUntil(Loaded));
  EXPECT_TRUE(Panel()->activeSelf());
  EXPECT_EQ(Progress(), "90%");
  // In multiplayer the end of the load does not hide the panel, so this call is what takes it
  // down.
  loading::Instance->HandleActive(false);
  EXPECT_FALSE(Panel()->activeSelf());
}

TEST_F(LoadingOverlayTest, AnySceneLoadHidesTheOverlay) {
  overlay->HandleActive(true);
  EXPECT_TRUE(Panel()->activeSelf());
  EXPECT_EQ(Progress(), "90%");
  // The overlay is not told about this load, so hiding must follow from the scene having loaded,
  // not from its own LoadTheLevel.
  ASSERT_TRUE(SceneManager::LoadScene("Game_Main"));  // not through the overlay
  Frames(2);
  EXPECT_FALSE(Panel()->activeSelf());
  EXPECT_EQ(Overlays(), 1);
}

TEST_F(LoadingOverlayTest, AnUnknownSceneIsDroppedAndTheOverlayStaysHidden) {
  LogCapture log;
  loading::LoadTheLevel("NoSuchScene");
  EXPECT_TRUE(log.Contains("--- loading lvlNoSuchScene"));
  EXPECT_EQ(log.Count(LogLevel::Error, "NoSuchScene"), 1);
  Frames(3);
  // A refused load must leave asyncObject empty, or the overlay would take it for one still
  // running.
  EXPECT_TRUE(Loaded());
  EXPECT_FALSE(Panel()->activeSelf());
}

}  // namespace
}  // namespace gametest
