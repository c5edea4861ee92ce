// The pages of the level scene "Game_Main" as shipped: wired to the game controller, opened by
// a crash, the finish, the pause key and their buttons, pressed the way a player presses them.
// The menu scene is not part of this build, so the ways home end in a logged failed load.
#include <chrono>

#include "engine/audio/audio_source.h"
#include "engine/core/project.h"
#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/PlayerPrefManager.h"
#include "game/game_test_support.h"
#include "game/pages/LevelComplte_Veltrano.h"
#include "game/pages/LevelFail_Veltrano.h"
#include "game/pages/Levelfail.h"
#include "game/pages/Pause_Veltrano.h"
#include "game/pages/SkipLevel_QX.h"
#include "game/ride/RBike.h"

namespace gametest {
namespace {

// The 3D fail page's own layer, by its name in the project settings.
int FailLayer() { return Project::NameToLayer("FailPage"); }

class LevelPagesSceneTest : public LevelSceneTest {
 protected:
  void TearDown() override {
    Time::SetTimeScale(1);
    MenuSession::startwithPage = 0;
    GameController::starsCollected = 0;
    LevelSceneTest::TearDown();
  }
  static GameController* Controller() { return GameController::Instance.Get(); }
  template <class T>
  static T* Page(const Handle<Behaviour>& h) {
    return dynamic_cast<T*>(h.Get());
  }
  static GameObject* Found(const char* name) { return GameObject::Find(name); }
  // Presses and lets go of an on-screen control as a player's finger would (the timeline's
  // "press" and "release").
  static void Press(const char* control) {
    Input::SimulateControl(control, true);
    Frames();
    Input::SimulateControl(control, false);
    Frames();
  }
  static void Key(KeyCode key) {
    Input::SimulateKey(key, true);
    Frames();
    Input::SimulateKey(key, false);
    Frames();
  }
  // A press and release of the primary pointer over a 3D object seen by `cam`.
  static void Tap(Camera* cam, GameObject* g) {
    Vector3 s = cam->WorldToScreenPoint(g->transform()->position());
    Input::SimulateMousePosition(Vector2(s.x, s.y));
    Input::SimulateMouseButton(0, true);
    Frames();
    Input::SimulateMouseButton(0, false);
    Frames();
  }
  static void RunRealFor(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(LevelPagesSceneTest, TheControllerAndThePagesReferToEachOther) {
  LoadLevel();
  GameController* gc = Controller();
  ASSERT_NE(gc, nullptr);
  auto* complete = Page<LevelComplte_Veltrano>(gc->lvlCompleteScriptRef);
  auto* fail3d = Page<Levelfail>(gc->levelFailRef);
  auto* pause = Page<Pause_Veltrano>(gc->pauseScriptRef);
  auto* skip = Page<SkipLevel_QX>(gc->skipLvlRef);
  ASSERT_TRUE(complete && fail3d && pause && skip);
  for (Behaviour* page : std::initializer_list<Behaviour*>{complete, fail3d, pause, skip})
    EXPECT_FALSE(page->gameObject()->activeSelf()) << page->gameObject()->name;
  auto* canvasFail = fail3d->levelFail_BMRef.Get();
  ASSERT_NE(canvasFail, nullptr);
  EXPECT_FALSE(canvasFail->gameObject()->activeSelf());

  // The summary and "GameOver" are on the level-complete page; nothing of it shows over the ride.
  ASSERT_EQ(gc->summaryTxts.size(), 3u);
  for (auto& t : gc->summaryTxts) {
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->transform()->IsChildOf(complete->transform()));
  }
  ASSERT_TRUE(gc->GameOver);
  EXPECT_TRUE(gc->GameOver->transform()->IsChildOf(complete->transform()));
  EXPECT_EQ(complete->objectsType2.size(), 6u);
  EXPECT_TRUE(complete->canShare);
  EXPECT_TRUE(complete->dailyChallangeObject);
  EXPECT_EQ(canvasFail->failText.size(), 4u);

  EXPECT_EQ(skip->levelCompRef.Get(), complete);
  EXPECT_EQ(skip->_levelFailRef.Get(), fail3d);
  EXPECT_EQ(skip->gameControllerRef.Get(), gc);
  EXPECT_EQ(skip->coinsToSpend, 10000);

  GameObject* pauseButton = Found("PauseButton");
  ASSERT_NE(pauseButton, nullptr);
  EXPECT_EQ(fail3d->pauseBtn.Get(), pauseButton);
  EXPECT_TRUE(Input::LocateControl("PauseButton").has_value());

  // The 3D page stands at world height 0, far from the level, seen and hit through its own camera.
  Vector3 at = fail3d->transform()->position();
  EXPECT_FLOAT_EQ(at.y, 0);
  EXPECT_GT(Vector2(at.x, at.z).magnitude(), 1000);
  ASSERT_TRUE(fail3d->targetCamera);
  EXPECT_EQ(fail3d->targetCamera->cullingMask, 1 << FailLayer());
  EXPECT_NE(fail3d->targetCamera.Get(), Camera::main());
  for (auto* b : {fail3d->Home.Get(), fail3d->Replay.Get(), fail3d->Moregames.Get()}) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->layer(), FailLayer());
    EXPECT_NE(b->GetComponent<Collider>(), nullptr) << b->name;
  }
  auto* sound = fail3d->GetComponent<AudioSource>();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(sound->clip());
  EXPECT_EQ(sound->clip()->name, "jingle_fail");
}

TEST_F(LevelPagesSceneTest, ThePauseKeyStopsTheRideResumeAndGiveUpLeaveThePage) {
  LoadLevel();
  auto* pause = Page<Pause_Veltrano>(Controller()->pauseScriptRef);
  RunFor(0.5f);
  Key(KeyCode::P);
  ASSERT_TRUE(pause->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  const Vector3 bike = RBike::obj->transform()->position();
  RunRealFor(1);
  EXPECT_EQ(RBike::obj->transform()->position(), bike);

  Press("Pause_Resume");
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);

  // Give up: the page closes, the level ends without a fail, the canvas fail page opens.
  Key(KeyCode::P);
  ASSERT_TRUE(pause->gameObject()->activeSelf());
  Press("Pause_GiveUp");
  EXPECT_FALSE(pause->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(GameController::isLevelCompleted);
  GameObject* canvasFail = Found("LevelFailPage");
  ASSERT_NE(canvasFail, nullptr);
  auto* caption = canvasFail->GetComponent<LevelFail_Veltrano>()->textToShow.Get();
  ASSERT_NE(caption, nullptr);
  EXPECT_FALSE(caption->text.empty());
  GameController::NotifyLevelFail();  // the ended level no longer fails
  EXPECT_FALSE(Page<Levelfail>(Controller()->levelFailRef)->gameObject()->activeSelf());

  // Retry on the canvas page (once its buttons have grown in) returns to the level selection.
  RunFor(2);
  LogCapture log;
  Press("LF_Retry");
  EXPECT_EQ(MenuSession::startwithPage, 1);
  EXPECT_EQ(log.Count("--- loading lvlMENU_VELTRANO"), 1);
}

TEST_F(LevelPagesSceneTest, ACrashShowsThe3DPageWhoseRaysMeetOnlyItsButtons) {
  LoadLevel();
  auto* fail3d = Page<Levelfail>(Controller()->levelFailRef);
  RunFor(0.5f);
  GameController::NotifyLevelFail();
  ASSERT_TRUE(fail3d->gameObject()->activeSelf());
  EXPECT_FALSE(Found("PauseButton"));
  EXPECT_TRUE(fail3d->GetComponent<AudioSource>()->isPlaying());
  RunFor(1.1f);
  ASSERT_TRUE(fail3d->retryReady);
  EXPECT_TRUE(fail3d->Bg->activeSelf());

  Camera* cam = fail3d->targetCamera.Get();
  const int32_t mask = cam->cullingMask;
  int hits = 0;
  for (int y = 0; y < 720; y += 24)
    for (int x = 0; x < 1280; x += 32) {
      RaycastHit hit;
      if (!Physics::Raycast(cam->ScreenPointToRay(Vector3(x, y, 0)), hit, Mathf::Infinity, mask)) continue;
      ++hits;
      const std::string& name = hit.collider->gameObject()->name;
      ASSERT_TRUE(name == "Home" || name == "Levelreplay" || name == "Moregames") << name << " at " << x << ", " << y;
    }
  EXPECT_GT(hits, 30);
  for (auto* b : {fail3d->Home.Get(), fail3d->Replay.Get(), fail3d->Moregames.Get()}) {
    RaycastHit hit;
    Vector3 s = cam->WorldToScreenPoint(b->transform()->position());
    ASSERT_TRUE(Physics::Raycast(cam->ScreenPointToRay(s), hit, Mathf::Infinity, mask)) << b->name;
    EXPECT_EQ(hit.collider->gameObject(), b);
  }
  // The buttons sit in their rows on the screen, top to bottom.
  EXPECT_GT(cam->WorldToScreenPoint(fail3d->Home->transform()->position()).y,
            cam->WorldToScreenPoint(fail3d->Replay->transform()->position()).y + 60);
  EXPECT_GT(cam->WorldToScreenPoint(fail3d->Replay->transform()->position()).y,
            cam->WorldToScreenPoint(fail3d->Moregames->transform()->position()).y + 60);

  GameController::totalFails = 5;
  LogCapture log;
  Tap(cam, fail3d->Replay.Get());
  EXPECT_EQ(MenuSession::startwithPage, 1);
  EXPECT_EQ(GameController::totalFails, 0);
  EXPECT_EQ(log.Count("--- loading lvlMENU_VELTRANO"), 1);
  Tap(cam, fail3d->Home.Get());
  EXPECT_EQ(log.Count("--- loading lvl"), 1);
}

TEST_F(LevelPagesSceneTest, TheSkipButtonOpensThePopUpWhichPaysTenThousandForTheNextLevel) {
  PlayerPrefManager::setIntVal(PlayerPrefManager::totalCoinsHave, 9999);
  LoadLevel();
  auto* fail3d = Page<Levelfail>(Controller()->levelFailRef);
  auto* skip = Page<SkipLevel_QX>(Controller()->skipLvlRef);
  GameController::NotifyLevelFail();
  RunFor(0.6f);
  ASSERT_TRUE(Input::LocateControl("SkipButton").has_value());

  Press("SkipButton");
  EXPECT_FALSE(fail3d->gameObject()->activeSelf());
  ASSERT_TRUE(skip->gameObject()->activeSelf());
  EXPECT_EQ(skip->coinsHave->text, "9999");
  RunFor(2.5f);       // the pop-up's elements grow in
  Press("Skip_Pay");  // one coin short
  EXPECT_TRUE(skip->gameObject()->activeSelf());
  EXPECT_EQ(StoreManager::GetCoins(), 9999);
  Press("Skip_Close");
  EXPECT_FALSE(skip->gameObject()->activeSelf());
  EXPECT_TRUE(fail3d->gameObject()->activeSelf());

  StoreManager::AddCoins(1, false);
  RunFor(0.6f);
  Press("SkipButton");
  EXPECT_EQ(skip->coinsHave->text, "10000");
  RunFor(2.5f);
  LogCapture log;
  Press("Skip_Pay");
  // Level 1 is the furthest unlocked: the skip unlocks level 2 and pays its 2000 on top of 0.
  EXPECT_EQ(StoreManager::GetCoins(), 2000);
  EXPECT_EQ(PlayerPrefManager::getIntVal(PlayerPrefManager::levels_Wa_Unlocked, 1), 2);
  EXPECT_EQ(MenuSession::startwithPage, 1);
  EXPECT_EQ(log.Count("--- loading lvlMENU_VELTRANO"), 1);
}

TEST_F(LevelPagesSceneTest, TheFinishOpensTheCompletePageWithTheSummaryAndNextGoesToLevelSelection) {
  LoadLevel();
  auto* complete = Page<LevelComplte_Veltrano>(Controller()->lvlCompleteScriptRef);
  GameController::NotifyLevelComplete(Vector3(60, 6.5f, 0));
  RunFor(1.4f);
  EXPECT_FALSE(complete->gameObject()->activeSelf());
  RunFor(0.2f);
  ASSERT_TRUE(complete->gameObject()->activeSelf());
  EXPECT_EQ(Controller()->summaryTxts[0]->text, "Level Score :   1000");
  EXPECT_EQ(Controller()->summaryTxts[1]->text, "Cash Reward :   2000");
  EXPECT_EQ(Controller()->summaryTxts[2]->text, "Total Score :   1000");
  RunFor(3);
  // Every element ends where the page puts it: inside the screen.
  for (auto* list : {&complete->objectsType1, &complete->objectsType2, &complete->objectsType3, &complete->objectsType5,
                     &complete->objectsType6})
    for (auto& h : *list) {
      ASSERT_TRUE(h);
      if (!h->activeSelf()) continue;
      Vector3 p = h->transform()->position();
      EXPECT_TRUE(p.x > 0 && p.x < 1280 && p.y > 0 && p.y < 720) << h->name << " at " << p.x << ", " << p.y;
      EXPECT_EQ(h->transform()->localScale(), Vector3::one()) << h->name;
    }

  LogCapture log;
  Press("LC_Next");
  EXPECT_EQ(log.Count(LogLevel::Error, "---- Checkanyupgradepopupinlevelcomplete Finished"), 1);
  EXPECT_EQ(MenuSession::startwithPage, 1);
  EXPECT_FALSE(complete->gameObject()->activeSelf());
  EXPECT_EQ(log.Count("--- loading lvlMENU_VELTRANO"), 1);
}

}  // namespace
}  // namespace gametest
