#pragma once
// Shared by the menu tests: a headless runtime on the test clock with an in-memory preference
// store, a services hub stand-in that records what the pages report, an upgrade page stand-in, and
// the session statics put back after every test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/tween/tween.h"
#include "game/core/ClassicLevelSession.h"
#include "game/core/MenuSession.h"
#include "game/core/ServicesHub.h"
#include "game/core/StoreManager.h"
#include "game/core/loading.h"
#include "game/menu/AllMenuController_Veltrano.h"
#include "game/menu/Menu_Veltrano.h"
#include "game/ride/GameController.h"
#include "game/ride/LevelsManager.h"

namespace menutest {

using namespace eng;

// Records every report and call the pages make to the services hub.
class RecordingHub : public MonoBehaviour, public ServicesHub {
  ENG_COMPONENT(RecordingHub)
 public:
  struct Report {
    PageType page;
    int level;
    int score;
    float time;
  };
  std::vector<Report> reports;
  int terms = 0;
  int privacy = 0;

  void Awake() override { ServicesHub::instance = Handle<Component>(this); }
  void RunActions(PageType page, int level, int score) override {
    reports.push_back({page, level, score, Time::time()});
  }
  void ShowRatePopWithCallback(int, Callback callback) override { callback(); }
  void CheckUpgradeUnlockPopup(int, Callback callback) override { callback(); }
  void ShowMoreGames() override {}
  void Termsofserviceuttonfunction() override { ++terms; }
  void Privacypolicybuttonfunction() override { ++privacy; }

  int Count(PageType page) const {
    int n = 0;
    for (const Report& r : reports) n += r.page == page;
    return n;
  }
};

// Stands in for the upgrade page: counts the calls the menu makes and shows its object on Open.
class UpgradeStandIn : public MonoBehaviour {
  ENG_COMPONENT(UpgradeStandIn)
 public:
  int opens = 0;
  int backToLevels = 0;
  void Open() {
    ++opens;
    gameObject()->SetActive(true);
  }
  void OpenLvlSelection() { ++backToLevels; }
};

inline void ResetMenuStatics() {
  MenuSession::selectedWorld = 3;
  MenuSession::SelectedLevel = 0;
  MenuSession::totalLevelsInGame = MenuSession::totalLevelsInGameW1 = MenuSession::totalLevelsInGameW2 = 15;
  MenuSession::isDailyChalLevelPlaying = false;
  MenuSession::startwithPage = 0;
  MenuSession::IsMultiPlayer = false;
  MenuSession::DailyChallangeActive = true;
  MenuSession::goingtoFail = false;
  ClassicLevelSession::savepos = Vector3();
  ClassicLevelSession::isreset = ClassicLevelSession::isskiped = false;
  ClassicLevelSession::EditorlevelComplete = ClassicLevelSession::Islevelcompleted = false;
  GameController::savepoint = Vector3(1, 1, 1);
  LevelsManager::levelToLoad = 1;
  ServicesHub::instance = nullptr;
  StoreManager::totalCoins = 0;
  StoreManager::coinsUpdatedEvent().Clear();
  loading::asyncObject.reset();
  loading::asyncSceneName.clear();
  loading::loadFailed.Clear();
}

class MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    Runtime::Create(RuntimeOptions{});
  }
  void TearDown() override {
    Runtime::Destroy();
    Prefs::Close();
    ResetMenuStatics();
  }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame();
  }
  // Runs frames until at least `seconds` of game time have passed.
  static void RunFor(float seconds) {
    float end = Time::time() + seconds;
    while (Time::time() < end - 1e-5f) Runtime::Get().Frame();
  }
  // Runs frames until game time reaches `t` (seconds since the runtime started).
  static void RunUntil(float t) {
    while (Time::time() < t - 1e-5f) Runtime::Get().Frame();
  }
};

// The real menu scene on the project's assets.
class MenuSceneTest : public MenuTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets"));
    Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets");
    ASSERT_TRUE(SceneManager::LoadBuildList());
    MenuTest::SetUp();
  }
  // A hub that lives across scene loads, as the real one does.
  RecordingHub* AddHub() {
    GameObject* g = GameObject::Create("Hub");
    DontDestroyOnLoad(g);
    return g->AddComponent<RecordingHub>();
  }
  // Loads the menu scene at once and runs its first frame; fails the test on any load error.
  static void LoadMenu() {
    LogCapture log;
    ASSERT_TRUE(SceneManager::LoadSceneNow("MENU_VELTRANO"));
    Frames();
    for (const LogEntry& e : log.Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.message;
  }
  static GameObject* Obj(const char* path) { return GameObject::Find(path); }
  static AllMenuController_Veltrano* Controller() { return FindObjectOfType<AllMenuController_Veltrano>(); }
  // Presses at a screen point for one frame and releases in the next.
  static void Tap(Vector2 at) {
    Input::SimulateMousePosition(at);
    Input::SimulateMouseButton(0, true);
    Frames();
    Input::SimulateMouseButton(0, false);
    Frames();
  }
};

}  // namespace menutest
