// The classic level scene "LEVEL1" as the program loads it: the intro hands over to the main
// camera, the touch buttons are scaled to the screen, P pauses through the immediate-mode button
// and Return continues, a crash shows the classic fail page and takes the pause button away.
#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/gui_element.h"
#include "game/classic/ride/Introcam.h"
#include "game/classic/ride/Leveltarget.h"
#include "game/classic/ride/Motorcycle_Controller.h"
#include "game/core/ClassicLevelSession.h"
#include "game/core/ClassicMenuSession.h"
#include "game/core/MenuSession.h"
#include "game/pages/Levelfail.h"
#include "game/ride/LevelsManager.h"
#include "support/runtime_test.h"

using namespace eng;

namespace {

// Runs LEVEL1 with simulated keys at 50 frames a second and reads the outcome from the scripts'
// statics, the time scale and the x positions of named screen objects. Load chooses the level
// before the scene is loaded, because the scene starts from those statics. Preferences live in
// memory, opened before the runtime starts and closed after it has shut down. The statics, time
// scale and volume outlast the scene, so TearDown restores them for the next test.
class ClassicLevelScene : public testsupport::RuntimeTest {
 protected:
  double FrameDelta() const override { return 0.02; }
  void BeforeRuntime() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    UseProjectAssets();
  }
  void TearDown() override {
    // The runtime goes down first, so the values reset below are not changed again by objects of
    // the scene, and the preferences stay open until last.
    testsupport::RuntimeTest::TearDown();
    Time::SetTimeScale(1);
    AudioListener::SetVolume(1);
    ClassicLevelSession::savepos = {};
    ClassicLevelSession::isreset = ClassicLevelSession::isskiped = false;
    ClassicMenuSession::Levelnumber = 1;
    LevelsManager::levelToLoad = 1;
    Prefs::Close();
  }
  void Load(int level) {
    ClassicMenuSession::Levelnumber = level;
    // Levelnumber counts from 1 and levelToLoad from 0: Load(1) sets them to 1 and 0.
    LevelsManager::levelToLoad = level - 1;
    MenuSession::selectedWorld = 1;
    ASSERT_TRUE(SceneManager::LoadSceneNow("LEVEL1"));
    Frames(1);
  }
  // A press lasts one frame and the release takes another, so each call moves the scene on by two
  // frames.
  static void Key(KeyCode k) {
    Input::SimulateKey(k, true);
    Frames(1);
    Input::SimulateKey(k, false);
    Frames(1);
  }
  static float X(const char* name) { return GameObject::Find(name)->transform()->position().x; }
  // Adding 0.5 rounds to the nearest frame, so a quotient just under a whole number loses none:
  // 1.2 s gives 60 frames.
  static void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
};

TEST_F(ClassicLevelScene, TheIntroHandsOverAndTheButtonsAreScaled) {
  Load(1);
  Camera* main = GameObject::Find("Main Camera")->GetComponent<Camera>();
  ASSERT_NE(GameObject::FindWithTag("Cam2"), nullptr);
  Seconds(0.5f);
  EXPECT_FALSE(main->enabled()) << "the fly-over camera shows the level first";
  // The limit is 410 frames, or 8.2 s, counted after the half second above.
  ASSERT_TRUE(FramesUntil([] { return Introcam::nowstart; }, 8 * 50 + 10));
  EXPECT_TRUE(main->enabled());
  EXPECT_FALSE(GameObject::FindWithTag("Cam2")->GetComponent<Camera>()->enabled());
  auto* accel = GameObject::Find("Accel")->GetComponent<GuiTexture>();
  EXPECT_TRUE(accel->enabled());
  const float w = static_cast<float>(Screen::width());
  EXPECT_NEAR(accel->GetScreenRect().width, 140 * w / 1280, 0.5f) << "scaled by screen width / 1280";
}

// The intro hides the touch buttons by disabling them, so a throttle key held from the level's
// load presses nothing until the intro hands over; from then on the same held key drives the bike.
TEST_F(ClassicLevelScene, AThrottleKeyHeldThroughTheIntroDrivesOnlyAfterTheHandOver) {
  // The key goes down before the scene loads, so there is no fresh press after the intro; the
  // drive must come from the key still being held.
  Input::SimulateKey(KeyCode::RightArrow, true);  // held from the level's first frame on
  ASSERT_TRUE(SceneManager::LoadSceneNow("LEVEL1"));
  Rigidbody* body = GameObject::Find("ClassicBike")->GetComponent<Motorcycle_Controller>()->body.Get();
  ASSERT_NE(body, nullptr);
  const float startX = body->position().x;
  int introFrames = 0, touchedFrames = 0;
  while (!Introcam::nowstart && introFrames < 12 * 50) {
    Frames(1);
    ++introFrames;
    // A held key reaches the bike as a touch on its button, so a touch counted here would mean
    // that the hidden button still reacts.
    touchedFrames += Input::touchCount() > 0 ? 1 : 0;
  }
  ASSERT_TRUE(Introcam::nowstart) << "the intro hands over by itself";
  EXPECT_GT(introFrames, 50) << "the intro flew for a while";
  EXPECT_EQ(touchedFrames, 0) << "the hidden throttle button was pressed in the intro";
  EXPECT_NEAR(body->position().x, startX, 0.01f) << "the bike stood through the intro";
  Seconds(3);
  EXPECT_GT(body->position().x, startX + 5) << "after the hand-over the held key drives";
  Input::SimulateKey(KeyCode::RightArrow, false);
}

TEST_F(ClassicLevelScene, PPausesAndReturnContinues) {
  Load(1);
  Seconds(1);
  Key(KeyCode::P);
  EXPECT_TRUE(Leveltarget::ispaused);
  // Positions from 0 to 1 lie on the screen, so x 10 takes the buttons out of view and 0 brings
  // them back.
  EXPECT_FLOAT_EQ(X("Controls"), 10);
  // The page needs time to slide in. Frames keep running after the time scale drops to 0, so the
  // wait still ends.
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_NEAR(X("Pausecontinue"), 0.28f, 1e-3) << "the page is on the screen";
  Key(KeyCode::Return);
  EXPECT_FALSE(Leveltarget::ispaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(X("Controls"), 0);
  Seconds(0.5f);
  EXPECT_GT(X("Pausecontinue"), 1) << "the page slid out";
}

TEST_F(ClassicLevelScene, ACrashShowsTheFailPageWithoutAPauseButton) {
  Load(1);
  Seconds(1);
  // crash is the request and crashed the lasting state: the set-up raises the second and clears
  // the first within one frame.
  Motorcycle_Controller::crash = true;
  Frames(1);
  EXPECT_TRUE(Motorcycle_Controller::crashed);
  EXPECT_FALSE(Motorcycle_Controller::crash) << "the crash set-up took it";
  EXPECT_TRUE(GameObject::Find("Levelfail")->GetComponent<Levelfail>()->enabled());
  Key(KeyCode::P);
  // This has to be read before the half second below, after which ispaused is true for another
  // reason.
  EXPECT_FALSE(Leveltarget::ispaused) << "no pause over the fail page";
  Seconds(0.5f);
  EXPECT_TRUE(Leveltarget::ispaused) << "the fail wait counts as paused";
  EXPECT_FLOAT_EQ(X("Controls"), 10);
  // Unlike a pause by key, the fail wait sets ispaused without stopping time.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace
