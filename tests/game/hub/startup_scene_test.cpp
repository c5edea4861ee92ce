// Start-up: the first-scene decision, the menu request and its waits (8 s, the common file, the
// first menu-ad image), the session count, the loading screen and the welcome gate, with the
// configuration server answering at chosen moments of the test clock.
#include "engine/ui/canvas.h"
#include "game/core/loadRotater.h"
#include "game/hub/AnalyticsHandler.h"
#include "game/hub/CrashReportingInit.h"
#include "game/hub/ExitPopHandler.h"
#include "game/hub/FBLikeNewHandler.h"
#include "game/hub/FacebookHandler.h"
#include "game/hub/LevelAnalyticsSetup.h"
#include "game/hub/MenuAdPageHandler.h"
#include "game/hub/MoreGamesHandler.h"
#include "game/hub/Notifynow.h"
#include "game/hub/PhpEventHandler.h"
#include "game/hub/PlayServicesHandler.h"
#include "game/hub/PushNotificationsAndroid.h"
#include "game/hub/PushNotificator.h"
#include "game/hub/RatePopHandler.h"
#include "game/hub/SharePopHandler.h"
#include "game/hub/SocialBtnsController.h"
#include "game/hub/WebViewController.h"
#include "game/hub/WelcomePageHandler.h"
#include "served_support.h"

namespace hubtest {
namespace {

// Runs the hub against a local configuration server whose answers can be replaced, held and
// released, so a test decides when each file or image arrives. Start() builds the hub and counts
// menu loads, which shows that competing requests to open the menu lead to one load.
class StartupTest : public HubTest {
 protected:
  void SetUp() override {
    // The tests load real scenes, so the assets, the project and the build list come first. A
    // failed ASSERT in SetUp keeps the test body from running.
    ASSERT_TRUE(Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets"));
    Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets");
    ASSERT_TRUE(SceneManager::LoadBuildList());
    // Set before the base set-up, so that the hub's addresses lead to this fixture's server.
    options.options["config-host"] = server.host();
    HubTest::SetUp();
    // With the key stored the welcome gate lets the start go on; only the gate's own test deletes
    // it.
    Prefs::SetString("IsGotWelcomeGift", "true");
    menuLoads = 0;
  }
  void TearDown() override {
    // The handler captures this fixture, so it must be gone before the fixture is destroyed. Zero
    // means Start() never added one.
    if (counter_) SceneManager::sceneLoaded().Remove(counter_);
    HubTest::TearDown();
  }
  // The hub with its loader and a loading screen; counts loads of the menu scene.
  void Start() {
    MakeHub(true);
    GameObject* loadingScreen = GameObject::Create("Loading");
    loadingScreen->transform()->SetParent(hub->transform());
    hub->Loading = loadingScreen;
    // A test may call Start() again after Restart(); adding the handler once keeps a single menu
    // load from being counted twice.
    if (!counter_)
      counter_ = SceneManager::sceneLoaded().Add([this](SceneInfo s, LoadSceneMode) {
        if (s.buildIndex == 1) ++menuLoads;
      });
  }
  bool MenuShown() const { return SceneManager::GetActiveScene().name == "MENU_VELTRANO"; }
  // The common file with its MenuAdInPages replaced.
  std::string CommonWith(const std::string& menuAdInPages) {
    // The 15 is the length of the text MenuAdInPages=" including its opening quote, so the search
    // from there finds the closing quote. For a nine-character value that quote is at offset 24
    // and 25 characters are replaced. The attribute has to be in the file, since replace throws
    // when the position is past the end.
    std::string text = server.File("/ads2018/allcomman.xml");
    size_t at = text.find("MenuAdInPages=\"");
    text.replace(at, text.find('"', at + 15) + 1 - at, "MenuAdInPages=\"" + menuAdInPages + "\"");
    return text;
  }

  // A new fixture is made for each test, so held files and hit counts start afresh.
  ConfigServer server;
  int menuLoads = 0;
  int counter_ = 0;
};

TEST_F(StartupTest, OfflineTheMenuOpensAtEightSecondsNotBefore) {
  Http::SetOffline(true);
  LogCapture log;
  Start();
  Frames();
  // Times are measured from here, after the hub's first frames, and not from zero.
  const float start = Time::time();
  EXPECT_EQ(log.Count("No Internet Connection to get XML data"), 2);
  // The checks at 7.9 s and 8.1 s enclose the 8-second wait, so a menu that opens early fails as
  // well as one that opens late.
  RunUntil(start + 7.9f);
  EXPECT_FALSE(MenuShown());
  EXPECT_TRUE(hub->Loading->activeSelf());
  RunUntil(start + 8.1f);
  EXPECT_TRUE(MenuShown());
  EXPECT_EQ(menuLoads, 1);
  EXPECT_FALSE(hub->Loading->activeSelf());  // hidden once index 1 is there
  EXPECT_FALSE(xml->IsXmlDataLoaded);
  EXPECT_EQ(hub->RotationAdsList, (std::vector<int>{1, 2, 3}));  // defaults stay
  EXPECT_EQ(server.Hits("/ads2018/allcomman.xml"), 0);
}

TEST_F(StartupTest, ACommonFileWithoutMainMenuAdOpensTheMenuWhenRead) {
  // A zero in the first field means no ad for the main menu, so there is no image to wait for once
  // this file is read.
  server.Set("/ads2018/allcomman.xml", {200, CommonWith("0_0_0_0_0")});
  server.Hold("/ads2018/allcomman.xml");
  // Stays held until the end of the test, which shows that the menu depends on the common file
  // alone.
  server.Hold("/ads2018/Racing.xml");
  Start();
  Frames();
  const float start = Time::time();
  RunUntil(start + 2.0f);
  EXPECT_FALSE(MenuShown());
  server.Release("/ads2018/allcomman.xml");
  ASSERT_TRUE(PumpUntil([&] { return xml->IsXmlDataLoaded; }));
  Frames(3);
  EXPECT_TRUE(MenuShown());
  // The file was released at about 2 s, so this bound rules out that the 8-second request opened
  // the menu.
  EXPECT_LT(Time::time(), start + 2.2f);
  RunUntil(start + 9.0f);  // the 8-second request finds the menu loaded
  EXPECT_EQ(menuLoads, 1);
  server.Release("/ads2018/Racing.xml");
}

TEST_F(StartupTest, TheFirstMenuAdImageOpensTheMenuWhenItArrives) {
  server.Hold("/ads2018/img/menuad1.png");
  Start();
  Frames();
  const float start = Time::time();
  // Waits until the common file is read and the first image has been asked for. From here on, the
  // held image is what keeps the menu closed.
  ASSERT_TRUE(PumpUntil([&] { return xml->IsXmlDataLoaded && server.Hits("/ads2018/img/menuad1.png") == 1; }));
  EXPECT_EQ(hub->MenuAdInPages[0], 1);
  RunUntil(start + 3.0f);
  EXPECT_FALSE(MenuShown());
  // The index stays at -1 while no image has arrived and becomes 0 with the first one.
  EXPECT_EQ(hub->CurrentMenuAdIndex, -1);
  server.Release("/ads2018/img/menuad1.png");
  ASSERT_TRUE(PumpUntil([&] { return hub->CurrentMenuAdIndex == 0; }));
  Frames(3);
  EXPECT_TRUE(MenuShown());
  // Released at 3 s, so the image opened the menu and not the 8-second request.
  EXPECT_LT(Time::time(), start + 3.2f);
  // The other images follow, each fetched once; the 8-second request does nothing.
  ASSERT_TRUE(
      PumpUntil([&] { return hub->MenuAdTextures.size() == 3 && hub->MenuAdTextures[2] && hub->MenuAdTextures[1]; }));
  RunUntil(start + 9.0f);
  EXPECT_EQ(menuLoads, 1);
  for (const char* image : {"/ads2018/img/menuad1.png", "/ads2018/img/menuad2.png", "/ads2018/img/menuad3.png"})
    EXPECT_EQ(server.Hits(image), 1) << image;
}

TEST_F(StartupTest, SessionCountAndTheLoadingScreen) {
  Http::SetOffline(true);
  Start();
  Frames();
  EXPECT_EQ(hub->SessionCount, 1);
  EXPECT_EQ(Prefs::GetInt("SessionCount"), 1);
  EXPECT_EQ(hub->gameObject()->name, "AdManager");
  // Another scene than the menu leaves the loading screen up.
  hub->OnSceneLoaded(SceneInfo{"Game_Main", 2}, LoadSceneMode::Single);
  EXPECT_TRUE(hub->Loading->activeSelf());
  hub->OnSceneLoaded(SceneInfo{"MENU_VELTRANO", 1}, LoadSceneMode::Single);
  EXPECT_FALSE(hub->Loading->activeSelf());
  // Pop-ups: every child of the canvas but the last three.
  ASSERT_EQ(hub->Allpopups.size(), 1u);
  EXPECT_EQ(hub->Allpopups[0].Get(), popup->gameObject());
  // The stored values survive the restart, so the second start counts from 1 to 2.
  Restart();
  Start();
  Frames();
  EXPECT_EQ(hub->SessionCount, 2);
  EXPECT_EQ(Prefs::GetInt("SessionCount"), 2);
}

TEST_F(StartupTest, TheWelcomeGateWithAndWithoutTheKey) {
  Http::SetOffline(true);
  // The order matters: stored values survive Restart(), so a round without the key must come last,
  // or the round with it would find it deleted.
  for (bool withKey : {true, false}) {
    SCOPED_TRACE(withKey);
    Restart();
    if (!withKey) Prefs::DeleteKey("IsGotWelcomeGift");
    menuLoads = 0;
    // A new capture per round, so the count below covers this start only.
    LogCapture log;
    Start();
    Frames();
    // The message appears only when the key is missing and the hub looks for a page this test did
    // not build. The start must then go on to the menu instead of waiting for a page.
    EXPECT_EQ(log.Count("no welcome page under the hub"), withKey ? 0 : 1);
    RunFor(8.2f);
    EXPECT_TRUE(MenuShown());
    // Passing the gate without a page must not store the key, so the gift is still open at a later
    // start.
    EXPECT_EQ(Prefs::HasKey("IsGotWelcomeGift"), withKey);
    hub->LoadFirstScene();  // again after the menu: nothing
    Frames(2);
    EXPECT_EQ(menuLoads, 1);
  }
}

// The real start scene: one persistent root with the hub, its adapters, loader and reward handler;
// the loading screen; the pop-up canvas above every scene canvas, whose last three children are
// no pop-ups; the splash card's clip.
TEST_F(StartupTest, TheStartSceneHoldsTheHubObject) {
  Http::SetOffline(true);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Start"));
  Frames();
  AdManager* h = AdManager::instance.Get();
  ASSERT_NE(h, nullptr);
  GameObject* root = h->gameObject();
  EXPECT_EQ(root->name, "AdManager");
  EXPECT_EQ(root->transform()->parent(), nullptr);
  for (bool present :
       {root->GetComponent<DontDestroy>() != nullptr, root->GetComponent<AllAdsHandler>() != nullptr,
        root->GetComponent<FacebookAdHandler>() != nullptr, root->GetComponent<XMLLoadHandler>() != nullptr,
        root->GetComponent<IAPCallbacksHandler>() != nullptr})
    EXPECT_TRUE(present);
  EXPECT_EQ(h->Game_Category, AdManager::GameCategory::Racing);
  EXPECT_EQ(h->MenuAdUrl, server.host() + "/ads2018/Racing.xml");
  EXPECT_GT(h->WelcomeGiftReward, 0);
  EXPECT_GT(h->RewardToWatchAnotherVideo, 0);
  ASSERT_TRUE(h->Loading);
  EXPECT_TRUE(h->Loading->activeSelf());  // shown while the menu is awaited
  EXPECT_NE(h->Loading->GetComponentInChildren<loadRotater>(), nullptr);
  for (bool present :
       {root->GetComponent<WebViewController>() != nullptr, root->GetComponent<CBMessages>() != nullptr,
        root->GetComponent<AnalyticsHandler>() != nullptr, root->GetComponent<LevelAnalyticsSetup>() != nullptr,
        root->GetComponent<CrashReportingInit>() != nullptr, root->GetComponent<PlayServicesHandler>() != nullptr,
        root->GetComponent<Notifynow>() != nullptr, root->GetComponent<PushNotificator>() != nullptr,
        root->GetComponent<PushNotificationsAndroid>() != nullptr, root->GetComponent<FacebookHandler>() != nullptr,
        root->GetComponent<PhpEventHandler>() != nullptr})
    EXPECT_TRUE(present);
  ASSERT_TRUE(h->Canvasobj);
  // Nine pop-ups and the three last children that are not pop-ups make twelve.
  EXPECT_EQ(h->Canvasobj->childCount(), 12);
  // Every pop-up lies before the canvas's last three children, hidden until asked for.
  ASSERT_EQ(h->Allpopups.size(), 9u);
  // The order is that of the canvas children. The nullptr at index 7 marks a pop-up that is
  // identified by its FBLikeNewHandler component further down.
  const std::vector<Component*> popups = {CoinsClaimPopHandler::instance.Get(), MenuAdPageHandler::instance.Get(),
                                          MoreGamesHandler::instance.Get(),     WelcomePageHandler::instance.Get(),
                                          ExitPopHandler::instance.Get(),       RatePopHandler::instance.Get(),
                                          SharePopHandler::instance.Get(),      nullptr,
                                          SocialBtnsController::instance.Get()};
  for (size_t i = 0; i < popups.size(); ++i) {
    SCOPED_TRACE(i);
    if (popups[i]) {
      EXPECT_EQ(h->Allpopups[i].Get(), popups[i]->gameObject());
    }
    // Index 4, the exit pop-up's object, is exempt and may be active; its ExitInNoNet panel is
    // checked separately below.
    EXPECT_FALSE(h->Allpopups[i]->activeSelf() && i != 4) << h->Allpopups[i]->name;
  }
  EXPECT_NE(h->Allpopups[7]->GetComponent<FBLikeNewHandler>(), nullptr);
  EXPECT_FALSE(ExitPopHandler::instance->ExitInNoNet->activeSelf());
  EXPECT_EQ(MoreGamesHandler::instance->MGList.size(), 10u);
  EXPECT_EQ(RatePopHandler::instance->FillStars.size(), 5u);
  SocialBtnsController* social = SocialBtnsController::instance.Get();
  EXPECT_EQ((std::vector<int>{social->FBRewardCoins, social->YoutubeRewardCoins, social->TwitterRewardCoins,
                              social->InstagramRewardCoins}),
            (std::vector<int>{100, 150, 200, 250}));
  // Remembers the highest order among the start scene's other canvases now, because the menu load
  // replaces that scene. The last line compares the hub's canvas with it.
  int highest = 0;
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c->transform() != h->Canvasobj.Get()) highest = std::max(highest, c->sortingOrder);
  // An absolute time on the test clock, just past the 8-second wait of the offline start.
  RunUntil(8.2f);
  ASSERT_TRUE(MenuShown());
  ASSERT_TRUE(h->Canvasobj);  // it came along
  Canvas* hubCanvas = h->Canvasobj->gameObject()->GetComponent<Canvas>();
  ASSERT_NE(hubCanvas, nullptr);
  for (Canvas* c : FindObjectsOfType<Canvas>())
    if (c != hubCanvas) {
      // Checked again with the menu's own canvases, so the pop-ups lie above both scenes.
      EXPECT_GT(hubCanvas->sortingOrder, c->sortingOrder) << c->gameObject()->name;
    }
  EXPECT_GT(hubCanvas->sortingOrder, highest);
}

}  // namespace
}  // namespace hubtest
