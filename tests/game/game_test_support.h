#pragma once
// Shared by the game tests: the runtime fixture with an in-memory preference store, and the
// session statics of the level flow and the menus put back after every test.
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
#include "game/core/ServicesHub.h"
#include "game/core/SoundManager.h"
#include "game/core/StoreManager.h"
#include "game/core/loading.h"
#include "game/ride/GameController.h"
#include "game/ride/Help.h"
#include "game/ride/JoyStickTest.h"
#include "game/ride/LevelsManager.h"
#include "game/ride/SmoothFollowCs.h"
#include "support/runtime_test.h"

namespace gametest {

using namespace eng;

inline void ResetSessionStatics() {
  MenuSession::selectedWorld = 3;
  MenuSession::SelectedLevel = 0;
  MenuSession::totalLevelsInGame = MenuSession::totalLevelsInGameW1 = MenuSession::totalLevelsInGameW2 = 15;
  MenuSession::isDailyChalLevelPlaying = false;
  MenuSession::startwithPage = 0;
  MenuSession::IsMultiPlayer = false;
  MenuSession::DailyChallangeActive = true;
  MenuSession::goingtoFail = false;
  GameController::levelscores = GameController::fixedscores;
  GameController::TotalScore = 0;
  GameController::totalFails = 0;
  GameController::WonedReward = "0";
  GameController::isLevelCompleted = false;
  GameController::savepoint = Vector3(1, 1, 1);
  GameController::levelFailEvent.Clear();
  GameController::levelCompleteEvent.Clear();
  LevelsManager::levelToLoad = 1;
  ServicesHub::instance = nullptr;
  StoreManager::totalCoins = 0;
  StoreManager::coinsUpdatedEvent().Clear();
  SoundManager::ismutemusic = SoundManager::ismutesound = false;
  MuteMusic::IsMute = MuteSounds::IsMute = false;
  SmoothFollowCs::angle = 20;
  Help::helpshown = false;
  JoyStickTest::joystickActivated = false;
  loading::asyncObject.reset();
  loading::asyncSceneName.clear();
  loading::loadFailed.Clear();
  ClassicLevelSession::savepos = Vector3();
  ClassicLevelSession::isreset = ClassicLevelSession::isskiped = false;
  ClassicLevelSession::EditorlevelComplete = ClassicLevelSession::Islevelcompleted = false;
}

class GameTest : public testsupport::RuntimeTest {
 protected:
  void BeforeRuntime() override { ASSERT_TRUE(Prefs::OpenInMemory()); }
  void TearDown() override {
    testsupport::RuntimeTest::TearDown();
    Prefs::Close();
    ResetSessionStatics();
  }

  // Unloads the level scene as a scene switch does and opens a fresh one for what comes next.
  static void NextScene(const char* name = "Game_Main") {
    Runtime::Get().UnloadNonPersistent();
    Runtime::Get().SetActiveScene(Runtime::Get().CreateScene(name, "", 0));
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
  void BeforeRuntime() override {
    UseProjectAssets();
    if (HasFatalFailure()) return;
    GameTest::BeforeRuntime();
  }
  void SetUp() override {
    GameTest::SetUp();
    MenuSession::selectedWorld = 1;
    MenuSession::SelectedLevel = 1;
    LevelsManager::levelToLoad = 0;
  }
  // Loads the scene at once and runs its first frame; fails the test on any load error.
  static void LoadLevel() {
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
    Frames();
    testsupport::ExpectNoErrors(log);
  }
};

}  // namespace gametest
