// The menu scene's start: which page opens for each start page, the opening sequence, the level
// state the riding scenes leave behind, and the main-menu report to the hub.
#include "engine/render/animator.h"
#include "game/menu/LevelSelection_Veltrano.h"
#include "game/menu/SelectWorld_QX.h"
#include "game/menu/SliderControllerNew.h"
#include "menu_test_support.h"

namespace menutest {

// The shared header declares these two components for several tests; their class entries stand
// here, in one source file. The two methods the menu calls on the upgrade page are listed with
// UpgradeStandIn.
ENG_CLASS(RecordingHub, eng::MonoBehaviour)
ENG_END()
ENG_CLASS(UpgradeStandIn, eng::MonoBehaviour)
ENG_METHOD(Open)
ENG_METHOD(OpenLvlSelection)
ENG_END()

namespace {

class MenuStartTest : public MenuSceneTest {
 protected:
  // What a level scene leaves behind when it loads the menu.
  static void LeaveLevelState() {
    // Each value differs from what the start is expected to leave, so the checks after the load
    // cannot pass on defaults: isreset goes from false to true, savepos from (3, 4, 5) to zero,
    // savepoint from (7, 7, 7) to (1, 1, 1). Level 4 turns up in the log line checked there.
    MenuSession::SelectedLevel = 4;
    MenuSession::isDailyChalLevelPlaying = true;
    ClassicLevelSession::EditorlevelComplete = true;
    ClassicLevelSession::Islevelcompleted = true;
    ClassicLevelSession::isreset = false;
    ClassicLevelSession::savepos = Vector3(3, 4, 5);
    GameController::savepoint = Vector3(7, 7, 7);
  }
  // True when the object and its parents are all active. An empty handle counts as closed, so a
  // false result alone does not prove that the object exists.
  static bool On(const Handle<GameObject>& h) { return h && h->activeInHierarchy(); }
};

// One start page and what the menu must look like after it; the rows in the test follow this field
// order.
struct StartCase {
  int page;
  float delayy;
  bool mainPage, worldSelection, levelSelection;  // right after the first frame
  // Differs from levelSelection for page 1 alone, whose level selection is still closed in the
  // first frame and opens after a wait.
  bool levelSelectionLater;                       // 0.25 s later
  bool titlesAtOnce;                              // entries 0 to 2 switched on in the first frame
};

TEST_F(MenuStartTest, EachStartPageOpensItsPagesAndClearsTheValue) {
  const StartCase cases[] = {
      {0, 5, true, false, false, false, false},  {1, 0, false, false, false, true, true},
      {2, 0, false, true, false, false, true},   {3, 0, false, false, true, true, true},
      {5, 2, false, false, false, false, false},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE("start page " + std::to_string(c.page));
    // The framework has already run SetUp for the test, so each row ends that run before starting
    // a fresh one; the framework's own TearDown closes the last row.
    TearDown();
    SetUp();
    // The hub must stand before the scene loads, or the reports made during the start would be
    // missed; it survives the load.
    RecordingHub* hub = AddHub();
    LeaveLevelState();
    MenuSession::startwithPage = c.page;
    LogCapture log;
    LoadMenu();
    // LoadMenu has run one frame by now, so this is the base from which the hub report is timed.
    const float firstFrame = Time::time();
    AllMenuController_Veltrano* ctl = Controller();
    ASSERT_NE(ctl, nullptr);
    // Start pages 0 to 3 go with entries 4 to 7 as well as their own, so eight entries are the
    // least the start needs.
    ASSERT_GE(ctl->pagePops.size(), 8u);
    EXPECT_TRUE(log.Contains("slected level4"));

    // The start page is used up by the load; left in place, it would steer the next visit to the
    // menu too.
    EXPECT_EQ(MenuSession::startwithPage, 0);
    EXPECT_FLOAT_EQ(ctl->delayy, c.delayy);
    EXPECT_EQ(On(ctl->pagePops[0]), c.mainPage);
    EXPECT_EQ(On(ctl->pagePops[1]), c.worldSelection);
    EXPECT_EQ(On(ctl->pagePops[2]), c.levelSelection);
    // Level state of the riding scenes, reset whatever the page.
    EXPECT_FALSE(ClassicLevelSession::EditorlevelComplete);
    EXPECT_FALSE(ClassicLevelSession::Islevelcompleted);
    EXPECT_TRUE(ClassicLevelSession::isreset);
    EXPECT_EQ(ClassicLevelSession::savepos, Vector3());
    EXPECT_EQ(GameController::savepoint, Vector3(1, 1, 1));
    EXPECT_FALSE(MenuSession::isDailyChalLevelPlaying);

    // For page 0 these stay off for now, because the opening sequence switches them on a moment
    // later.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(On(ctl->titleObjs[i]), c.titlesAtOnce) << "title " << i;
    EXPECT_FALSE(On(ctl->titleObjs[3]));  // as the scene left it
    if (c.page >= 1 && c.page <= 3) {
      EXPECT_FALSE(ctl->camAnimator->enabled());
    }

    // 0.15 s is short of page 1's 0.2 s wait, and the further 0.1 s below makes 0.25 s, which is
    // past it. The page number is part of the condition because page 3 rightly has level selection
    // open already.
    RunFor(0.15f);
    EXPECT_FALSE(On(ctl->pagePops[2]) && c.page == 1) << "level selection opened before 0.2 s";
    RunFor(0.1f);
    EXPECT_EQ(On(ctl->pagePops[2]), c.levelSelectionLater);
    if (c.page == 1) {
      EXPECT_EQ(hub->Count(ServicesHub::PageType::LvlSelection), 1);
    }

    // Runs well past the report due about 3.1 s after the first frame, so a count of 0 for the
    // other start pages is not merely a report still to come.
    RunUntil(4);
    EXPECT_EQ(hub->Count(ServicesHub::PageType::Menu), c.page == 0 ? 1 : 0);
    if (c.page == 0) {
      const RecordingHub::Report& r = hub->reports.front();
      EXPECT_EQ(r.page, ServicesHub::PageType::Menu);
      // The report carries level 1 even though level 4 was left selected before the load.
      EXPECT_EQ(r.level, 1);
      EXPECT_EQ(r.score, 0);
      // The tolerance is 0.05 s, three frames of 1/60 s, so a report from 3.05 to 3.15 s passes.
      EXPECT_NEAR(r.time - firstFrame, 3.1f, 3.0f / 60);  // each wait ends on a frame boundary
    }
  }
}

TEST_F(MenuStartTest, OpeningSequenceShowsTheTitlesAndHandsTheCameraBackAfterThreeSeconds) {
  LoadMenu();
  AllMenuController_Veltrano* ctl = Controller();
  // The looks at 0.05 and 0.15 s bracket the moment the titles come on; those at 3.0 and 3.2 s
  // bracket the camera's return.
  RunUntil(0.05f);
  EXPECT_FALSE(On(ctl->titleObjs[0]));
  RunUntil(0.15f);
  for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(On(ctl->titleObjs[i])) << i;
  EXPECT_FALSE(ctl->camAnimator->enabled());
  // The bike title slides in from x = −50 after a second; the badge grows in from 20 after two.
  EXPECT_FLOAT_EQ(ctl->titleObjs[2]->transform()->position().x, -50);
  EXPECT_FLOAT_EQ(ctl->titleObjs[3]->transform()->localScale().x, 20);
  RunUntil(3.0f);
  EXPECT_FALSE(ctl->camAnimator->enabled());
  RunUntil(3.2f);
  EXPECT_TRUE(ctl->camAnimator->enabled());
  EXPECT_NEAR(ctl->titleObjs[2]->transform()->localPosition().x, -5.2f, 1e-3f);  // back at rest
  EXPECT_NEAR(ctl->titleObjs[3]->transform()->localScale().x, 1, 1e-3f);
}

TEST_F(MenuStartTest, WithoutAHubTheSequenceEndsSilentlyAndTermsDoNothing) {
  LogCapture log;
  LoadMenu();
  RunUntil(3.2f);
  // The sequence reaches its report step without a hub and still goes on to return the camera.
  EXPECT_TRUE(log.Contains("Run menu actions.."));
  EXPECT_TRUE(Controller()->camAnimator->enabled());
  Controller()->Show_Terms();
  Controller()->Show_PrivacyPolicy();
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

TEST_F(MenuStartTest, ShowroomOpenedDuringTheOpeningKeepsItsCamera) {
  LoadMenu();
  AllMenuController_Veltrano* ctl = Controller();
  GameObject* page = GameObject::Create("UpgradePage");
  // Kept inactive until the sequence is under way, so the opening starts with the showroom closed.
  page->SetActive(false);
  ctl->upgradeScriptRef = page->AddComponent<UpgradeStandIn>();
  RunUntil(1);
  page->SetActive(true);  // the showroom opens and takes the camera
  ctl->camAnimator->SetEnabled(false);
  // Without an open showroom the animator is back on by 3.2 s, so finding it off at 3.3 s shows
  // that the sequence left it alone.
  RunUntil(3.3f);
  EXPECT_FALSE(ctl->camAnimator->enabled());
}

TEST_F(MenuStartTest, TermsAndPrivacyButtonsReachTheHub) {
  RecordingHub* hub = AddHub();
  LoadMenu();
  AllMenuController_Veltrano* ctl = Controller();
  Transform* main = ctl->pagePops[0]->transform();
  // Pressing the scene's own buttons covers their wiring too, not just the controller methods
  // behind them.
  main->Find("TermsButton")->gameObject()->GetComponent<Button>()->Press();
  main->Find("PrivacyButton")->gameObject()->GetComponent<Button>()->Press();
  EXPECT_EQ(hub->terms, 1);
  EXPECT_EQ(hub->privacy, 1);
}

TEST_F(MenuStartTest, EditorButtonOpensTheLevelEditor) {
  LoadMenu();
  AllMenuController_Veltrano* ctl = Controller();
  RunUntil(0.5f);
  // Opened after the menu has loaded, so it holds what the press and the editor's load log.
  LogCapture log;
  ctl->pagePops[0]->transform()->Find("EditorButton")->gameObject()->GetComponent<Button>()->Press();
  Frames(3);
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "LevelEditor");
  EXPECT_NE(GameObject::Find("Leveltarget"), nullptr);
}

TEST_F(MenuStartTest, PageNavigationAndBack) {
  // Start page 5 opens none of the main, world or level pages, so the test decides what is open at
  // each step.
  MenuSession::startwithPage = 5;
  LoadMenu();
  AllMenuController_Veltrano* ctl = Controller();
  Menu_Veltrano* main = ctl->menuScriptRef.Get();
  ASSERT_NE(main, nullptr);
  GameObject* upgrade = GameObject::Create("UpgradePage");
  upgrade->SetActive(false);
  auto* standIn = upgrade->AddComponent<UpgradeStandIn>();
  ctl->upgradeScriptRef = standIn;

  main->Open(0);
  EXPECT_TRUE(main->isMenuOpen());
  EXPECT_TRUE(On(ctl->pagePops[3]));  // the visible set comes with the page
  // Set by hand so that the check below shows the call clearing it, even though no page opens.
  MenuSession::IsMultiPlayer = true;
  main->OpenWorldSelection(true);  // no multiplayer page: nothing opens
  EXPECT_FALSE(main->isMenuOpen());
  EXPECT_FALSE(On(ctl->pagePops[1]));
  EXPECT_FALSE(MenuSession::IsMultiPlayer);

  // The multiplayer attempt closed the main page, so it has to be opened again first.
  main->Open(0);
  main->OpenWorldSelection(false);
  ASSERT_TRUE(On(ctl->pagePops[1]));
  ctl->selectWorldRef->OpenLevelSelection(2);
  EXPECT_EQ(MenuSession::selectedWorld, 2);
  EXPECT_FALSE(On(ctl->pagePops[1]));
  EXPECT_TRUE(On(ctl->pagePops[2]));

  // Back from level selection goes to world selection; nothing else is open then, so back does
  // nothing; back from the upgrade page returns to level selection.
  LogCapture log;
  ctl->CheckBack();
  EXPECT_TRUE(log.Contains(" -- CheckBack "));
  EXPECT_FALSE(On(ctl->pagePops[2]));
  EXPECT_TRUE(On(ctl->pagePops[1]));
  ctl->selectWorldRef->OpenMenu();
  EXPECT_TRUE(main->isMenuOpen());
  ctl->CheckBack();
  EXPECT_TRUE(main->isMenuOpen());
  // The main page is still open here, yet back now answers to the upgrade page. UpgradeStandIn
  // counts the call without opening level selection.
  upgrade->SetActive(true);
  ctl->CheckBack();
  EXPECT_EQ(standIn->backToLevels, 1);
}

TEST_F(MenuStartTest, FailedLoadHidesTheOverlayAndTheLoadingPage) {
  LoadMenu();
  AllMenuController_Veltrano* ctl = Controller();
  RunUntil(0.5f);
  ASSERT_TRUE(loading::Instance);
  GameObject* panel = loading::Instance->img.Get();
  GameObject* loadingPage = ctl->_gLoadingObj.Get();
  ASSERT_NE(loadingPage, nullptr);
  // No button started this load, so the loading page is shown by hand to give the failure
  // something to hide.
  loadingPage->SetActive(true);

  // What the scene manager hands back for a scene file with errors.
  auto op = std::make_shared<AsyncOperation>();
  loading::asyncObject = op;
  loading::asyncSceneName = "Game_Main";
  // One frame with the operation unfinished brings the overlay up, so its disappearance below is a
  // real change.
  Frames();
  EXPECT_TRUE(panel->activeSelf());
  // All three fields are set before the next frame, so the loader sees one finished, failed
  // operation.
  op->progress_ = 1;
  op->failed_ = true;
  op->done_ = true;
  LogCapture log;
  Frames();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(loadingPage->activeSelf());
  // The operation must be let go, or later frames would find the same failed load again.
  EXPECT_FALSE(loading::asyncObject);
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"Game_Main\" could not be loaded"), 1);
  Frames(5);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "MENU_VELTRANO");
  EXPECT_TRUE(Controller()->pagePops[0]->activeInHierarchy());
}

// A controller whose scene lacks pages: each missing entry is one log line, and the start goes on.
TEST_F(MenuTest, MissingPagesAndSoundPlayerAreLoggedAndSkipped) {
  for (int page : {2, 3}) {
    SCOPED_TRACE(page);
    GameObject* main = GameObject::Create("MainPage");
    main->AddComponent<Menu_Veltrano>();
    GameObject* g = GameObject::Create("Controller");
    // Inactive while it is filled in, so the controller starts with pagePops and the start page
    // already set.
    g->SetActive(false);
    auto* ctl = g->AddComponent<AllMenuController_Veltrano>();
    ctl->pagePops = {main};
    MenuSession::startwithPage = page;
    LogCapture log;
    g->SetActive(true);
    Frames();
    // With a single page in the list, start page 2 misses entry 6 and start page 3 misses entry 7.
    EXPECT_EQ(log.Count(LogLevel::Warning, "pagePops has no entry " + std::to_string(page + 4)), 1);
    // One line for each of titles 0 to 2, which these start pages switch on at once.
    EXPECT_EQ(log.Count(LogLevel::Warning, "titleObjs has no entry"), 3);
    EXPECT_EQ(MenuSession::startwithPage, 0);
    EXPECT_FALSE(main->activeSelf());
  }
  GameObject* row = GameObject::Create("Row");
  GameObject* g = GameObject::Create("Slider");
  auto* slider = g->AddComponent<SliderControllerNew>();
  slider->Slider = row;
  slider->isReady = true;
  Frames();
  LogCapture log;
  // Press and release fall in separate frames, so the slider sees both changes; the release is
  // what asks for the click sound.
  Input::SimulateMouseButton(0, true);
  Frames();
  Input::SimulateMouseButton(0, false);
  Frames();
  EXPECT_EQ(log.Count("no sound player for the release click"), 1);
}

}  // namespace
}  // namespace menutest
