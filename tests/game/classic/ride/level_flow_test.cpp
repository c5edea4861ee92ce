// The classic level flow on small fixtures: the in-level controller's clock, taps, pause page and
// help arrows; the body, track, booster and dynamite triggers; the crash set-up, the finish line
// and the intro camera.
#include <cmath>

#include "classic_test_support.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/screen.h"
#include "game/classic/ride/BodyTriggerCs.h"
#include "game/classic/ride/Crashsetup.h"
#include "game/classic/ride/Finishblast.h"
#include "game/classic/ride/Introcam.h"
#include "game/classic/ride/Leveltarget.h"
#include "game/classic/ride/tireCamSwitch.h"
#include "game/classic/ride/triggercheck.h"
#include "game/core/ClassicMenuSession.h"
#include "game/core/MuteMusic.h"
#include "game/pages/Levelfail.h"
#include "game/ride/GameController.h"

namespace classictest {
namespace {

// The ride code keeps much of its state in static members, which outlive scene objects and tests.
// This fixture therefore puts the statics listed in ResetStatics back to fresh-level values on
// both sides of each test; the base class restores the time scale, the help step and the pause
// flag.
class LevelFlowTest : public ClassicTest {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    ResetStatics();
  }
  void TearDown() override {
    ResetStatics();
    ClassicTest::TearDown();
  }
  // Add any new static that a test here changes: one left raised, such as `crash` or `isskiped`,
  // would send the next test down another branch. The values are those of a ride about to start on
  // level 1, with the intro still to come and the sound on.
  static void ResetStatics() {
    Motorcycle_Controller::crash = Motorcycle_Controller::crashed = false;
    Motorcycle_Controller::isControllable = true;
    ClassicLevelSession::savepos = {};
    ClassicLevelSession::isreset = ClassicLevelSession::isskiped = false;
    ClassicLevelSession::EditorlevelComplete = ClassicLevelSession::Islevelcompleted = false;
    ClassicMenuSession::Levelnumber = 1;
    ClassicMenuSession::Isdialymode = false;
    Leveltarget::skipIt = Leveltarget::isboost = false;
    Introcam::nowstart = false;
    Finishblast::isfinished = false;
    tireCamSwitch::boosterEnable = tireCamSwitch::bombblasted = false;
    tireCamSwitch::objex = {};
    GameController::isLevelCompleted = false;
    MuteMusic::IsMute = false;
    AudioListener::SetVolume(1);
  }
  // Frames of real time (0.02 s each), which go on while the time scale is 0.
  static void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
  // The ride components choose their behaviour by the active scene's name, so call this before
  // creating them. LEVEL1, LEVEL0, LEVEL_USERS and LevelEditor each lead to different results in
  // the tests below.
  static void InScene(const char* name) {
    Scene* scene = Runtime::Get().CreateScene(name, "", 50);
    Runtime::Get().SetActiveScene(scene);
  }
  // A legacy texture at screen proportions (x, y) of the given proportional size.
  static GameObject* Texture(const char* name, Vector2 at, Vector2 size = {0.1f, 0.1f}, Transform* parent = nullptr) {
    GameObject* g = GameObject::Create(name);
    if (parent) g->transform()->SetParent(parent, false);
    // The position is set after the parent and in world space, so `at` is a screen proportion even
    // under a parent. Moving Controls to x 10 later carries its Accel texture from 0.9 to 10.9,
    // far off the screen.
    g->transform()->SetPosition({at.x, at.y, 1});
    g->transform()->SetLocalScale({size.x, size.y, 1});
    g->AddComponent<GuiTexture>();
    return g;
  }
  // Mouse positions count up from the bottom, as texture proportions do, so y needs no flip here,
  // unlike in PauseButtonCentre.
  static Vector2 Px(Vector2 proportion) {
    return {proportion.x * static_cast<float>(Screen::width()), proportion.y * static_cast<float>(Screen::height())};
  }
  // A click costs two frames, 0.04 s: one with the button down and one with it up. The second lets
  // the next Click count as a new press; the pointer stays where it was.
  static void Click(Vector2 pixels) {
    Input::SimulateMousePosition(pixels);
    Input::SimulateMouseButton(0, true);
    Frames(1);
    Input::SimulateMouseButton(0, false);
    Frames(1);
  }
  // The level controller with the pause page and the controls, in a scene of the given name.
  Leveltarget* MakeLevel(const char* scene = "LEVEL1") {
    InScene(scene);
    GameObject* controls = GameObject::Create("Controls");
    Texture("Accel", {0.9f, 0.1f}, {0.1f, 0.1f}, controls->transform());
    GameObject* page = GameObject::Create("Pausesetup");
    // The page waits half a screen beyond the right edge and the help arrows below the bottom
    // edge. The tests take y -1.5 as the hidden place of an arrow.
    for (const char* n :
         {"Pausebg", "Pausebox", "Pausehome", "Pausemoregames", "Pausereplay", "Pausesound", "Pausecontinue"})
      Texture(n, {1.5f, 0.5f}, {0.1f, 0.1f}, page->transform());
    GameObject* help = GameObject::Create("Helptextures");
    for (const char* n : {"Accelhelp", "Brakehelp", "Righthelp", "Lefthelp", "Boosthelp"})
      Texture(n, {0.5f, -1.5f}, {0.1f, 0.1f}, help->transform());
    // The replay test expects this marker's position, (3, 4, 0), as the save position.
    GameObject* start = GameObject::Create("Playerpos");
    start->transform()->SetPosition({3, 4, 0});
    GameObject* g = GameObject::Create("Leveltarget");
    // The object stays inactive until its fields are set, so that the controller's start-up
    // already finds the pause page and the 90 seconds.
    g->SetActive(false);
    auto* lt = g->AddComponent<Leveltarget>();
    lt->Pausesetup = Handle<Transform>(page->transform());
    lt->countDownSeconds = 90;
    g->SetActive(true);
    Frames(1);
    return lt;
  }
  // Asks the controller for its own button rectangle, so the click follows a change of layout.
  // With a screen 600 high and a rectangle at y 10 of height 40, the centre is 30 from the top,
  // which is mouse y 570.
  static Vector2 PauseButtonCentre() {
    Rect r = Leveltarget::PauseButtonRect(Screen::width());
    // GUI rects are top-left pixels.
    return {r.x + r.width / 2, static_cast<float>(Screen::height()) - (r.y + r.height / 2)};
  }
  // World height of a named object. Find must succeed, as the result is used without a null check;
  // a misspelt name crashes the test instead of failing it.
  static float Y(const char* name) { return GameObject::Find(name)->transform()->position().y; }
  static float X(const char* name) { return GameObject::Find(name)->transform()->position().x; }
};

TEST_F(LevelFlowTest, TheClockRoundsUpAndShowsTimePastZeroWithoutSign) {
  struct Row {
    float left;
    const char* text;
  };
  // The row -1.5 fixes the order of the two steps: rounding up first gives -1 and then 00:01,
  // while dropping the sign first would give 1.5 and then 00:02.
  const Row rows[] = {{59.5f, "01:00"}, {0.4f, "00:01"}, {-1.5f, "00:01"}, {-61, "01:01"}, {90, "01:30"}};
  for (const Row& row : rows) EXPECT_EQ(Leveltarget::ClockText(row.left), row.text) << row.left;
}

TEST_F(LevelFlowTest, TheClockRunsOnScaledTimeOnlyWhileTheRideIsOn) {
  Leveltarget* lt = MakeLevel();
  Frames(2);
  EXPECT_EQ(lt->text, "") << "no clock before the intro has started the ride";
  Introcam::nowstart = true;
  Leveltarget::ResetTimer();
  Seconds(1);
  // With between one and two seconds gone, 88 to 89 remain, and rounding up shows 89 seconds. One
  // frame more or less around the full second therefore matters little.
  EXPECT_EQ(lt->text, "01:29");
  // A pause at time scale 0 does not eat the clock.
  Time::SetTimeScale(0);
  // These three seconds of frames would bring the text down to about 01:26 if the clock counted
  // real time.
  Seconds(3);
  Time::SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(lt->text, "01:29");
  const std::string before = lt->text;
  // Each flag has to hold the clock by itself while the time scale stays 1. No frame runs between
  // lowering the first flag and raising the second, so the text has no chance to catch up in
  // between.
  for (int stop = 0; stop < 2; ++stop) {
    if (stop == 0) Finishblast::isfinished = true;
    if (stop == 1) Leveltarget::ispaused = true;
    Seconds(2);
    EXPECT_EQ(lt->text, before) << "stop " << stop;
    Finishblast::isfinished = false;
    Leveltarget::ispaused = false;
  }
}

TEST_F(LevelFlowTest, SceneNamesOfLevelZeroAndShortNames) {
  // The suffix is whatever follows LEVEL. A name without that prefix and the bare prefix both give
  // an empty string, not an error.
  EXPECT_EQ(Leveltarget::LevelSuffix("LEVEL1"), "1");
  EXPECT_EQ(Leveltarget::LevelSuffix("LEVEL0"), "0");
  EXPECT_EQ(Leveltarget::LevelSuffix("Menu"), "");
  EXPECT_EQ(Leveltarget::LevelSuffix("LEVEL"), "");
  Leveltarget* lt = MakeLevel("LEVEL0");
  Introcam::nowstart = true;
  Seconds(1);
  EXPECT_EQ(lt->text, "") << "no clock in level 0";
}

TEST_F(LevelFlowTest, ATapOnTwoTexturesTriggersBothInTableOrder) {
  // A scene outside the build list: the replay's reload is logged and dropped.
  MakeLevel("LEVELX");
  // Raising the flag directly opens the page's buttons without the pause button's slide and its
  // delayed stop of time, which would disturb the positions set below.
  Leveltarget::ispaused = true;
  // Replay and continue lie on each other.
  GameObject::Find("Pausereplay")->transform()->SetPosition({0.5f, 0.5f, 1});
  GameObject::Find("Pausecontinue")->transform()->SetPosition({0.52f, 0.5f, 1});
  // The textures are 0.1 wide, so they span 0.45 to 0.55 and 0.47 to 0.57, and a tap at 0.51 lies
  // in both. If the handling stopped at the first hit, replay would act and the pause flag would
  // stay up.
  Click(Px({0.51f, 0.5f}));
  EXPECT_TRUE(Leveltarget::isreset) << "replay acted";
  EXPECT_EQ(ClassicLevelSession::savepos, Vector3(3, 4, 0)) << "the save position is the start marker";
  EXPECT_FALSE(Leveltarget::ispaused) << "continue acted";
}

TEST_F(LevelFlowTest, HelpArrowsStayStillUntilTheIntroIsOver) {
  MakeLevel();
  // The help step selects the arrow: 1 is the brake and 2 the right lean. Raising the step alone
  // moves nothing; the arrow starts only once `isskiped` marks the intro as over.
  Leveltarget::count = 1;
  Seconds(2);
  EXPECT_FLOAT_EQ(Y("Brakehelp"), -1.5f) << "the intro is still on";
  ClassicLevelSession::isskiped = true;
  Seconds(2);
  EXPECT_NEAR(Y("Brakehelp"), 0.05f, 1e-3);
  // A change of step works both ways: the old arrow goes back below the screen while the new one
  // comes up.
  Leveltarget::count = 2;
  Seconds(2);
  EXPECT_NEAR(Y("Brakehelp"), -1.5f, 1e-3);
  EXPECT_NEAR(Y("Righthelp"), 0.25f, 1e-3);
}

TEST_F(LevelFlowTest, TheBoostHintShowsThenHides) {
  MakeLevel();
  ClassicLevelSession::isskiped = true;
  // The flag is a one-time request. The controller lowers it in the next frame and runs the hint
  // by itself, so the hint is up at 1.5 s and down again by 5.5 s without another signal.
  Leveltarget::isboost = true;
  Frames(1);
  EXPECT_FALSE(Leveltarget::isboost);
  Seconds(1.5f);
  EXPECT_NEAR(Y("Boosthelp"), 0.25f, 1e-3) << "shown";
  Seconds(4);
  EXPECT_NEAR(Y("Boosthelp"), -1.5f, 1e-3) << "hidden again";
}

TEST_F(LevelFlowTest, AContinueWithinTheFirstSecondCancelsThePendingStopOfTime) {
  MakeLevel();
  Click(PauseButtonCentre());
  EXPECT_TRUE(Leveltarget::ispaused);
  EXPECT_FLOAT_EQ(X("Controls"), 10);
  // About 0.64 s after the press, the stop of time that follows a second after the button is still
  // pending.
  Seconds(0.6f);
  GameObject::Find("Pausecontinue")->transform()->SetPosition({0.28f, 0.5f, 1});
  // The texture reaches from 0.23 to 0.33 around its centre, so x 0.3 hits it. The point is off
  // centre on purpose of the hit area, not of the exact position.
  Click(Px({0.3f, 0.52f}));
  EXPECT_FALSE(Leveltarget::ispaused);
  // This wait runs well past the moment at which the stop was due. A stop that had not been
  // cancelled would show here as time scale 0 with the page already closed.
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "time goes on after the page closed";
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
  EXPECT_FLOAT_EQ(X("Controls"), 0);
  // A full pause stops time and sound a second after the button.
  Click(PauseButtonCentre());
  Seconds(1.1f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
  EXPECT_NEAR(X("Pausecontinue"), 0.28f, 1e-3) << "the page slid in";
}

TEST_F(LevelFlowTest, MutedMusicKeepsTheListenerSilentAfterThePause) {
  MakeLevel();
  MuteMusic::IsMute = true;
  Click(PauseButtonCentre());
  Seconds(1.1f);
  GameObject::Find("Pausecontinue")->transform()->SetPosition({0.28f, 0.5f, 1});
  // Time stands still by now, so the continue button has to work at time scale 0. It must bring
  // time back but leave the volume at 0, since the mute setting outranks the end of the pause.
  Click(Px({0.3f, 0.52f}));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
}

TEST_F(LevelFlowTest, NoPauseButtonOnceTheBikeHasCrashed) {
  MakeLevel();
  // The crash set-up already cleared `crash`; the fail page is 0.4 s away.
  Motorcycle_Controller::crashed = true;
  Click(PauseButtonCentre());
  EXPECT_FALSE(Leveltarget::ispaused);
  // Waiting past one second also shows that the refused click left no delayed stop of time behind.
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  Motorcycle_Controller::crashed = false;
  Motorcycle_Controller::crash = true;
  Click(PauseButtonCentre());
  EXPECT_FALSE(Leveltarget::ispaused);
}

TEST_F(LevelFlowTest, ThePKeyPressesThePauseButtonAndReturnContinues) {
  MakeLevel();
  Frames(1);  // one pass has drawn the button
  Input::SimulateKey(KeyCode::P, true);
  Frames(1);
  Input::SimulateKey(KeyCode::P, false);
  Frames(1);
  EXPECT_TRUE(Leveltarget::ispaused);
  Seconds(0.8f);  // the page slides in
  Input::SimulateKey(KeyCode::Return, true);
  Frames(1);
  Input::SimulateKey(KeyCode::Return, false);
  Frames(1);
  EXPECT_FALSE(Leveltarget::ispaused);
  // Return came about 0.9 s after P, still before the stop of time was due, so this wait also
  // checks that the keyboard path cancels the pending stop.
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(LevelFlowTest, FinishMusicNeedsIndexOne) {
  Leveltarget* lt = MakeLevel();
  lt->gameObject()->AddComponent<AudioSource>();
  LogCapture log;
  // The level has no finish clip set, so both calls fail the same way. The second must stay quiet,
  // and the source keeps its empty clip.
  lt->Changeclip();
  lt->Changeclip();
  EXPECT_EQ(log.Count(LogLevel::Warning, "no finish music"), 1) << "logged once";
  EXPECT_EQ(lt->GetComponent<AudioSource>()->clip(), nullptr);
}

// ---- body trigger ----------------------------------------------------------------------------

TEST_F(LevelFlowTest, BodyTriggerContactsByNameAndTag) {
  InScene("LEVEL1");
  auto* body = GameObject::Create("body trigger")->AddComponent<BodyTriggerCs>();
  Frames(1);
  struct Row {
    const char* name;
    const char* tag;
    bool crash;
  };
  // Contact crashes by default, and the exceptions go by tag or by name. The two save rows show
  // that either is enough: one has only the tag Savepoint1, the other only the name. The last four
  // names are parts of the rider, which may touch the trigger without a crash.
  const Row rows[] = {
      {"rock", "Untagged", true},         {"ground", "Ground", true},      {"coin", "Coin", false},
      {"piece", "Inventory", false},      {"save", "Savepoint1", false},   {"Savepoint1", "Untagged", false},
      {"Head001", "Untagged", false},     {"Spine003", "Untagged", false}, {"LeftArm001", "Untagged", false},
      {"RightArm001", "Untagged", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Motorcycle_Controller::crash = false;
    Leveltarget::count = 0;
    body->Contact(row.name, row.tag);
    EXPECT_EQ(Motorcycle_Controller::crash, row.crash);
    EXPECT_EQ(Leveltarget::count, row.crash ? 1 : 0) << "a crash moves the help step";
  }
  // A finish after a crash does nothing; before one it stops the controls.
  Motorcycle_Controller::crash = true;
  body->Contact("line", "Finish");
  EXPECT_FALSE(BodyTriggerCs::finish);
  Motorcycle_Controller::crash = false;
  body->Contact("line", "Finish");
  EXPECT_TRUE(BodyTriggerCs::finish);
  EXPECT_FALSE(Motorcycle_Controller::isControllable);
  EXPECT_TRUE(GameController::isLevelCompleted);
  EXPECT_FALSE(Motorcycle_Controller::crash);
}

TEST_F(LevelFlowTest, LevelCompleteEndsTheLevelAndNoLaterContactCrashes) {
  InScene("LevelEditor");
  auto* body = GameObject::Create("body trigger")->AddComponent<BodyTriggerCs>();
  Frames(1);
  Motorcycle_Controller::crash = true;  // acts even after a crash
  body->Contact("LevelComplete_End", "Untagged");
  EXPECT_TRUE(BodyTriggerCs::Islevelcompleted);
  EXPECT_TRUE(BodyTriggerCs::EditorlevelComplete);
  EXPECT_TRUE(body->IsInvoking("Levelcomplete"));
  Motorcycle_Controller::crash = false;
  // The same rock crashes the bike in the table test above, so only the completed level can
  // explain the difference.
  body->Contact("rock", "Untagged");
  EXPECT_FALSE(Motorcycle_Controller::crash);
}

TEST_F(LevelFlowTest, UserLevelsEndInTheDailyOrTheDownloadedEnding) {
  for (bool daily : {true, false}) {
    SCOPED_TRACE(daily);
    InScene("LEVEL_USERS");
    ClassicMenuSession::Isdialymode = daily;
    ClassicLevelSession::EditorlevelComplete = false;
    auto* body = GameObject::Create("body trigger")->AddComponent<BodyTriggerCs>();
    Frames(1);
    body->Contact("LevelComplete_End1", "Untagged");
    EXPECT_TRUE(BodyTriggerCs::UserCreatedLevelComple);
    EXPECT_FALSE(BodyTriggerCs::EditorlevelComplete);
    // Exactly one ending may be scheduled. Checking both in both rounds catches a branch that
    // schedules the two together.
    EXPECT_EQ(body->IsInvoking("Dailymodecompleted"), daily);
    EXPECT_EQ(body->IsInvoking("Downloadedlevel"), !daily);
    // The scheduled ending is dropped before it can fire during the next round, and the flag is
    // lowered so that round two has to raise it again itself.
    body->CancelInvoke();
    BodyTriggerCs::UserCreatedLevelComple = false;
  }
}

// ---- track trigger -----------------------------------------------------------------------------

TEST_F(LevelFlowTest, TrackTriggerSavePointsZonesAndBoost) {
  InScene("LEVEL1");
  auto* track = GameObject::Create("body")->AddComponent<triggercheck>();
  Frames(1);
  track->Contact("Savepoint1", "Savepoint1", {40, 2, 0});
  EXPECT_EQ(triggercheck::savepos, Vector3(40, 2, 0));
  Time::SetTimeScale(0.3f);
  track->Contact("zone", "Trigger", {});
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  Texture("Accelhelp", {0.5f, 0.25f});
  track->Contact("Boost", "Untagged", {});
  // No level controller exists in this scene, so nothing takes the request and the flag is still
  // up here; with a controller it would be gone a frame later.
  EXPECT_TRUE(Leveltarget::isboost);
  Seconds(1.2f);
  EXPECT_NEAR(Y("Accelhelp"), -1.5f, 1e-3);
}

TEST_F(LevelFlowTest, UserLevelZonesLeaveTheTimeScaleUntilTheirWaitEnds) {
  InScene("LEVEL_USERS");
  auto* track = GameObject::Create("body")->AddComponent<triggercheck>();
  Frames(1);
  Time::SetTimeScale(0.5f);
  track->Contact("zone", "Trigger", {});
  // In LEVEL1 the same contact sets the scale to 1 at once; in a user level it only starts a wait.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  Seconds(4.2f);  // 2 s of game time at half speed
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

// ---- boosters and dynamite ---------------------------------------------------------------------

class BlastTest : public LevelFlowTest {
 protected:
  Rigidbody* body_ = nullptr;
  tireCamSwitch* sw_ = nullptr;
  // Builds the bare hierarchy that the switch works on: the body, forks and wheels are siblings
  // under Bike. `frame` adds the mesh object polySurface1 under the body, on which the loss of the
  // forks depends.
  void Make(bool frame) {
    InScene("LEVEL1");
    GameObject* bike = GameObject::Create("Bike");
    GameObject* body = GameObject::Create("body");
    body->transform()->SetParent(bike->transform(), false);
    body_ = body->AddComponent<Rigidbody>();
    // Without gravity and drag, any change of the body's velocity comes from the switch's pushes,
    // so the tests can compare velocities directly.
    body_->SetUseGravity(false);
    body_->SetMass(100);
    body_->SetDrag(0);
    if (frame) GameObject::Create("polySurface1")->transform()->SetParent(body->transform(), false);
    for (const char* n : {"front fork", "rear fork", "front wheel", "rear wheel"})
      GameObject::Create(n)->transform()->SetParent(bike->transform(), false);
    GameObject* ex = GameObject::Create("Explosion");
    ex->AddComponent<ParticleSystem>();
    // The switch comes last, so that the forks, wheels and Explosion already exist under their
    // names when its start-up runs in the next frame.
    sw_ = body->AddComponent<tireCamSwitch>();
    Frames(1);
  }
};

TEST_F(BlastTest, ABoosterPushesForOneSecond) {
  Make(true);
  GameObject* booster = GameObject::Create("Booster");
  booster->transform()->SetEulerAngles({0, 0, 12});
  sw_->Contact(booster);
  EXPECT_TRUE(tireCamSwitch::boosterEnable);
  // The boost value is the booster's tilt about z in degrees.
  EXPECT_NEAR(sw_->boostValue, 12, 1e-3);
  Seconds(1.1f);
  EXPECT_FALSE(tireCamSwitch::boosterEnable);
  // 1500 N on 100 kg for one second gives 15 m/s. One 0.02 s step adds 0.3 m/s, so the tolerance
  // of 1.2 allows about four steps more or less.
  const float vx = body_->velocity().x;
  // 1500 N on 100 kg for about a second.
  EXPECT_NEAR(vx, 15, 1.2f);
  Seconds(1);
  EXPECT_FLOAT_EQ(body_->velocity().x, vx) << "the push is over";
}

TEST_F(BlastTest, DynamiteCrashesExplodesAndBlowsTheForksOffWithTheFrame) {
  for (bool frame : {true, false}) {
    SCOPED_TRACE(frame);
    Make(frame);
    GameObject* dyn = GameObject::Create("Dynamite");
    dyn->transform()->SetPosition({7, 1, 0});
    Motorcycle_Controller::crash = false;
    sw_->Contact(dyn);
    EXPECT_TRUE(Motorcycle_Controller::crash);
    EXPECT_TRUE(tireCamSwitch::bombblasted);
    GameObject* ex = tireCamSwitch::objex.Get();
    ASSERT_NE(ex, nullptr);
    EXPECT_EQ(ex->transform()->position(), Vector3(7, 1, 0));
    EXPECT_TRUE(ex->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_EQ(GameObject::Find("front fork") == nullptr, frame) << "forks gone only with the frame mesh";
    Seconds(0.2f);
    EXPECT_GT(body_->velocity().y, 0) << "the blast lifts the bike";
    Seconds(1.2f);
    EXPECT_FALSE(tireCamSwitch::bombblasted);
    // Objects are looked up by name, so leftovers of this round could be found in place of the
    // next round's. The forks are destroyed separately, as they may no longer hang under Bike, and
    // the frame afterwards lets the destruction take effect.
    for (GameObject* g : {GameObject::Find("Bike"), GameObject::Find("Explosion"), dyn}) Object::Destroy(g);
    for (GameObject* g : {GameObject::Find("front fork"), GameObject::Find("rear fork")})
      if (g) Object::Destroy(g);
    Frames(1);
  }
}

TEST_F(BlastTest, APauseAtTimeScaleZeroPilesUpNoBlastPushes) {
  Make(true);
  GameObject* dyn = GameObject::Create("Dynamite");
  sw_->Contact(dyn);
  Frames(2);
  const Vector3 v1 = body_->velocity();
  Frames(1);
  const Vector3 v2 = body_->velocity();
  // The gain of one running frame is the yardstick for the push after the pause.
  const float step = (v2 - v1).magnitude();
  ASSERT_GT(step, 0) << "the blast pushes every frame";
  Time::SetTimeScale(0);
  // Frames go on at time scale 0 while physics does not step. A push added in each of them would
  // pile up and be released together on resume, about 31 times `step`.
  Frames(30);
  Time::SetTimeScale(1);
  Frames(1);
  // One more frame's push on resume, not thirty-one.
  EXPECT_LT((body_->velocity() - v2).magnitude(), 2 * step);
}

// ---- crash set-up, finish line, intro --------------------------------------------------------

TEST_F(LevelFlowTest, TheCatchObjectGoesThirtyBelowTheLowestScenery) {
  struct Row {
    float lowest;
    float expected;
  };
  // Scenery at -10 puts the object at -40. For -6 and -3 the result is the same -30, not -36 or
  // -33, so shallow scenery does not move it down.
  const Row rows[] = {{-10, -40}, {-6, -30}, {-3, -30}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.lowest);
    InScene("LEVEL1");
    GameObject* rock = GameObject::Create("rock");
    rock->transform()->SetPosition({5, row.lowest, 0});
    GameObject* high = GameObject::Create("ragdoll part");
    high->SetLayer(Layer("Ragdoll"));
    // If this part counted as scenery, its height of -50 would put the object at -80 in all rows.
    high->transform()->SetPosition({0, -50, 0});  // not on the default layer
    GameObject* c = GameObject::Create("Crash");
    c->transform()->SetPosition({12, 0, 2});
    GameObject::Create("Setup")->AddComponent<Crashsetup>();
    Frames(1);
    // Only the height may change; x 12 and z 2 are odd values chosen to show that they are kept.
    EXPECT_EQ(c->transform()->position(), Vector3(12, row.expected, 2));
    for (GameObject* g : {rock, high, c, GameObject::Find("Setup")}) Object::Destroy(g);
    Frames(1);
  }
}

TEST_F(LevelFlowTest, TheCrashSetUpShowsTheFailPageAfterTheBikeCarriedOutTheCrash) {
  InScene("LEVEL1");
  GameObject* page = GameObject::Create("Levelfail");
  // The page object is inactive while its component is added and switched off, so the component
  // cannot start early. Afterwards the object is active and only the component waits to be
  // enabled.
  page->SetActive(false);
  page->AddComponent<Levelfail>()->SetEnabled(false);
  page->SetActive(true);
  // The set-up is created before the bike, so the bike's turn coming first cannot be owed to the
  // order of creation. If the set-up ran first, it would lower `crash` before the bike saw it, and
  // the rider would never let go.
  GameObject::Create("Setup")->AddComponent<Crashsetup>();
  Motorcycle_Controller* bike = MakeBike({0, 5, 0}, false);
  Motorcycle_Controller::crash = true;
  // MakeBike has already run the bike's first frame, so this single frame carries the whole
  // hand-over: the bike turns `crash` into `crashed` and drops the foot's joint, then the set-up
  // lowers `crash` and enables the page.
  Frames(1);
  EXPECT_TRUE(Motorcycle_Controller::crashed) << "the bike ran first";
  EXPECT_FALSE(Motorcycle_Controller::crash);
  EXPECT_TRUE(page->GetComponent<Levelfail>()->enabled());
  EXPECT_EQ(bike->rightFoot->GetComponent<HingeJoint>(), nullptr);
}

TEST_F(LevelFlowTest, ThemeChangesOutsideTheListChangeNothing) {
  InScene("LEVEL1");
  auto* setup = GameObject::Create("Setup")->AddComponent<Crashsetup>();
  GameObject* a = GameObject::Create("ThemeA");
  GameObject* b = GameObject::Create("ThemeB");
  setup->themes = {Handle<GameObject>(a), Handle<GameObject>(b)};
  setup->ChangeThemeTo(1);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  LogCapture log;
  // With two themes, 2 is the first index past the end and -1 the last before the start. Both are
  // refused before anything is switched off, and together they log one warning.
  setup->ChangeThemeTo(2);
  setup->ChangeThemeTo(-1);
  EXPECT_TRUE(b->activeSelf()) << "the scenery stays";
  EXPECT_EQ(log.Count(LogLevel::Warning, "no theme"), 1);
}

TEST_F(LevelFlowTest, TheFinishLeadsToGamewinAfterLevelThirteenAndIgnoresACrashedBike) {
  struct Row {
    int level;
    const char* scene;
  };
  for (const Row row : {Row{13, "Gamewin"}, Row{4, "NewLevelComplete"}}) {
    SCOPED_TRACE(row.level);
    InScene("LEVEL1");
    ClassicMenuSession::Levelnumber = row.level;
    GameObject::Create("Controls");
    auto* finish = GameObject::Create("Finish")->AddComponent<Finishblast>();
    Frames(1);
    Motorcycle_Controller::crash = true;
    finish->Cross();
    EXPECT_FALSE(Finishblast::isfinished) << "a crashed bike does not finish";
    // The crash set-up clears the raised flag in the frame it sees it; the wreck stays crashed.
    Motorcycle_Controller::crash = false;
    Motorcycle_Controller::crashed = true;
    finish->Cross();
    EXPECT_FALSE(Finishblast::isfinished) << "a wreck rolling over the line does not finish";
    Motorcycle_Controller::crashed = false;
    finish->Cross();
    EXPECT_TRUE(Finishblast::isfinished);
    EXPECT_FLOAT_EQ(GameObject::Find("Controls")->transform()->position().x, 10);
    // The two waits bracket the delay of 4.25 s: the level is still active after 4.1 s and
    // replaced after 4.4 s.
    Seconds(4.1f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "LEVEL1") << "not before 4.25 s";
    Seconds(0.3f);
    // The completion scene replaced the level and its objects.
    EXPECT_EQ(SceneManager::GetActiveScene().name, row.scene);
  }
}

// Builds an intro flight between waypoints and tests how it ends: by arriving, by a tap, by a
// replay or at once. The end is a hand-over in which the main camera and controls come on, the
// intro camera and skip texture go off, and `nowstart` lets the ride begin.
class IntroTest : public LevelFlowTest {
 protected:
  Introcam* intro_ = nullptr;
  Camera *main_ = nullptr, *cam2_ = nullptr;
  void Make(std::vector<Vector3> points, bool loop = true, float radius = 0) {
    InScene("LEVEL1");
    GameObject* controls = GameObject::Create("Controls");
    Texture("Accel", {0.9f, 0.1f}, {0.1f, 0.1f}, controls->transform());
    Texture("Skip", {0.9f, 0.9f});
    GameObject* m = GameObject::Create("Main Camera");
    m->tag = "MainCamera";
    main_ = m->AddComponent<Camera>();
    GameObject* c = GameObject::Create("Cam2");
    c->tag = "Cam2";
    cam2_ = c->AddComponent<Camera>();
    c->SetActive(false);
    // The camera starts on the first waypoint, so the flight time is the length of the route
    // alone, with no approach added.
    if (!points.empty()) c->transform()->SetPosition(points[0]);
    intro_ = c->AddComponent<Introcam>();
    for (const Vector3& p : points) {
      GameObject* w = GameObject::Create("wp");
      w->transform()->SetPosition(p);
      intro_->waypoints.emplace_back(w->transform());
    }
    // As with the other components, these are set before activation, since the intro reads them
    // from its first frame on.
    intro_->loop = loop;
    intro_->waypointRadius = radius;
    intro_->speed = 10;
    c->SetActive(true);
    Frames(1);
  }
  // The intro hides the controls by disabling their textures, whereas the pause moves the whole
  // Controls object aside. These helpers therefore read the enabled flag, not the position.
  bool Accel() { return GameObject::Find("Accel")->GetComponent<GuiTexture>()->enabled(); }
  bool Skip() { return GameObject::Find("Skip")->GetComponent<GuiTexture>()->enabled(); }
};

TEST_F(IntroTest, TheFlightGoesRoundAndHandsOver) {
  Make({{0, 5, -10}, {20, 5, -10}, {20, 10, -10}});
  EXPECT_FALSE(Accel());
  EXPECT_TRUE(Skip());
  EXPECT_FALSE(Introcam::nowstart);
  Seconds(0.2f);
  EXPECT_FALSE(main_->enabled()) << "the main camera is off during the flight";
  // The limit of 1000 frames is 20 s, more than four times the expected flight, so a flight that
  // never ends fails here instead of hanging.
  ASSERT_TRUE(FramesUntil([] { return Introcam::nowstart; }, 1000));
  // 20 + 5 + sqrt(425) ≈ 45.6 m at 10 m/s.
  EXPECT_NEAR(Time::time(), 4.6f, 0.3f);
  EXPECT_TRUE(main_->enabled());
  EXPECT_FALSE(cam2_->enabled());
  EXPECT_TRUE(Accel());
  EXPECT_FALSE(Skip());
  Frames(1);
  EXPECT_EQ(GameObject::Find("Cam2")->GetComponent<Introcam>(), nullptr) << "the component removed itself";
  // The level clock starts at the hand-over, so the flight takes nothing from the rider's time.
  EXPECT_NEAR(Leveltarget::startTime, Time::time(), 0.1f);
}

TEST_F(IntroTest, TheSkipTextureEndsTheIntroOnTheNextFrame) {
  Make({{0, 5, -10}, {20, 5, -10}, {20, 10, -10}});
  Seconds(0.5f);
  Input::SimulateMousePosition(Px({0.9f, 0.9f}));
  // The button stays down through both frames. The first only records the skip, and the second
  // carries out the hand-over.
  Input::SimulateMouseButton(0, true);
  Frames(1);
  EXPECT_TRUE(Introcam::isskiped);
  Frames(1);
  EXPECT_TRUE(Introcam::nowstart);
  EXPECT_TRUE(Accel());
  Input::SimulateMouseButton(0, false);
}

TEST_F(IntroTest, AReplayFromTheReplayTextureSkipsTheFlightOnce) {
  Leveltarget::skipIt = true;
  Make({{0, 5, -10}, {20, 5, -10}});
  // The request is used up in the intro's first frame and turned into `isskiped`, so it cannot
  // skip a later intro as well.
  EXPECT_FALSE(Leveltarget::skipIt);
  EXPECT_TRUE(Introcam::isskiped);
  Frames(1);
  EXPECT_TRUE(Introcam::nowstart);
}

TEST_F(IntroTest, AStartAlreadySkippedShowsTheControlsAtOnce) {
  ClassicLevelSession::isskiped = true;
  Make({{0, 5, -10}, {20, 5, -10}});
  // Make has run just one frame. A skip known beforehand ends the intro within it, while the
  // replay request above needs one frame more.
  EXPECT_TRUE(Introcam::nowstart);
  EXPECT_TRUE(Accel());
  EXPECT_FALSE(Skip());
  EXPECT_TRUE(main_->enabled());
}

TEST_F(IntroTest, NoWaypointsEndTheIntroAtOnce) {
  Make({});
  Frames(1);
  EXPECT_TRUE(Introcam::nowstart);
  EXPECT_TRUE(Accel());
}

TEST_F(IntroTest, WithTheDefaultValuesTheFlightStopsAtTheLastWaypointAndNeverEnds) {
  Make({{0, 5, -10}, {10, 5, -10}}, false, 1);
  // The 10 m route takes about a second at 10 m/s, so after four seconds the camera has long
  // arrived. Without the loop, the component switches itself off there and stays on Cam2, and
  // `nowstart` is not raised.
  Seconds(4);
  EXPECT_FALSE(Introcam::nowstart);
  ASSERT_NE(GameObject::Find("Cam2")->GetComponent<Introcam>(), nullptr);
  EXPECT_FALSE(GameObject::Find("Cam2")->GetComponent<Introcam>()->enabled());
}

}  // namespace
}  // namespace classictest
