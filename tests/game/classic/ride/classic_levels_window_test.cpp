// Classic levels drawn through OpenGL (under Xvfb) while a pilot rides them at 1/60 s frames: the
// bridge of level 4 falling behind the bike, the flip effect over the kicker of level 2, the dynamite of level 6 going
// off under a bike held slow (its forks blown off), and the fireworks at the finish of level 1. Each moment is written
// (after the intro's fly-over) to the test's temporary folder (classic_level_<moment>.png). Level 1
// with its intro skipped shows the throttle's help arrow, the pause page and the boost hint.
#include <string>

#include "classic_level_statics.h"
#include "engine/core/game_object.h"
#include "engine/core/project.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_test_support.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/gui_element.h"
#include "game/classic/ride/Finishblast.h"
#include "game/classic/ride/Introcam.h"
#include "game/classic/ride/Leveltarget.h"
#include "game/classic/ride/Motorcycle_Controller.h"
#include "game/classic/ride/tireCamSwitch.h"
#include "game/core/ClassicLevelSession.h"
#include "game/core/ClassicMenuSession.h"
#include "game/core/MenuSession.h"
#include "game/props/Bridge.h"
#include "game/props/pendulumTrigger.h"
#include "game/ride/GameController.h"
#include "game/ride/LevelsManager.h"

namespace {

using namespace eng;

constexpr int kW = 1280, kH = 720;

class ClassicLevelWindowTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    RuntimeOptions o = render_test::Options(kW, kH);
    o.options["screenshot"] = ::testing::TempDir() + "classic_level_window_test_first.png";  // draws through GL
    // The project's layer matrix before the physics starts: it is read when the physics is made.
    Project::Load(o.assetsDir);
    Start(o);
    if (!Module().hasPixels()) GTEST_SKIP() << "no display with OpenGL 3.3 here";
    UseProjectAssets();
  }
  void TearDown() override {
    classictest::ReleaseClassicControls();
    render_test::RenderTest::TearDown();
    classictest::ResetClassicLevelStatics();
  }
  void Load(int level) {
    ClassicMenuSession::Levelnumber = level;
    LevelsManager::levelToLoad = level - 1;
    MenuSession::selectedWorld = 1;
    Introcam::nowstart = false;
    ASSERT_TRUE(SceneManager::LoadSceneNow("LEVEL1"));
    GameObject* bike = GameObject::Find("ClassicBike");
    ASSERT_NE(bike, nullptr);
    mc_ = bike->GetComponent<Motorcycle_Controller>();
    ASSERT_NE(mc_, nullptr);
    // The ride camera takes over once the fly-over is done.
    for (int f = 0; f < 15 * 60 && !Introcam::nowstart; ++f) Runtime::Get().RunFrames(1);
    ASSERT_TRUE(Introcam::nowstart);
    Runtime::Get().RunFrames(30);
  }
  // The pilot of the level rides: throttle (let go above `maxSpeed` when that is set) and a lean by
  // the bike's pitch. Rides until `until` holds (true) or the level is left or 90 s are over.
  template <class Until>
  bool RideUntil(Until until, float maxSpeed = 0) {
    bool held[3] = {false, false, false};
    const char* names[] = {"Accel", "Right", "Left"};
    for (int f = 0; f < 90 * 60; ++f) {
      bool want[3] = {true, false, false};
      if (mc_->body) {
        float z = mc_->body->transform()->eulerAngles().z;
        if (z > 180) z -= 360;
        const float ahead = z + 0.25f * mc_->body->angularVelocity().z * 57.3f;
        want[1] = ahead > 18;
        want[2] = ahead < -18;
        if (maxSpeed > 0) want[0] = mc_->body->velocity().x < maxSpeed;
      }
      for (int c = 0; c < 3; ++c)
        if (want[c] != held[c]) Input::SimulateControl(names[c], held[c] = want[c]);
      Runtime::Get().RunFrames(1);
      if (SceneManager::GetActiveScene().name != "LEVEL1") return false;
      if (until()) return true;
    }
    return false;
  }
  void Shoot(const std::string& moment) {
    ScreenCapture::Capture(::testing::TempDir() + "classic_level_" + moment + ".png");
    Runtime::Get().RunFrames(1);
  }
  Motorcycle_Controller* mc_ = nullptr;
};

// A click on the skip texture ends the fly-over, after which level 1's help arrows point at the
// controls: first the throttle's. P opens the pause page over the level and Return closes it; riding
// on, the boost hint rises as the bike passes the booster.
TEST_F(ClassicLevelWindowTest, LevelOneShowsItsHelpArrowThePausePageAndTheBoostHint) {
  ClassicMenuSession::Levelnumber = 1;
  LevelsManager::levelToLoad = 0;
  MenuSession::selectedWorld = 1;
  ASSERT_TRUE(SceneManager::LoadSceneNow("LEVEL1"));
  mc_ = GameObject::Find("ClassicBike")->GetComponent<Motorcycle_Controller>();
  auto texture = [](const char* name) {
    GameObject* g = GameObject::Find(name);
    return g ? g->GetComponent<GuiTexture>() : nullptr;
  };
  auto y = [](const char* name) { return GameObject::Find(name)->transform()->position().y; };
  Runtime::Get().RunFrames(30);
  GuiTexture* skip = texture("Skip");
  ASSERT_NE(skip, nullptr);
  ASSERT_TRUE(skip->enabled());
  ASSERT_FALSE(Introcam::nowstart);
  Input::SimulateMousePosition(skip->GetScreenRect().center());
  Input::SimulateMouseButton(0, true);
  Runtime::Get().RunFrames(1);
  Input::SimulateMouseButton(0, false);
  for (int f = 0; f < 60 && !Introcam::nowstart; ++f) Runtime::Get().RunFrames(1);
  ASSERT_TRUE(Introcam::nowstart) << "the click skipped the fly-over";
  EXPECT_FALSE(skip->enabled());
  for (int f = 0; f < 4 * 60 && y("Accelhelp") < 0.25f - 1e-3f; ++f) Runtime::Get().RunFrames(1);
  EXPECT_NEAR(y("Accelhelp"), 0.25f, 1e-3f) << "the throttle's arrow is up";
  GuiTexture* accel = texture("Accel");
  ASSERT_NE(accel, nullptr);
  EXPECT_TRUE(accel->enabled());
  EXPECT_NEAR(texture("Accelhelp")->GetScreenRect().center().x, accel->GetScreenRect().center().x, 20)
      << "over the throttle";
  EXPECT_LT(y("Brakehelp"), 0) << "one arrow at a time";
  Shoot("help_arrows");

  Input::SimulateKey(KeyCode::P, true);
  Runtime::Get().RunFrames(1);
  Input::SimulateKey(KeyCode::P, false);
  Runtime::Get().RunFrames(75);
  EXPECT_TRUE(Leveltarget::ispaused);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0) << "the page stopped the ride";
  EXPECT_NEAR(GameObject::Find("Pausecontinue")->transform()->position().x, 0.28f, 1e-3f) << "the page is on";
  EXPECT_FLOAT_EQ(GameObject::Find("Controls")->transform()->position().x, 10) << "the controls are off the screen";
  Shoot("pause_page");
  Input::SimulateKey(KeyCode::Return, true);
  Runtime::Get().RunFrames(1);
  Input::SimulateKey(KeyCode::Return, false);
  Runtime::Get().RunFrames(30);
  EXPECT_FALSE(Leveltarget::ispaused) << "Return continues";
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);

  // Held to 12 m/s, so that the hint is up before the bike reaches the finish.
  ASSERT_TRUE(RideUntil([&] { return y("Boosthelp") > 0.25f - 1e-3f; }, 12)) << "the boost hint rose";
  EXPECT_FALSE(Motorcycle_Controller::crashed);
  EXPECT_FALSE(Finishblast::isfinished) << "the ride is still on";
  EXPECT_FLOAT_EQ(GameObject::Find("Controls")->transform()->position().x, 0) << "the controls are on the screen";
  Shoot("boost_hint");
}

TEST_F(ClassicLevelWindowTest, TheBridgeFallsBehindTheBike) {
  Load(4);
  if (HasFatalFailure()) return;
  Bridge* bridge = FindObjectOfType<Bridge>();
  ASSERT_NE(bridge, nullptr);
  const float y = bridge->transform()->position().y;
  ASSERT_TRUE(RideUntil([&] { return bridge->transform()->position().y < y - 0.8f; }));
  Shoot("bridge_falling");
}

TEST_F(ClassicLevelWindowTest, TheDynamiteBlowsTheForksOff) {
  Load(6);
  if (HasFatalFailure()) return;
  GameObject* fork = GameObject::Find("front fork");
  ASSERT_NE(fork, nullptr);
  ASSERT_TRUE(RideUntil([] { return tireCamSwitch::bombblasted; }, 7));
  EXPECT_FALSE(fork->activeSelf());
  Runtime::Get().RunFrames(12);  // the blast spreads
  Shoot("dynamite_forks_gone");
}

TEST_F(ClassicLevelWindowTest, FireworksGoOffAtTheFinish) {
  Load(1);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(RideUntil([] { return Finishblast::isfinished; }));
  // Stop past the line, under the fireworks.
  for (const char* c : {"Accel", "Left", "Right"}) Input::SimulateControl(c, false);
  Input::SimulateControl("Brake", true);
  GameObject* line = GameObject::Find("Finish");
  ASSERT_NE(line, nullptr);
  const float finishX = line->transform()->position().x;
  int shown = 0;
  for (int f = 0; f < 150 && SceneManager::GetActiveScene().name == "LEVEL1"; ++f) {
    Runtime::Get().RunFrames(1);
    shown = 0;
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
      if (ps->gameObject()->name.rfind("FireworksEffect", 0) == 0 && ps->isPlaying()) ++shown;
    if (shown >= 3) break;
  }
  EXPECT_GE(shown, 3) << "the first volley of fireworks went off";
  Runtime::Get().RunFrames(45 + 12);  // the second volley, its sparks spread
  shown = 0;
  for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
    if (ps->gameObject()->name.rfind("FireworksEffect", 0) == 0) ++shown;
  for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
    if (ps->gameObject()->name.rfind("FireworksEffect", 0) == 0) {
      const float x = ps->transform()->position().x;
      EXPECT_GT(x, finishX) << "ahead of the line";
      EXPECT_LT(x, finishX + 40) << "over the run-out";
    }
  ASSERT_EQ(SceneManager::GetActiveScene().name, "LEVEL1");
  EXPECT_GE(shown, 6) << "both volleys of fireworks are there";
  EXPECT_FALSE(Motorcycle_Controller::crashed);
  Shoot("fireworks");
}

TEST_F(ClassicLevelWindowTest, AFlipOverTheKickerShowsItsEffect) {
  Load(2);
  if (HasFatalFailure()) return;
  // Throttle and the level pilot on the ground; in the air, off the throttle and leaning back.
  bool held[3] = {false, false, false};
  const char* names[] = {"Accel", "Right", "Left"};
  int lastScore = Motorcycle_Controller::score, airFrames = 0;
  bool flipped = false;
  for (int f = 0; f < 90 * 60 && !flipped && SceneManager::GetActiveScene().name == "LEVEL1"; ++f) {
    airFrames = mc_->inAir ? airFrames + 1 : 0;
    bool want[3] = {true, false, false};
    if (airFrames > 6) {
      want[0] = false;
      want[2] = true;
    } else if (mc_->body) {
      float z = mc_->body->transform()->eulerAngles().z;
      if (z > 180) z -= 360;
      const float ahead = z + 0.25f * mc_->body->angularVelocity().z * 57.3f;
      want[1] = ahead > 18;
      want[2] = ahead < -18;
    }
    for (int c = 0; c < 3; ++c)
      if (want[c] != held[c]) Input::SimulateControl(names[c], held[c] = want[c]);
    Runtime::Get().RunFrames(1);
    flipped = Motorcycle_Controller::score > lastScore;
    lastScore = Motorcycle_Controller::score;
  }
  ASSERT_TRUE(flipped) << "the flip scores";
  Runtime::Get().RunFrames(8);  // the burst spreads
  int shown = 0;
  for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
    if (ps->gameObject()->name.rfind("FlipEffect", 0) == 0) ++shown;
  EXPECT_EQ(shown, 1) << "the flip effect is there";
  Shoot("flip_effect");
}

}  // namespace
