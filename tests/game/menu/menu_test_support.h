#pragma once
// Shared by the menu tests: the game fixture (in-memory preference store, session statics put
// back after every test), a services hub stand-in that records what the pages report, and an
// upgrade page stand-in.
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
#include "game/game_test_support.h"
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

inline void ResetMenuStatics() { gametest::ResetSessionStatics(); }

using MenuTest = gametest::GameTest;

// The real menu scene on the project's assets.
class MenuSceneTest : public MenuTest {
 protected:
  void BeforeRuntime() override {
    UseProjectAssets();
    if (HasFatalFailure()) return;
    MenuTest::BeforeRuntime();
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
    testsupport::ExpectNoErrors(log);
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
