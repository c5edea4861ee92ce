/*
 * Checks the level editor's pausing, finish music, button sounds and user-level timer by calling
 * the components directly and letting simulated time run. Much of the outcome lives in statics
 * shared between classes, such as the pause, crash and finish flags, the time scale and the
 * listener volume, so cases set the values they depend on first. Repeated checks and delayed stops
 * follow scaled game time, which is why the waits end just past the moment something falls due.
 * The timer cases instead load a whole level from a scene fixture and activate it in a scene of a
 * chosen name.
 */
#include "editor_test_support.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/json_file.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/ui/gui_element.h"
#include "game/classic/editor/Leveleditorsound.h"
#include "game/classic/editor/TimerScript.h"
#include "game/classic/ride/BodyTriggerCs.h"
#include "game/classic/ride/Finishblast.h"
#include "game/ride/GameController.h"

namespace editortest {
namespace {

class EditorPauseTest : public EditorTest {
 protected:
  // Creates Playerpos before the target, because the target takes the save point from it when it
  // starts. The target is activated only after the panel and button are assigned, and the closing
  // frame lets it start, so callers can check the results at once. panel_ and button_ are null
  // until this has run.
  Editortarget* MakeTarget() {
    GameObject* start = GameObject::Create("Playerpos");
    start->transform()->SetPosition({3, 4, 0});
    panel_ = GameObject::Create("PausePanel");
    panel_->SetActive(false);
    button_ = GameObject::Create("PauseButton");
    button_->transform()->SetPosition({0.95f, 0.9f, 0});
    GameObject* g = GameObject::Create("Leveltarget");
    g->SetActive(false);
    auto* t = g->AddComponent<Editortarget>();
    t->PauseObject = panel_;
    t->pauseBtn = button_;
    g->SetActive(true);
    Frames(1);
    return t;
  }
  // Builds a mono clip at 8000 samples per second with a constant sample value; Clip(2) holds
  // 16000 samples.
  static std::shared_ptr<AudioClip> Clip(float seconds) {
    return AudioClip::Create("tone", std::vector<int16_t>(static_cast<size_t>(8000 * seconds), 1000), 1, 8000);
  }
  GameObject *panel_ = nullptr, *button_ = nullptr;
};

TEST_F(EditorPauseTest, StartTakesTheSavePointAndThePauseButtonsPlace) {
  // Raised beforehand, so that finding it false shows the target cleared it on starting.
  Editortarget::ispaused = true;
  Editortarget* t = MakeTarget();
  EXPECT_FALSE(Editortarget::ispaused);
  EXPECT_EQ(ClassicLevelSession::savepos, Vector3(3, 4, 0));
  EXPECT_EQ(t->pauseOrgPos, Vector3(0.95f, 0.9f, 0));
}

TEST_F(EditorPauseTest, WithoutPlayerposOneLineAndTheSavePointStays) {
  eng::LogCapture log;
  GameObject* g = GameObject::Create("Leveltarget");
  g->AddComponent<Editortarget>();
  ClassicLevelSession::savepos = Vector3(7, 7, 0);
  Frames(1);
  // Runs past the first pause-button check at about 1 s, so an error repeated by later work would
  // raise the count above one.
  RunFor(1.5f);
  EXPECT_EQ(log.Count(LogLevel::Error, "Playerpos"), 1);
  EXPECT_EQ(ClassicLevelSession::savepos, Vector3(7, 7, 0));
}

TEST_F(EditorPauseTest, PauseContinueAndMutedMusic) {
  Editortarget* t = MakeTarget();
  for (bool muted : {false, true}) {
    SCOPED_TRACE(muted);
    MuteMusic::IsMute = muted;
    t->PauseGame();
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_TRUE(Editortarget::ispaused);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(Time::timeScale(), 0);
    t->continueGame();
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_FALSE(Editortarget::ispaused);
    EXPECT_EQ(Time::timeScale(), 1);
    // The muted pass separates two effects of resuming: the time scale returns to 1 either way,
    // but the volume comes back only when music is not muted.
    EXPECT_EQ(AudioListener::volume(), muted ? 0 : 1);
  }
}

TEST_F(EditorPauseTest, PauseButtonHidesWhileAnyConditionHolds) {
  MakeTarget();
  RunUntil(1.05f);
  EXPECT_TRUE(button_->activeSelf());
  bool* flags[] = {&Editortarget::ispaused, &ClassicLevelSession::Islevelcompleted, &Motorcycle_Controller::crash,
                   &Finishblast::isfinished};
  // Each flag is raised alone and lowered again before the next, so every one must hide the button
  // by itself. The 0.42 s wait is long enough for the repeating check to see each change.
  for (bool* flag : flags) {
    *flag = true;
    RunFor(0.42f);
    EXPECT_FALSE(button_->activeSelf());
    *flag = false;
    RunFor(0.42f);
    EXPECT_TRUE(button_->activeSelf());
  }
}

TEST_F(EditorPauseTest, TheCheckWaitsWhileTimeStands) {
  Editortarget* t = MakeTarget();
  RunUntil(1.05f);
  t->PauseGame();
  Frames(60);
  // Paused, but the check did not run: the button keeps its state.
  EXPECT_TRUE(button_->activeSelf());
  // Time is restarted directly instead of through continueGame, so ispaused stays true and the
  // next check has to hide the button.
  Time::SetTimeScale(1);
  RunFor(0.42f);
  EXPECT_FALSE(button_->activeSelf());
}

TEST_F(EditorPauseTest, HomeResumesAndLoadsTheMenu) {
  Editortarget* t = MakeTarget();
  t->PauseGame();
  t->GoHome();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(AudioListener::volume(), 1);
  EXPECT_FALSE(panel_->activeSelf());
  EXPECT_EQ(loading::asyncSceneName, "MENU_VELTRANO");
  // The scene change is not immediate: GoHome leaves the name in loading::asyncSceneName, and the
  // menu must become active within 50 frames.
  ASSERT_TRUE(FramesUntil([] { return SceneManager::GetActiveScene().name == "MENU_VELTRANO"; }, 50));
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(EditorPauseTest, ChangeclipSwitchesToTheFinishMusic) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* music = cam->AddComponent<AudioSource>();
  music->SetClip(Clip(5));
  music->SetLoop(true);
  Editortarget* t = MakeTarget();
  auto* finish = t->gameObject()->AddComponent<AudioSource>();
  finish->SetClip(Clip(5));
  // Starts disabled, so Changeclip has to enable this source as well as play it.
  finish->SetEnabled(false);
  music->Play();
  Frames(1);
  t->Changeclip();
  EXPECT_FALSE(music->enabled());
  EXPECT_TRUE(finish->enabled());
  EXPECT_TRUE(finish->isPlaying());

  // Without a second source there is no finish music to switch to, and the call must report one
  // error. The frame lets the destruction take effect first.
  Object::Destroy(finish);
  Frames(1);
  eng::LogCapture log;
  t->Changeclip();
  EXPECT_EQ(log.Count(LogLevel::Error, "finish music"), 1);
}

// The editor's finish is the classic one: the front wheel at the line (not after a crash) counts
// as finished and switches to the finish music; the rider's body trigger stops the controls; 3 s
// later the editor ending takes the controls' textures away, and no completion scene follows.
TEST_F(EditorPauseTest, TheClassicFinishSwitchesTheMusicAndEndsTheEditorRide) {
  Scene* scene = Runtime::Get().CreateScene("LevelEditor", "", 50);
  Runtime::Get().SetActiveScene(scene);
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* music = cam->AddComponent<AudioSource>();
  music->SetClip(Clip(5));
  Editortarget* t = MakeTarget();
  auto* finishMusic = t->gameObject()->AddComponent<AudioSource>();
  finishMusic->SetClip(Clip(5));
  finishMusic->SetEnabled(false);
  GameObject* controls = GameObject::Create("Controls");
  GameObject* accel = GameObject::Create("Accel");
  accel->transform()->SetParent(controls->transform(), false);
  auto* accelTexture = accel->AddComponent<GuiTexture>();
  GameObject* flag = GameObject::Create("FinishFlag");
  flag->tag = "Finish";
  auto* line = flag->AddComponent<Finishblast>();
  auto* rider = GameObject::Create("body trigger")->AddComponent<BodyTriggerCs>();
  GameObject* wheel = GameObject::Create("front wheel");
  auto* wheelCollider = wheel->AddComponent<SphereCollider>();
  GameObject* other = GameObject::Create("rear wheel");
  auto* otherCollider = other->AddComponent<SphereCollider>();
  Frames(1);
  struct Case {
    const char* what;
    Collider* collider;
    const char* tag;
    bool crashed;
    bool finishes;
  };
  // The finishing case comes last because isfinished is static and stays set; an earlier finish
  // would make the two negative cases fail. It also lowers the crash flag raised by the case
  // before it, which the later check that finishing is no crash relies on.
  const Case cases[] = {{"rear wheel", otherCollider, "Rearwheel", false, false},
                        {"crashed", wheelCollider, "Frontwheel", true, false},
                        {"front wheel", wheelCollider, "Frontwheel", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.collider->gameObject()->tag = c.tag;
    Motorcycle_Controller::crash = c.crashed;
    line->OnTriggerEnter(c.collider);
    EXPECT_EQ(Finishblast::isfinished, c.finishes);
    EXPECT_EQ(finishMusic->isPlaying(), c.finishes);
    EXPECT_EQ(music->enabled(), !c.finishes);
  }
  EXPECT_FLOAT_EQ(controls->transform()->position().x, 10) << "the controls leave the screen";
  rider->Contact("FinishFlag", "Finish");
  EXPECT_FALSE(Motorcycle_Controller::isControllable);
  EXPECT_FALSE(Motorcycle_Controller::crash) << "the finish is no crash";
  // RunUntil goes to an absolute time and RunFor adds to it. The line was crossed within the first
  // few frames, so at 1.1 s the textures are still on, and at 1.1 + 2.1 = 3.2 s the 3 s delay has
  // passed.
  RunUntil(1.1f);  // the first pause-button check
  EXPECT_FALSE(button_->activeSelf());
  EXPECT_TRUE(accelTexture->enabled());
  RunFor(2.1f);  // 3 s after the line
  EXPECT_FALSE(accelTexture->enabled()) << "the editor ending";
  // Leaves time for a completion scene to load, so that the unchanged scene name means something.
  RunFor(3);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "LevelEditor") << "no completion scene in the editor";
  // This static outlives the test and would otherwise carry over into later ones.
  GameController::isLevelCompleted = false;
}

class EditorSoundTest : public EditorPauseTest {
 protected:
  void SetUp() override {
    EditorPauseTest::SetUp();
    GameObject* g = GameObject::Create("Sounds");
    source_ = g->AddComponent<AudioSource>();
    sound_ = g->AddComponent<Leveleditorsound>();
    // Each clip lasts 2 s, so a sound that ends after about half a second was stopped and did not
    // simply run out.
    sound_->Sounds = {Clip(2), Clip(2), Clip(2)};
    Frames(1);
  }
  AudioSource* source_ = nullptr;
  Leveleditorsound* sound_ = nullptr;
};

TEST_F(EditorSoundTest, ClickPlaysOnceAndIsCutHalfASecondLater) {
  sound_->Checksound(0);
  EXPECT_EQ(source_->clip(), sound_->Sounds[0]);
  EXPECT_FALSE(source_->loop());
  EXPECT_TRUE(sound_->IsInvoking("Stopsound"));
  RunFor(0.52f);
  EXPECT_FALSE(sound_->IsInvoking("Stopsound"));
}

TEST_F(EditorSoundTest, AClickWhileTheLoopPlaysStartsNothingAndStopsIt) {
  sound_->Checksoundloop(2);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_TRUE(source_->loop());
  // The source is already playing, so the click starts no new sound. It still turns looping off
  // and schedules Stopsound, which silences the source half a second later.
  sound_->Checksound(2);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_FALSE(source_->loop());
  RunFor(0.52f);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(EditorSoundTest, AnEarlierStopCutsALaterLoop) {
  sound_->Checksound(0);
  RunFor(0.2f);
  // The loop does not cancel the stop already pending from the click at 0 s. That stop is due at
  // 0.5 s: the loop still plays at 0.4 s and is silent at 0.52 s, after only about 0.32 s of its
  // own.
  sound_->Checksoundloop(2);
  EXPECT_TRUE(source_->isPlaying());
  RunFor(0.2f);
  EXPECT_TRUE(source_->isPlaying());
  RunFor(0.12f);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(EditorSoundTest, AClipNumberOutsideTheListPlaysAndSchedulesNothing) {
  // The list holds three clips, numbered 0 to 2, so these are the nearest numbers outside either
  // end. Each of the two calls logs one error, which gives the count of 2.
  for (int bad : {-1, 3}) {
    SCOPED_TRACE(bad);
    eng::LogCapture log;
    sound_->Checksound(bad);
    sound_->Checksoundloop(bad);
    EXPECT_EQ(log.Count(LogLevel::Error, "has no clip " + std::to_string(bad)), 2);
    EXPECT_FALSE(sound_->IsInvoking("Stopsound"));
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(source_->clip(), nullptr);
  }
}

// The user-level fixture tests/fixtures/scenes/LEVEL_USERS.json: the classic bike on three pieces
// and the timer on the level root.
class TimerScriptTest : public EditorTest {
 protected:
  // Loads the same fixture under whichever scene name is given, so a case can vary the name alone.
  // It returns void because ASSERT_TRUE needs that; a failed assertion leaves only this function,
  // and the calling test goes on.
  static void LoadFixture(const char* sceneName) {
    nlohmann::json doc;
    std::string error;
    const std::string path = std::string(VELTRANO_FIXTURES) + "/scenes/LEVEL_USERS.json";
    ASSERT_TRUE(ReadJsonFile(path, doc, error)) << error;
    Scene* scene = Runtime::Get().CreateScene(sceneName, "", 5);
    Runtime::Get().SetActiveScene(scene);
    LoadResult r = BuildSceneObjects("scenes/LEVEL_USERS.json", doc, scene);
    // Reports every load error before the assertion below can end the function.
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(r.ok);
    ActivateLoaded(r.roots);
  }
};

TEST_F(TimerScriptTest, RestartsTheClockOnlyInUserLevelsAndAlwaysClearsTheFlag) {
  for (const char* name : {"LEVEL_USERS", "LevelEditor"}) {
    SCOPED_TRACE(name);
    NewRuntime(0.02);
    // Moves the clock away from zero, so a restarted startTime near the current time differs
    // clearly from both 0 and the -1 set next.
    RunFor(0.5f);
    Leveltarget::startTime = -1;
    // Set in both passes, since the flag must be cleared even where the clock is left alone.
    ClassicLevelSession::UserCreatedLevelComple = true;
    LoadFixture(name);
    Frames(1);
    EXPECT_FALSE(ClassicLevelSession::UserCreatedLevelComple);
    if (std::string(name) == "LEVEL_USERS") {
      EXPECT_NEAR(Leveltarget::startTime, Time::time(), 0.05);
    } else {
      EXPECT_EQ(Leveltarget::startTime, -1);
    }
  }
}

TEST_F(TimerScriptTest, TheClassicBikeStandsOnThePieces) {
  LoadFixture("LEVEL_USERS");
  RunFor(1.5f);
  EXPECT_TRUE(Motorcycle_Controller::onGround);
  GameObject* bike = GameObject::Find("ClassicBike");
  ASSERT_NE(bike, nullptr);
  auto* mc = bike->GetComponent<Motorcycle_Controller>();
  // The bounds catch a bike that sank into or fell through the pieces, and one that was thrown
  // upwards instead of settling.
  EXPECT_GT(mc->body->position().y, 0.2f);
  EXPECT_LT(mc->body->position().y, 1.5f);
}

}  // namespace
}  // namespace editortest
