#pragma once
// Shared by the level-flow tests: a headless runtime on the test clock with an in-memory
// preference store, and the session statics of the level flow put back after every test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/tween/tween.h"
#include "game/core/ClassicLevelSession.h"
#include "game/core/GameEffectsControler.h"
#include "game/core/InfoText.h"
#include "game/core/MenuSession.h"
#include "game/core/MuteMusic.h"
#include "game/core/MuteSounds.h"
#include "game/core/SoundManager.h"
#include "game/core/StoreManager.h"
#include "game/core/loading.h"
#include "game/ride/GameController.h"
#include "game/ride/Help.h"
#include "game/ride/JoyStickTest.h"
#include "game/ride/LevelsManager.h"
#include "game/ride/SmoothFollowCs.h"

namespace gametest {

using namespace eng;

inline void ResetSessionStatics() {
  MenuSession::selectedWorld = 3;
  MenuSession::SelectedLevel = 0;
  MenuSession::totalLevelsInGame = MenuSession::totalLevelsInGameW1 = MenuSession::totalLevelsInGameW2 = 15;
  MenuSession::isDailyChalLevelPlaying = false;
  MenuSession::IsMultiPlayer = false;
  MenuSession::goingtoFail = false;
  GameController::levelscores = GameController::fixedscores;
  GameController::TotalScore = 0;
  GameController::totalFails = 0;
  GameController::WonedReward = "0";
  GameController::isLevelCompleted = false;
  ServicesHub::instance = nullptr;
  GameController::levelFailEvent.Clear();
  GameController::levelCompleteEvent.Clear();
  StoreManager::totalCoins = 0;
  StoreManager::coinsUpdatedEvent().Clear();
  SoundManager::ismutemusic = SoundManager::ismutesound = false;
  MuteMusic::IsMute = MuteSounds::IsMute = false;
  SmoothFollowCs::angle = 20;
  Help::helpshown = false;
  JoyStickTest::joystickActivated = false;
  loading::asyncObject.reset();
  ClassicLevelSession::savepos = Vector3();
  ClassicLevelSession::isreset = ClassicLevelSession::isskiped = false;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    Runtime::Create(RuntimeOptions{});
  }
  void TearDown() override {
    Runtime::Destroy();
    Prefs::Close();
    ResetSessionStatics();
  }

  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame();
  }
  // Unloads the level scene as a scene switch does and opens a fresh one for what comes next.
  static void NextScene(const char* name = "Game_Main") {
    Runtime::Get().UnloadNonPersistent();
    Runtime::Get().SetActiveScene(Runtime::Get().CreateScene(name, "", 0));
  }
  static void SetDelta(double seconds) { Runtime::Get().testClock()->SetDelta(seconds); }
  // Runs frames until at least `seconds` of game time have passed.
  static void RunFor(float seconds) {
    float end = Time::time() + seconds;
    while (Time::time() < end - 1e-5f) Runtime::Get().Frame();
  }

  // A mono tone of `seconds`, enough for the null audio backend to play.
  static std::shared_ptr<AudioClip> Tone(const std::string& name, double seconds = 1) {
    std::vector<int16_t> s(static_cast<size_t>(seconds * 8000), 1000);
    return AudioClip::Create(name, std::move(s), 1, 8000);
  }

  // A sound player with every source on a child object and `counts[i]` clips on effect source i
  // (named "s<i>c<k>"), created as a scene does: fields first, then activation.
  static SoundManager* SoundPlayer(std::vector<int> counts = {2, 9, 1, 2}, bool playMusic = true) {
    GameObject* root = GameObject::Create("SoundManager");
    root->SetActive(false);
    auto source = [root](const char* name) {
      GameObject* g = GameObject::Create(name);
      g->transform()->SetParent(root->transform());
      auto* s = g->AddComponent<AudioSource>();
      s->SetPlayOnAwake(false);
      return Handle<AudioSource>(s);
    };
    auto* sm = root->AddComponent<SoundManager>();
    sm->MUSICSOURCE = {source("Music"), source("Music2")};
    sm->SORUCE1 = source("Source1");
    sm->SOURCE2 = source("Source2");
    sm->SOURCE3 = source("Source3");
    sm->SOURCE4 = source("Source4");
    sm->bg_music_clip = {Tone("music1", 30), Tone("music2", 30)};
    std::vector<std::shared_ptr<AudioClip>>* lists[] = {&sm->source1clips, &sm->source2clips, &sm->source3clips,
                                                        &sm->source4clips};
    for (size_t i = 0; i < 4; ++i)
      for (int k = 0; k < counts[i]; ++k)
        lists[i]->push_back(Tone("s" + std::to_string(i + 1) + "c" + std::to_string(k)));
    sm->PlayMusicDefault = playMusic;
    root->SetActive(true);
    return sm;
  }
  // The name of the clip a source holds ("" for none).
  static std::string ClipOf(const Handle<AudioSource>& s) { return s && s->clip() ? s->clip()->name : ""; }
};

// The real level scene "Game_Main" on the project's assets, riding level 1 of world 1.
class LevelSceneTest : public GameTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets"));
    Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets");
    ASSERT_TRUE(SceneManager::LoadBuildList());
    GameTest::SetUp();
    MenuSession::selectedWorld = 1;
    MenuSession::SelectedLevel = 1;
    LevelsManager::levelToLoad = 0;
  }
  void TearDown() override {
    GameTest::TearDown();
    LevelsManager::levelToLoad = 1;
  }
  // Loads the scene at once and runs its first frame; fails the test on any load error.
  static void LoadLevel() {
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
    Frames();
    for (const LogEntry& e : log.Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
  }
  // Runs frames until `done` holds (a background load reads its files on a worker), at most
  // `maxFrames`; returns whether it held.
  static bool FramesUntil(const std::function<bool()>& done, int maxFrames = 100000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Runtime::Get().Frame();
    }
    return done();
  }
};

}  // namespace gametest
