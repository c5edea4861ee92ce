// Full-screen video as a splash card: it shows for the clip's length from <clip>.json (3 s by
// default or for a bad value), holds the game (no game phase runs, game time stands still), is
// skipped by a click, tap or key that the game never sees, and is skipped in headless runs.
#include "engine/platform/video.h"

#include <gtest/gtest.h>

#include "engine/core/class_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"
#include "engine/platform/cards.h"
#include "engine/render/texture.h"
#include "platform_test_support.h"

namespace videotest {

struct Counts {
  int updates = 0, fixedUpdates = 0, lateUpdates = 0, invokes = 0, coroutineSteps = 0, keyDowns = 0;
};
Counts g_counts;

class GameClock : public eng::MonoBehaviour {
  ENG_COMPONENT(GameClock)
 public:
  void Start() override {
    InvokeRepeating("Tick", 0.1f, 0.1f);
    StartCoroutine(Loop());
  }
  void Update() override {
    ++g_counts.updates;
    if (eng::Input::anyKeyDown()) ++g_counts.keyDowns;
  }
  void FixedUpdate() override { ++g_counts.fixedUpdates; }
  void LateUpdate() override { ++g_counts.lateUpdates; }
  void Tick() { ++g_counts.invokes; }
  eng::Coroutine Loop() {
    for (;;) {
      ++g_counts.coroutineSteps;
      co_await eng::NextFrame{};
    }
  }
};
ENG_CLASS(GameClock, eng::MonoBehaviour)
ENG_METHOD(Tick)
ENG_END()

}  // namespace videotest

namespace {
using namespace eng;
using videotest::g_counts;

class VideoTest : public platformtest::PlatformTest {
 protected:
  void SetUp() override {
    RuntimeOptions o;
    o.assetsDir = std::string(VELTRANO_FIXTURES) + "/platform/assets";
    o.screenWidth = kW;
    o.screenHeight = kH;
    Resources::Init(o.assetsDir);
    Runtime::Create(o);
    Input::SetScreenSize(kW, kH);
    platformtest::CapturedDraws().clear();
    Video::SetPlayWhenHeadlessForTests(true);
    g_counts = {};
  }
  void TearDown() override {
    Video::SetPlayWhenHeadlessForTests(false);
    PlatformTest::TearDown();
  }
  // Frames until the video ends; how many of them held the game (game time stood still).
  static int HeldFrames(int limit = 100000) {
    int held = 0;
    for (int i = 0; i < limit && Video::IsPlaying(); ++i) {
      const float unscaled = Time::unscaledTime();
      rt().Frame();
      held += Time::unscaledTime() == unscaled ? 1 : 0;
    }
    return held;
  }
};

TEST_F(VideoTest, TheCardShowsForTheClipsLength) {
  struct Row {
    const char* clip;
    double seconds;
    const char* warning;  // "" for none
  };
  const Row rows[] = {
      {"Intro.mp4", 1.5, ""},
      {"Missing.mp4", 3.0, ""},
      {"WordLength.mp4", 3.0, "length must be a number of seconds above 0 and at most 60"},
      {"HugeLength.mp4", 3.0, "length must be a number of seconds above 0 and at most 60"},
      {"NegativeLength.mp4", 3.0, "length must be a number of seconds above 0 and at most 60"},
      {"Broken.mp4", 3.0, "video/Broken.json"},
      {"BadImage.mp4", 3.0, "image must be a texture path"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.clip);
    LogCapture log;
    ASSERT_TRUE(Video::PlayFullScreen(r.clip));
    EXPECT_TRUE(Video::IsPlaying());
    // Held are the frames whose clock reads before the end; the one that reaches it runs the game.
    EXPECT_EQ(HeldFrames(), static_cast<int>(std::lround(r.seconds * 60)) - 1);
    EXPECT_FALSE(rt().holdGame);
    if (*r.warning)
      EXPECT_EQ(log.Count(LogLevel::Warning, r.warning), 1);
    else
      EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
  }
}

TEST_F(VideoTest, WhileItShowsNoGamePhaseRunsAndGameTimeStandsStill) {
  GameObject::Create("Game")->AddComponent<videotest::GameClock>();
  Frames(30);
  const videotest::Counts before = g_counts;
  ASSERT_GT(before.updates, 0);
  ASSERT_GT(before.fixedUpdates, 0);
  ASSERT_GT(before.invokes, 0);
  int posted = 0;
  MainThread::Post([&posted] { ++posted; });
  const float time = Time::time(), unscaled = Time::unscaledTime(), real = Time::realtimeSinceStartup();
  const int64_t frames = Time::frameCount();

  ASSERT_TRUE(Video::PlayFullScreen("Intro.mp4"));
  Frames(60);  // 1 s of the 1.5 s clip
  EXPECT_EQ(g_counts.updates, before.updates);
  EXPECT_EQ(g_counts.fixedUpdates, before.fixedUpdates);
  EXPECT_EQ(g_counts.lateUpdates, before.lateUpdates);
  EXPECT_EQ(g_counts.invokes, before.invokes);
  EXPECT_EQ(g_counts.coroutineSteps, before.coroutineSteps);
  EXPECT_EQ(posted, 0);  // the main-thread queue waits too
  EXPECT_EQ(Time::time(), time);
  EXPECT_EQ(Time::unscaledTime(), unscaled);
  EXPECT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), real + 1.0f, 1e-4);
  EXPECT_EQ(Time::frameCount(), frames + 60);  // frames are drawn and counted
  // The card is what the screen shows: the clip's image, fitted and centred.
  bool image = false;
  for (const Draw2DCommand& c : platformtest::CapturedDraws())
    if (c.texture && c.texture->width() == 32) {
      image = true;
      EXPECT_NEAR(c.rect.x + c.rect.width / 2, kW / 2.0f, 0.5f);
      EXPECT_NEAR(c.rect.width / c.rect.height, 2.0f, 1e-3f);
    }
  EXPECT_TRUE(image);

  Frames(29);  // the last frame before the end is still held
  EXPECT_TRUE(Video::IsPlaying());
  EXPECT_EQ(g_counts.updates, before.updates);
  EXPECT_EQ(Time::time(), time);
  // The frame whose clock reaches the end runs the game and shows no card.
  platformtest::CapturedDraws().clear();
  Frames(1);
  EXPECT_FALSE(Video::IsPlaying());
  EXPECT_EQ(g_counts.updates, before.updates + 1);
  EXPECT_EQ(posted, 1);
  EXPECT_NEAR(Time::time(), time + kFrame, 1e-5);  // game time goes on from where it stood
  for (const Draw2DCommand& c : platformtest::CapturedDraws())
    EXPECT_FALSE(c.texture && c.texture->width() == 32) << "the card was drawn after its end";
}

TEST_F(VideoTest, AClickATapOrAKeySkipsItUnseenByTheGame) {
  GameObject::Create("Game")->AddComponent<videotest::GameClock>();
  Frames(1);
  struct Row {
    const char* what;
    std::function<void(bool)> input;
  };
  const Row rows[] = {
      {"key", [](bool down) { Input::SimulateKey(KeyCode::Escape, down); }},
      {"click", [](bool down) { Input::SimulateMouseButton(0, down); }},
      {"tap",
       [](bool down) { Input::SimulateTouch(2, Vector2(100, 100), down ? TouchPhase::Began : TouchPhase::Ended); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    LogCapture log;
    ASSERT_TRUE(Video::PlayFullScreen("Missing.mp4"));
    Frames(10);
    const int updates = g_counts.updates;
    r.input(true);
    Frames(1);
    EXPECT_FALSE(Video::IsPlaying());
    EXPECT_EQ(log.Count(LogLevel::Info, "video: Missing.mp4 skipped"), 1);
    r.input(false);
    Frames(2);
    EXPECT_EQ(g_counts.updates, updates + 2);  // the game runs again
    EXPECT_EQ(g_counts.keyDowns, 0);
  }
}

TEST_F(VideoTest, HeadlessRunsSkipItAndOneShowsAtATime) {
  Video::SetPlayWhenHeadlessForTests(false);
  LogCapture log;
  EXPECT_FALSE(Video::PlayFullScreen("Intro.mp4"));
  EXPECT_EQ(log.Count(LogLevel::Info, "video: Intro.mp4 skipped (headless run)"), 1);
  EXPECT_FALSE(Cards::AnyShown());
  Frames(1);
  EXPECT_FALSE(rt().holdGame);

  Video::SetPlayWhenHeadlessForTests(true);
  EXPECT_FALSE(Video::PlayFullScreen(""));
  ASSERT_TRUE(Video::PlayFullScreen("Intro.mp4"));
  EXPECT_FALSE(Video::PlayFullScreen("Intro.mp4"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "a video is already showing"), 1);
}

}  // namespace
