// The level pages on small hand-built pages: the level-complete page (share toggle, daily
// challenge, badge, next level with and without the services hub), the 3D and canvas fail pages
// (taps, routing, one way out), the pause page (time stands, real-time tweens run) and the skip
// pop-up (price, refusal, unlock).
#include <chrono>
#include <functional>

#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/physics3d/collider.h"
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

namespace gametest {
namespace {

using PageType = ServicesHub::PageType;

// Stands in for the services hub: records reports, answers the rate pop-up at once and holds
// the upgrade pop-up's callback while `holdUpgrade` is set.
class PagesHub : public MonoBehaviour, public ServicesHub {
  ENG_COMPONENT(PagesHub)
 public:
  // One entry per report in call order, as page type and level; the third argument of RunActions
  // is dropped, so no test can check it through this list.
  std::vector<std::pair<PageType, int>> reports;
  std::vector<int> upgradeAsked;
  bool holdUpgrade = false;
  std::vector<Callback> held;
  int moreGames = 0;

  // The report is only recorded, so a page under test meets no other effect of it and the tests
  // can compare the whole list.
  void RunActions(PageType page, int level, int) override { reports.emplace_back(page, level); }
  void ShowRatePopWithCallback(int, Callback callback) override { callback(); }
  void CheckUpgradeUnlockPopup(int level, Callback callback) override {
    // The level is noted before the callback is run or stored, so a test can see that the page
    // asked even while the answer is still held back.
    upgradeAsked.push_back(level);
    if (holdUpgrade)
      held.push_back(std::move(callback));
    else
      callback();
  }
  void ShowMoreGames() override { ++moreGames; }
  void Termsofserviceuttonfunction() override {}
  void Privacypolicybuttonfunction() override {}

  // Adds the comparison result as 0 or 1, so reports for other page types do not count. LCPage and
  // LC, for instance, are separate types: the first comes on showing the level-complete page, the
  // second on leaving it.
  int Count(PageType page) const {
    int n = 0;
    for (auto& r : reports) n += r.first == page;
    return n;
  }
};

// Counts the fixed steps it sees.
class StepCounter : public MonoBehaviour {
  // Fixed steps depend on the time scale, so a counter that stands still across many frames shows
  // that the game is really paused and not just that the page is visible.
  ENG_COMPONENT(StepCounter)
 public:
  int steps = 0;
  void FixedUpdate() override { ++steps; }
};

ENG_CLASS(PagesHub, eng::MonoBehaviour)
ENG_END()
ENG_CLASS(StepCounter, eng::MonoBehaviour)
ENG_END()

constexpr int kFailLayer = 13;

// A headless level scene "Level" (build index 0); the build list holds the menu scene too unless
// the test asks for a build without it (the game as shipped today).
class PagesTest : public GameTest {
 protected:
  void SetUp() override { Use("with_menu"); }
  // The asset directory has to be chosen before the base SetUp and the scene load, which work from
  // it. A fixture picks its build by overriding SetUp with another directory name.
  void Use(const std::string& fixture) {
    UseAssetsAt(testsupport::FixtureDir("pages/" + fixture));
    // A fatal assertion inside a helper returns from that helper only, so the failure is checked
    // here before the set-up goes on.
    if (HasFatalFailure()) return;
    GameTest::SetUp();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
    Frames();
  }
  // Puts back static state that outlives a scene, so one test cannot colour the next. Tests with a
  // row table also call TearDown and SetUp by hand at the start of each row; the framework's own
  // SetUp is closed by the first of these calls and the last SetUp by the framework's TearDown.
  void TearDown() override {
    Time::SetTimeScale(1);
    MenuSession::startwithPage = 0;
    MenuSession::DailyChallangeActive = true;
    GameController::starsCollected = 0;
    Input::ClearTimeline();
    GameTest::TearDown();
  }

  // The hub belongs to the active scene and is reached through the static instance. Call this
  // before opening a page when the report made on showing matters, as the page reports during
  // Open.
  PagesHub* Hub() {
    auto* hub = GameObject::Create("AdManager")->AddComponent<PagesHub>();
    ServicesHub::instance = hub;
    return hub;
  }
  // The parent is set first and the position afterwards, so `at` is the place where the element
  // ends up. It serves as the rest pose that the animations must come back to.
  static GameObject* Element(const char* name, GameObject* parent, Vector3 at = Vector3()) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(parent->transform());
    g->transform()->SetPosition(at);
    return g;
  }
  // The menu scene was asked for: its load is running or it is the active scene already.
  static bool MenuRequested() {
    return loading::asyncObject != nullptr || SceneManager::GetActiveScene().name == "MENU_VELTRANO";
  }
  // Runs frames until the menu scene is active (its file is read on a worker), at most 10 s.
  static bool MenuReached() {
    // The limit is wall-clock time and not a number of frames, because headless frames can run
    // much faster than the worker reads the file.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
      if (SceneManager::GetActiveScene().name == "MENU_VELTRANO") return true;
      Frames();
    }
    return false;
  }
  // Frames until the time scale allows; counts frames when the game stands.
  static void RealFrames(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }
};

// ---- level-complete page -------------------------------------------------------------------------

class LevelCompleteTest : public PagesTest {
 protected:
  // Plain pointers into the current scene. They must not be read after the page is destroyed or
  // another scene has replaced this one, so tests check them before waiting for the menu.
  struct Page {
    LevelComplte_Veltrano* page = nullptr;
    GameObject* drop = nullptr;   // objectsType1
    GameObject* slide = nullptr;  // objectsType5
    std::vector<GameObject*> grow, pop, badge;
    GameObject* daily = nullptr;
    Text* note = nullptr;
    Text* caption = nullptr;
    Toggle* share = nullptr;
  };
  // A page as the scene holds it: hidden, its elements below it; `growCount` elements grow in.
  Page Make(size_t growCount = 6) {
    Page p;
    GameObject* root = GameObject::Create("LevelComplete");
    // Hidden before the page component is added, so showing it comes after all lists and
    // references below are filled in.
    root->SetActive(false);
    p.page = root->AddComponent<LevelComplte_Veltrano>();
    p.drop = Element("Panel", root, Vector3(0, 10, 0));
    p.slide = Element("Title", root, Vector3(5, 0, 0));
    p.page->objectsType1 = {p.drop};
    p.page->objectsType5 = {p.slide};
    for (size_t i = 0; i < growCount; ++i) {
      p.grow.push_back(Element("Grow", root));
      p.page->objectsType2.push_back(p.grow.back());
    }
    // Element 5 carries the note that showing must clear, so a shorter list leaves `note` null.
    // Element 2 is the cash line that a daily challenge hides.
    if (growCount > 5) p.note = p.grow[5]->AddComponent<Text>();
    if (p.note) p.note->text = "left from before";
    for (int j = 0; j < 2; ++j) {
      p.pop.push_back(Element("Button", root));
      p.page->objectsType3.push_back(p.pop.back());
    }
    p.badge = {Element("Badge", root), Element("BadgeText", root)};
    p.page->objectsType6 = {p.badge[0], p.badge[1]};
    p.caption = p.badge[1]->AddComponent<Text>();
    p.caption->text = "badge";
    p.page->textToShow = p.caption;
    p.daily = Element("DailyReward", root);
    // Starts hidden, so finding it active later proves that the page switched it on for a daily
    // challenge.
    p.daily->SetActive(false);
    p.page->dailyChallangeObject = p.daily;
    p.share = Element("ShareToggle", root)->AddComponent<Toggle>();
    p.share->SetIsOnWithoutNotify(false);
    p.page->canShare = p.share;
    return p;
  }
};

TEST_F(LevelCompleteTest, EveryFifthLevelTicksTheShareToggleOthersLeaveItAsSet) {
  struct Row {
    int level;
    bool before, after;
  };
  // Levels 5, 10 and 15 turn an unticked toggle on. The others return what they were given, both
  // ticked (1 and 7) and unticked (1, 4 and 14), which shows that the page never clears the
  // player's choice in these cases.
  const Row rows[] = {{1, false, false}, {1, true, true},   {4, false, false}, {5, false, true},
                      {10, false, true}, {15, false, true}, {7, true, true},   {14, false, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE("level " + std::to_string(r.level) + (r.before ? ", ticked before" : ""));
    MenuSession::SelectedLevel = r.level;
    Page p = Make();
    p.share->SetIsOnWithoutNotify(r.before);
    p.page->Open();
    EXPECT_TRUE(p.page->gameObject()->activeSelf());
    EXPECT_EQ(p.share->isOn(), r.after);
    // The frame after Destroy lets the removal take effect, so pages do not pile up from row to
    // row.
    Object::Destroy(p.page->gameObject());
    Frames();
  }
}

TEST_F(LevelCompleteTest, ElementsAnimateInToTheirRestPosesAndTheBadgeSlamsInAfterThePopIns) {
  MenuSession::SelectedLevel = 3;
  PagesHub* hub = Hub();
  // Any value other than (1, 1, 1) will do here; it makes the reset checked below visible.
  GameController::savepoint = Vector3(4, 5, 6);
  Page p = Make();
  p.page->Open();
  EXPECT_EQ(p.note->text, "");
  EXPECT_EQ(GameController::savepoint, Vector3(1, 1, 1));
  EXPECT_EQ(hub->reports, (std::vector<std::pair<PageType, int>>{{PageType::LCPage, 3}}));
  // The slide-in starts at once from val to the left; the badge waits.
  EXPECT_FLOAT_EQ(p.slide->transform()->position().x, 5 - 200);
  for (GameObject* g : p.badge) EXPECT_FALSE(g->activeSelf());

  // Anim2 comes 0.2 + 0.1 × (two pop-ins) seconds after the page showed.
  RunFor(0.38f);
  // With two pop-ins the badge is due at 0.2 + 0.1 × 2 = 0.4 s. The checks at 0.38 s and 0.43 s
  // sit on either side of that moment, so a change to the delay or to the number of pop-ins has to
  // move both.
  EXPECT_FALSE(p.badge[0]->activeSelf());
  RunFor(0.05f);
  for (GameObject* g : p.badge) EXPECT_TRUE(g->activeSelf());
  // Which of the names is shown is not fixed by the test, so each of the three is accepted.
  EXPECT_TRUE(p.caption->text == "Good Job!" || p.caption->text == "Exciting Drive!" ||
              p.caption->text == "You did it!")
      << p.caption->text;
  EXPECT_GT(p.badge[0]->transform()->localScale().x, 1.5f);  // slammed in from ten times its size

  // Shown again while everything still moves, the page still ends at the rest poses.
  RunFor(0.2f);
  // About 0.63 s after the first showing, elements may be away from their rest poses. If the
  // second Open took the current positions and scales as the new rest poses, the comparisons below
  // would fail.
  p.page->Close();
  p.page->Open();
  RunFor(3);
  EXPECT_EQ(p.drop->transform()->position(), Vector3(0, 10, 0));
  EXPECT_EQ(p.slide->transform()->position(), Vector3(5, 0, 0));
  for (GameObject* g : p.grow) EXPECT_EQ(g->transform()->localScale(), Vector3::one());
  for (GameObject* g : p.pop) EXPECT_EQ(g->transform()->localScale(), Vector3::one());
  for (GameObject* g : p.badge) EXPECT_EQ(g->transform()->localScale(), Vector3::one());
}

TEST_F(LevelCompleteTest, AFinishedDailyChallengePaysOnceAndReplacesTheCashLine) {
  MenuSession::SelectedLevel = 8;
  MenuSession::isDailyChalLevelPlaying = true;
  // The balance of 500 before the page opens separates the reward from what was there: 500 + 1000
  // gives the 1500 expected below.
  StoreManager::AddCoins(500, false);
  Page p = Make();
  p.page->Open();
  EXPECT_EQ(StoreManager::GetCoins(), 1500);
  EXPECT_FALSE(p.grow[2]->activeSelf());
  EXPECT_TRUE(p.daily->activeSelf());
  // Clearing this flag is what makes the reward a single payment: the second Open finds an
  // ordinary level and leaves the balance at 1500.
  EXPECT_FALSE(MenuSession::isDailyChalLevelPlaying);
  EXPECT_FALSE(MenuSession::DailyChallangeActive);

  p.page->Close();
  p.page->Open();
  EXPECT_EQ(StoreManager::GetCoins(), 1500);

  // An ordinary level pays nothing here and keeps its cash line.
  Page q = Make();
  q.page->Open();
  EXPECT_EQ(StoreManager::GetCoins(), 1500);
  EXPECT_TRUE(q.grow[2]->activeSelf());
  EXPECT_FALSE(q.daily->activeSelf());
}

TEST_F(LevelCompleteTest, ShortListsAndNoBadgeNamesAreLoggedAndSkipped) {
  MenuSession::SelectedLevel = 2;
  MenuSession::isDailyChalLevelPlaying = true;
  // Two growing elements give indices 0 and 1 only, so both the cash line at 2 and the note at 5
  // are missing. The daily flag above is needed, since the cash line is hidden for a daily
  // challenge.
  Page p = Make(2);
  p.page->BadgeNames.clear();
  LogCapture log;
  p.page->Open();
  // Runs past the 0.4 s at which the badge appears, because its name is picked only then. Without
  // this wait the badge warning would not have been logged yet.
  RunFor(0.5f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "objectsType2[5]"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "objectsType2[2]"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "badge names"), 1);
  EXPECT_EQ(StoreManager::GetCoins(), 1000);  // the rest of the showing goes on
  EXPECT_TRUE(p.daily->activeSelf());
  EXPECT_EQ(p.caption->text, "badge");
  EXPECT_TRUE(p.badge[0]->activeSelf());
}

TEST_F(LevelCompleteTest, NextLevelWaitsForTheHubsPopUpAndWithoutAHubGoesOnAtOnce) {
  struct Row {
    const char* name;
    bool hub, hold;
  };
  for (const Row& r : {Row{"hub holding its pop-up", true, true}, Row{"hub answering at once", true, false},
                       Row{"no hub", false, false}}) {
    SCOPED_TRACE(r.name);
    // Each row starts from a fresh scene, since the row before it ended in the menu scene and
    // changed static values.
    TearDown();
    SetUp();
    MenuSession::SelectedLevel = 6;
    // The stars and fails start above zero so that the zeros expected after leaving prove a reset.
    GameController::starsCollected = 3;
    GameController::totalFails = 4;
    PagesHub* hub = r.hub ? Hub() : nullptr;
    if (hub) hub->holdUpgrade = r.hold;
    Page p = Make();
    p.page->Open();
    LogCapture log;
    p.page->NextLevel();
    if (hub) {
      EXPECT_EQ(hub->upgradeAsked, std::vector<int>{6});
    }
    // With the answer held, nothing may move: the start page, the visible page, the scene and the
    // LC report all stay as they were until the stored callback runs.
    if (r.hold) {
      Frames(3);
      EXPECT_EQ(MenuSession::startwithPage, 0);
      EXPECT_TRUE(p.page->gameObject()->activeSelf());
      EXPECT_FALSE(MenuRequested());
      EXPECT_EQ(hub->Count(PageType::LC), 0);
      ASSERT_EQ(hub->held.size(), 1u);
      hub->held[0]();
    }
    // The page logs this line at error level when it goes on, so here it marks success. A count of
    // one also shows that the step after the pop-up ran once.
    EXPECT_EQ(log.Count(LogLevel::Error, "---- Checkanyupgradepopupinlevelcomplete Finished"), 1);
    EXPECT_EQ(MenuSession::startwithPage, 1);
    EXPECT_EQ(GameController::starsCollected, 0);
    EXPECT_EQ(GameController::totalFails, 0);
    // Read before MenuReached, as the page goes away with its scene once the menu is active.
    EXPECT_FALSE(p.page->gameObject()->activeSelf());
    if (hub) {
      EXPECT_EQ(hub->Count(PageType::LC), 1);
    }
    EXPECT_TRUE(MenuReached());
  }
}

TEST_F(LevelCompleteTest, HomeGoesThroughTheOverlayWithTheStartPageUnchangedReplayReloadsAtOnce) {
  MenuSession::SelectedLevel = 2;
  Page p = Make();
  p.page->Open();
  // An odd time scale set after opening shows that going home itself restores normal speed.
  Time::SetTimeScale(0.3f);
  p.page->GoHome();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(loading::asyncObject);
  EXPECT_EQ(MenuSession::startwithPage, 0);
  EXPECT_TRUE(MenuReached());

  ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
  Frames();
  loading::asyncObject.reset();  // no overlay here to clear it after the load
  // The handle turns false once its object is destroyed. The scene name is "Level" before and
  // after a replay, so the dead handle together with a newly found marker is what proves the
  // reload.
  Handle<GameObject> marker = GameObject::Find("LevelMarker");
  Page q = Make();
  q.page->Open();
  q.page->Replay();
  EXPECT_FALSE(loading::asyncObject);  // no overlay: the scene reloads at once
  Frames();
  EXPECT_FALSE(marker);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Level");
  EXPECT_NE(GameObject::Find("LevelMarker"), nullptr);
}

// ---- 3D fail page ---------------------------------------------------------------------------------

class FailPageTest : public PagesTest {
 protected:
  // This build has no menu scene, so a request to go there leaves the level standing and the page
  // can still be tapped and examined afterwards.
  void SetUp() override { Use("level_only"); }

  // The page as the scene holds it: hidden at the origin, its camera 10 m in front, the three
  // buttons small where the retry button rests, a level object between the camera and home.
  void Make() {
    GameObject* root = GameObject::Create("FailPage3D");
    root->SetActive(false);
    root->SetLayer(kFailLayer);
    fail = root->AddComponent<Levelfail>();
    sound = root->AddComponent<AudioSource>();
    sound->SetPlayOnAwake(false);
    sound->SetClip(Tone("jingle_fail"));
    // The camera looks along z at buttons lying at z = 0. Tap turns their positions into screen
    // points through this same camera, so both must stay on one line of sight.
    GameObject* camObj = Element("FailPageCamera", root, Vector3(0, 0.45f, -10));
    cam = camObj->AddComponent<Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 3.2f;
    cam->depth = 20;
    // The mask has just bit 13 set, the layer given to the buttons. Objects on other layers are
    // neither drawn by this camera nor meant to catch a tap.
    cam->cullingMask = 1 << kFailLayer;
    fail->targetCamera = cam;
    fail->Titleobj = title = Element("Title", root, Vector3(0, 6, 0));
    auto button = [&](const char* name) {
      GameObject* g = Element(name, root, Vector3(0, -0.01f, 0));
      g->SetLayer(kFailLayer);
      g->transform()->SetLocalScale(Vector3(0.05f, 0.05f, 1));
      // One unit high at full scale, the boxes do not overlap in their final rows: Home at 1.25
      // covers 0.75 to 1.75, Levelreplay at -0.01 covers -0.51 to 0.49 and Moregames at -1.3
      // covers -1.8 to -0.8. A tap on a centre therefore hits one button.
      g->AddComponent<BoxCollider>()->SetSize(Vector3(3, 1, 0.2f));
      return g;
    };
    fail->Home = home = button("Home");
    fail->Replay = replay = button("Levelreplay");
    fail->Moregames = more = button("Moregames");
    fail->Bg = bg = Element("Bg", root);
    // Part of the level, in the ray's way to home, on a layer the page's camera does not draw.
    GameObject* wall = GameObject::Create("Wall");
    // The wall covers y 0.75 to 1.75, exactly the row of Home, and stands at z -5 in front of it.
    // A tap on Home passes only if the page's ray skips layers outside the camera's mask.
    wall->transform()->SetPosition(Vector3(0, 1.25f, -5));
    wall->AddComponent<BoxCollider>()->SetSize(Vector3(20, 1, 1));

    GameObject* canvasPage = GameObject::Create("LevelFailPage");
    canvasPage->SetActive(false);
    fail->levelFail_BMRef = canvasPage->AddComponent<LevelFail_Veltrano>();
    pauseBtn = GameObject::Create("PauseButton");
    fail->pauseBtn = pauseBtn;
  }
  void Show() {
    // Activating the object is what starts the showing. The time is kept so that later waits count
    // from this moment.
    fail->gameObject()->SetActive(true);
    shownAt = Time::time();
  }
  // A press and release of the primary pointer over the object's centre, one frame each.
  void Tap(GameObject* g) {
    Vector3 s = cam->WorldToScreenPoint(g->transform()->position());
    Input::SimulateMousePosition(Vector2(s.x, s.y));
    Input::SimulateMouseButton(0, true);
    // A frame has to run between press and release so that the page sees each of them as its own
    // event.
    Frames();
    Input::SimulateMouseButton(0, false);
    Frames();
  }
  // Waits for the remainder and not for a further span, so the time used by taps in between does
  // not add up. After 0.45 s, for example, asking for 0.55 s runs just 0.1 s more.
  void WaitUntilShownFor(float seconds) { RunFor(shownAt + seconds - Time::time()); }

  Levelfail* fail = nullptr;
  AudioSource* sound = nullptr;
  Camera* cam = nullptr;
  GameObject *title = nullptr, *home = nullptr, *replay = nullptr, *more = nullptr, *bg = nullptr;
  GameObject* pauseBtn = nullptr;
  float shownAt = 0;
};

TEST_F(FailPageTest, ShowingBouncesTheButtonsIntoTheirRowsPlaysItsSoundAndHidesThePauseButton) {
  Make();
  // Switched on first, so that the check after Show proves the page hid the background. It returns
  // between 0.45 s and 0.55 s.
  bg->SetActive(true);
  Show();
  EXPECT_FALSE(bg->activeSelf());
  EXPECT_FALSE(pauseBtn->activeSelf());
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_EQ(fail->GetComponents<AudioSource>().size(), 2u);  // one added, the first one played
  EXPECT_FALSE(fail->retryReady);

  WaitUntilShownFor(0.45f);
  EXPECT_FALSE(bg->activeSelf());
  WaitUntilShownFor(0.55f);
  EXPECT_TRUE(bg->activeSelf());
  WaitUntilShownFor(1.05f);
  EXPECT_TRUE(fail->retryReady);
  EXPECT_FLOAT_EQ(title->transform()->position().y, 2.2f);
  EXPECT_FLOAT_EQ(home->transform()->position().y, 1.25f);
  EXPECT_FLOAT_EQ(replay->transform()->position().y, -0.01f);
  EXPECT_FLOAT_EQ(more->transform()->position().y, -1.3f);
  for (GameObject* b : {home, replay, more}) {
    EXPECT_NEAR(b->transform()->localScale().x, 1, 1e-4f) << b->name;
    EXPECT_NEAR(b->transform()->localScale().y, 1, 1e-4f) << b->name;
  }
}

TEST_F(FailPageTest, TapsWithinTheFirstSecondDoNothingThenTheHitButtonsNameRoutesThem) {
  struct Row {
    const char* first;  // the button tapped once the page takes taps
    int startPage;      // the menu's start page afterwards
  };
  for (const Row& r : {Row{"Home", 0}, Row{"Levelreplay", 1}}) {
    SCOPED_TRACE(r.first);
    TearDown();
    SetUp();
    MenuSession::SelectedLevel = 4;
    GameController::totalFails = 6;
    PagesHub* hub = Hub();
    Make();
    Show();
    LogCapture log;
    WaitUntilShownFor(0.5f);
    Tap(home);
    Tap(replay);
    // The tap takes two more frames; at 60 per second it ends near 0.98 s, still inside the first
    // second. Waiting longer here would let the tap count.
    WaitUntilShownFor(0.95f);
    Tap(replay);
    EXPECT_EQ(hub->Count(PageType::LF), 0);
    EXPECT_EQ(log.Count("--- loading lvl"), 0);

    WaitUntilShownFor(1.1f);
    Tap(more);  // more games asks the hub and leaves the page taking taps
    EXPECT_EQ(hub->moreGames, 1);
    EXPECT_EQ(hub->Count(PageType::LF), 0);

    // The row's text is the object's name and also what the page routes by, so renaming a button
    // in Make changes where its tap leads.
    GameObject* first = GameObject::Find(r.first);
    Tap(first);
    EXPECT_EQ(hub->Count(PageType::LF), 1);
    EXPECT_EQ(hub->reports.back(), std::make_pair(PageType::LF, 4));
    EXPECT_EQ(MenuSession::startwithPage, r.startPage);
    EXPECT_EQ(GameController::totalFails, 0);
    EXPECT_EQ(log.Count(LogLevel::Info, "GO home"), std::string(r.first) == "Home" ? 1 : 0);
    EXPECT_EQ(log.Count("--- loading lvlMENU_VELTRANO"), 1);
    // A tween on the tapped object shows that the visual answer to the tap starts along with the
    // way out.
    EXPECT_GT(Tween::Count(first), 0);  // the tapped button pops

    // The menu scene is not there: the page stays, but a second tap of either way out does nothing.
    Tap(home);
    Tap(replay);
    Tap(more);
    EXPECT_EQ(hub->Count(PageType::LF), 1);
    EXPECT_EQ(log.Count("--- loading lvl"), 1);
    EXPECT_EQ(MenuSession::startwithPage, r.startPage);
    EXPECT_EQ(hub->moreGames, 1);
  }
}

TEST_F(FailPageTest, WithoutTheHubMoreGamesOnlyAnimatesAndShowingAgainTakesTapsAgain) {
  Make();
  Show();
  WaitUntilShownFor(1.1f);
  LogCapture log;
  Tap(more);
  EXPECT_GT(Tween::Count(more), 0);
  EXPECT_EQ(log.Count("--- loading lvl"), 0);
  Tap(replay);
  EXPECT_EQ(log.Count("--- loading lvl"), 1);
  EXPECT_EQ(MenuSession::startwithPage, 1);

  // Hidden (the skip pop-up) and shown again: a fresh second of waiting, then taps count again.
  MenuSession::startwithPage = 0;
  // Hiding has to end the state in which a way out was already taken; otherwise the second showing
  // would ignore the tap on Home.
  fail->gameObject()->SetActive(false);
  Show();
  EXPECT_FALSE(fail->retryReady);
  WaitUntilShownFor(1.1f);
  Tap(home);
  // The count covers the whole capture: one load from Levelreplay before hiding and one from Home
  // after it.
  EXPECT_EQ(log.Count("--- loading lvl"), 2);
  EXPECT_EQ(MenuSession::startwithPage, 0);
}

// ---- canvas fail page -------------------------------------------------------------------------------

class CanvasFailPageTest : public PagesTest {
 protected:
  LevelFail_Veltrano* Make() {
    GameObject* root = GameObject::Create("LevelFailPage");
    root->SetActive(false);
    auto* page = root->AddComponent<LevelFail_Veltrano>();
    slide = Element("Panel", root, Vector3(3, 0, 0));
    grow = Element("Home", root);
    page->objectsType1 = {slide};
    page->objectsType2 = {grow};
    caption = Element("Caption", root)->AddComponent<Text>();
    page->textToShow = caption;
    return page;
  }
  GameObject *slide = nullptr, *grow = nullptr;
  Text* caption = nullptr;
};

TEST_F(CanvasFailPageTest, ShowingCaptionsReportsAndRestoresTimeRetryReturnsToLevelSelection) {
  MenuSession::SelectedLevel = 9;
  PagesHub* hub = Hub();
  LevelFail_Veltrano* page = Make();
  // Opened while time stands still, as after a pause; the page must set the speed back to 1 or its
  // own animations would not run.
  Time::SetTimeScale(0);
  page->Open();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  const std::vector<std::string> captions{"Try  again now!", "You Failed!", "Track Crash!", "Bike Busted!"};
  EXPECT_NE(std::find(captions.begin(), captions.end(), caption->text), captions.end()) << caption->text;
  EXPECT_EQ(hub->reports, (std::vector<std::pair<PageType, int>>{{PageType::LFPage, 9}}));
  // The slide starts 100 to the left of its rest pose, 3 - 100 = -97, and is back at 3 after the
  // run below.
  EXPECT_FLOAT_EQ(slide->transform()->position().x, 3 - 100);
  RunFor(2);
  EXPECT_EQ(slide->transform()->position(), Vector3(3, 0, 0));
  EXPECT_EQ(grow->transform()->localScale(), Vector3::one());

  GameController::totalFails = 3;
  page->Replay();
  EXPECT_FALSE(page->gameObject()->activeSelf());
  EXPECT_EQ(MenuSession::startwithPage, 1);
  EXPECT_EQ(GameController::totalFails, 0);
  // LF is reported on leaving and LFPage on showing, so this count is not touched by the report
  // checked above.
  EXPECT_EQ(hub->Count(PageType::LF), 1);
  EXPECT_TRUE(MenuReached());
}

TEST_F(CanvasFailPageTest, NoCaptionsAreLoggedAndTheCaptionStays) {
  LevelFail_Veltrano* page = Make();
  // An empty list leaves nothing to pick from; the page must warn and keep the text instead of
  // reading an element that is not there.
  page->failText.clear();
  caption->text = "as set";
  LogCapture log;
  page->Open();
  EXPECT_EQ(log.Count(LogLevel::Warning, "no fail captions"), 1);
  EXPECT_EQ(caption->text, "as set");
}

// ---- pause page -----------------------------------------------------------------------------------------

class PauseTest : public PagesTest {
 protected:
  Pause_Veltrano* Make() {
    GameObject* root = GameObject::Create("PausePage");
    root->SetActive(false);
    auto* page = root->AddComponent<Pause_Veltrano>();
    slide = Element("Panel", root, Vector3(2, 0, 0));
    page->objectsType1 = {slide};
    return page;
  }
  GameObject* slide = nullptr;
};

TEST_F(PauseTest, PausedTheFixedStepsStopWhileTheRealTimeTweensRun) {
  SoundManager* sm = SoundPlayer();
  sm->playBikeSound(1, 0, true);
  // The counter and a falling body share one object, so the test sees both halves of the pause: no
  // fixed steps and no movement under gravity.
  auto* counter = GameObject::Create("Bike")->AddComponent<StepCounter>();
  auto* body = counter->gameObject()->AddComponent<Rigidbody2D>();
  Pause_Veltrano* page = Make();
  // Proves that steps and music run before the pause, since a counter that never moved would pass
  // the later checks for nothing.
  Frames(10);
  ASSERT_GT(counter->steps, 0);
  ASSERT_TRUE(sm->MUSICSOURCE[0]->isPlaying());

  page->Open();
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(sm->MUSICSOURCE[0]->isPlaying());
  EXPECT_FALSE(sm->SOURCE4->isPlaying());
  // Taken after Open, so steps made before the pause are not counted against it.
  const int steps = counter->steps;
  const Vector3 at = body->transform()->position();
  const float startX = slide->transform()->position().x;
  EXPECT_FLOAT_EQ(startX, 2 - 100);
  RealFrames(0.25f);
  const float midX = slide->transform()->position().x;
  EXPECT_GT(midX, startX);
  EXPECT_LT(midX, 2);
  // 15 + 24 = 39 frames have passed by now, about 0.65 s of real time, which is enough for the
  // slide to end although game time has not moved.
  RealFrames(0.4f);
  EXPECT_FLOAT_EQ(slide->transform()->position().x, 2);
  EXPECT_EQ(counter->steps, steps);
  EXPECT_EQ(body->transform()->position(), at);

  page->Close();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(page->gameObject()->activeSelf());
  EXPECT_TRUE(sm->MUSICSOURCE[0]->isPlaying());
  // Resuming brings back the bike sound with its clip and its loop, not just the music; without
  // the loop it would fall silent after one pass.
  EXPECT_EQ(ClipOf(sm->SOURCE4), "s4c1");
  EXPECT_TRUE(sm->SOURCE4->isPlaying());
  EXPECT_TRUE(sm->SOURCE4->loop());
  Frames(10);
  EXPECT_GT(counter->steps, steps);
  EXPECT_LT(body->transform()->position().y, at.y);

  // Shown again before its slide ended, the page still ends at the rest pose.
  page->Open();
  // Six frames in, the slide is still on its way, so the next Open must return to the stored rest
  // pose and not to the place it had reached.
  RealFrames(0.1f);
  page->Close();
  page->Open();
  RealFrames(1);
  EXPECT_FLOAT_EQ(slide->transform()->position().x, 2);
}

TEST_F(PauseTest, ResumingKeepsMutedMusicOffAndEveryWayOutRestoresTime) {
  SoundManager* sm = SoundPlayer();
  // Muted before the pause, so resuming must tell music that the pause stopped from music the
  // player had turned off.
  sm->DisableMusic();
  Pause_Veltrano* page = Make();
  page->Open();
  page->Close();
  EXPECT_TRUE(SoundManager::ismutemusic);
  EXPECT_FALSE(sm->MUSICSOURCE[0]->isPlaying());

  page->Open();
  page->goHome();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(page->gameObject()->activeSelf());
  EXPECT_TRUE(MenuReached());

  ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
  Frames();
  loading::asyncObject.reset();  // no overlay here to clear it after the load
  Handle<GameObject> marker = GameObject::Find("LevelMarker");
  Pause_Veltrano* again = Make();
  again->Open();
  again->Replay();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(loading::asyncObject);
  Frames();
  EXPECT_FALSE(marker);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Level");
}

// ---- skip pop-up -----------------------------------------------------------------------------------------

class SkipTest : public PagesTest {
 protected:
  // Without a menu scene in the build, a paid skip still logs its load request but the level
  // stays, so the pages can be read afterwards.
  void SetUp() override { Use("level_only"); }
  SkipLevel_QX* Make() {
    GameObject* failObj = GameObject::Create("FailPage3D");
    // The fail page starts hidden, so finding it active later shows that leaving the pop-up
    // brought it up.
    failObj->SetActive(false);
    failPage = failObj->AddComponent<Levelfail>();
    GameObject* completeObj = GameObject::Create("LevelCompletePage");
    completeObj->SetActive(false);
    GameObject* gcObj = GameObject::Create("GameController");
    gc = gcObj->AddComponent<GameController>();
    GameObject* root = GameObject::Create("SkipLevelPage");
    root->SetActive(false);
    auto* skip = root->AddComponent<SkipLevel_QX>();
    skip->levelCompRef = completeObj->AddComponent<LevelComplte_Veltrano>();
    skip->_levelFailRef = failPage;
    skip->gameControllerRef = gc;
    balance = Element("Balance", root)->AddComponent<Text>();
    skip->coinsHave = balance;
    Frames();
    return skip;
  }
  Levelfail* failPage = nullptr;
  GameController* gc = nullptr;
  Text* balance = nullptr;
};

// The price is 10000, and unlocking a new level gives 2000 back: 12345 - 10000 + 2000 = 4345. Both
// the unlock and the 2000 are left out for an older level, for level 15 and for a daily challenge,
// where 10000 coins end at 0. With 9999 coins nothing changes.
TEST_F(SkipTest, TheExactPricePaysAndGoesOnLessIsRefused) {
  struct Row {
    const char* name;
    int coins, unlocked, level;
    bool daily;
    bool paid;
    int coinsAfter, unlockedAfter;
  };
  const Row rows[] = {
      {"exactly the price on the furthest level", 10000, 3, 3, false, true, 2000, 4},
      {"more than the price", 12345, 3, 3, false, true, 4345, 4},
      {"an older level", 10000, 5, 3, false, true, 0, 5},
      {"level 15", 10000, 15, 15, false, true, 0, 15},
      {"a daily challenge", 10000, 7, 7, true, true, 0, 7},
      {"one coin short", 9999, 3, 3, false, false, 9999, 3},
      {"no coins", 0, 3, 3, false, false, 0, 3},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TearDown();
    SetUp();
    MenuSession::selectedWorld = 1;
    MenuSession::SelectedLevel = r.level;
    MenuSession::isDailyChalLevelPlaying = r.daily;
    // Sets how far the player has come. The skip unlocks the next level when this equals the
    // selected level, as with 3 and 3, but not with 5 and 3.
    PlayerPrefManager::setIntVal(PlayerPrefManager::levels_Wa_Unlocked, r.unlocked);
    StoreManager::AddCoins(r.coins, false);
    SkipLevel_QX* skip = Make();
    skip->Open();
    EXPECT_EQ(balance->text, std::to_string(r.coins));

    LogCapture log;
    skip->SkipLevel();
    EXPECT_EQ(StoreManager::GetCoins(), r.coinsAfter);
    EXPECT_EQ(PlayerPrefManager::getIntVal(PlayerPrefManager::levels_Wa_Unlocked, 1), r.unlockedAfter);
    // Paying closes the pop-up, and closing shows the fail page, so the two states are opposite in
    // every row. A refusal leaves the pop-up open and the fail page hidden.
    EXPECT_EQ(skip->gameObject()->activeSelf(), !r.paid);
    EXPECT_EQ(failPage->gameObject()->activeSelf(), r.paid);
    EXPECT_EQ(MenuSession::startwithPage, r.paid ? 1 : 0);
    EXPECT_EQ(log.Count("--- loading lvlMENU_VELTRANO"), r.paid ? 1 : 0);
    EXPECT_EQ(log.Count(LogLevel::Info, "After skip success"), r.paid ? 1 : 0);
  }
}

TEST_F(SkipTest, ClosingShowsTheFailPageAgainAtNormalSpeed) {
  SkipLevel_QX* skip = Make();
  skip->Open();
  // Changed after Open, so the normal speed found at the end must come from Close.
  Time::SetTimeScale(0.3f);
  skip->Close();
  EXPECT_FALSE(skip->gameObject()->activeSelf());
  EXPECT_TRUE(failPage->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

}  // namespace
}  // namespace gametest
