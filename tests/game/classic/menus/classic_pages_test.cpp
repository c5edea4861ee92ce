// The smaller classic pages: the rider's outfit operations and start, the options and settings
// buttons, the splash and its level markers, the level pager and theme page, the chapter carousel
// and the loading starter.
#include "classic_menu_test_support.h"
#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/classic/menus/ClassicLoading.h"
#include "game/classic/menus/Helmetchange.h"
#include "game/classic/menus/Premenu.h"
#include "game/classic/menus/SelectLevelNew.h"
#include "game/classic/menus/SettingsBtns.h"

namespace classicmenutest {
namespace {

// ---- outfits

class OutfitTest : public ClassicMenuTest {
 protected:
  // The rider stays inactive until Jersey and Paint point at their objects, so the component first
  // runs with both handles set. The single frame after activation lets its start run, which means
  // a caller gets a rider whose start has already acted on the Menu counters; set those before
  // calling.
  Helmetchange* MakeRider() {
    GameObject* rider = GameObject::Create("rider");
    rider->SetActive(false);
    Cloth(rider);
    auto* outfit = rider->AddComponent<Helmetchange>();
    outfit->Jersey = Handle<GameObject>(Cloth(GameObject::Create("jersey")));
    outfit->Paint = Handle<GameObject>(Cloth(GameObject::Create("pants")));
    rider->SetActive(true);
    Frames(1);
    return outfit;
  }
  // Every call makes a new material and a new texture, so dressing one part cannot change another
  // through a shared material. The texture name "scene" marks a part as untouched in the strings
  // that Outfit() builds.
  static GameObject* Cloth(GameObject* g) {
    auto m = std::make_shared<Material>("cloth");
    m->mainTexture = std::make_shared<Texture2D>(2, 2);
    m->mainTexture->name = "scene";
    g->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
    return g;
  }
  // Reads the renderer's own material, where the outfit operations put their texture. A null
  // texture becomes "(none)", which keeps a part that lost its texture apart from one still
  // wearing "scene".
  static std::string Worn(const char* part) {
    auto t = Obj(part)->GetComponent<Renderer>()->material()->mainTexture;
    return t ? t->name : "(none)";
  }
  static std::string Outfit() { return Worn("rider") + " " + Worn("jersey") + " " + Worn("pants"); }
};

// The eight counters all hold different numbers, so the digit in a texture name tells which
// counter was read. "Helmet4 jersy4 pant4" can only come from the viewed pack, and "Helmet8 jersy8
// pant8" only from the equipped one. Parts that an operation must leave alone have to read
// "scene".
TEST_F(OutfitTest, EachOperationDressesItsPartsInItsNumber) {
  struct Row {
    const char* op;
    const char* worn;
  };
  // Viewed 2 (helmet), 3 (jersey), 4 (pack), 5 (trousers); equipped 6, 7, 8, 9.
  const Row rows[] = {
      {"Viewhelmettexture", "Helmet2 scene scene"},   {"Viewjersytexture", "scene jersy3 scene"},
      {"Viewpainttexture", "scene scene pant5"},      {"Viewpacktexture", "Helmet4 jersy4 pant4"},
      {"Changehelmettexture", "Helmet6 scene scene"}, {"Changejersytexture", "scene jersy7 scene"},
      {"Changepainttexture", "scene scene pant9"},    {"Changepacktexture", "Helmet8 jersy8 pant8"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.op);
    // Parts are looked up by name, so each row needs a runtime without the rider of the row
    // before. The Menu counters are static members and are reset on their own, before the row's
    // values go in.
    NewRuntime();
    ResetClassicStatics();
    Menu::helmetcount = 2, Menu::jerseycount = 3, Menu::packcount = 4, Menu::paintcount = 5;
    Menu::counthelmet = 6, Menu::countjersey = 7, Menu::countpack = 8, Menu::countpaint = 9;
    Helmetchange* rider = MakeRider();  // this scene is not "Menu": the start dresses; undo it
    // Each part gets a fresh texture named "scene", borrowed from a throwaway object. Without this
    // step the clothes put on by the start would stay on the parts the operation does not touch,
    // and the comparison would mix the two.
    for (const char* part : {"rider", "jersey", "pants"})
      Obj(part)->GetComponent<Renderer>()->material()->mainTexture =
          Cloth(GameObject::Create("x"))->GetComponent<Renderer>()->sharedMaterial()->mainTexture;
    // The operation is called by name and without arguments. A false result ends the test here,
    // because the outfit would then show only the reset look and say nothing about the operation.
    ASSERT_TRUE(CallMethod(rider, row.op, nullptr, 0));
    EXPECT_EQ(Outfit(), row.worn);
  }
}

TEST_F(OutfitTest, OutsideTheMenuTheStartPutsOnTheEquippedOutfit) {
  struct Row {
    const char* name;
    int viewedPack;
    const char* worn;
  };
  // The viewed pack selects the source: 3 takes one number for all parts from the equipped pack, 1
  // takes each part's own equipped number.
  const Row rows[] = {{"viewed pack 3 dresses the equipped pack", 3, "Helmet1 jersy1 pant1"},
                      {"viewed pack 1 dresses the equipped parts", 1, "Helmet2 jersy5 pant7"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    NewRuntime();
    ResetClassicStatics();
    Menu::packcount = row.viewedPack;
    // The equipped pack differs from the numbers of the parts in both rows. In the first, 1 must
    // win over 2, 5 and 7 and also over the viewed 3; in the second, the equipped 4 must not
    // appear anywhere in "Helmet2 jersy5 pant7".
    Menu::countpack = row.viewedPack == 3 ? 1 : 4;
    Menu::counthelmet = 2, Menu::countjersey = 5, Menu::countpaint = 7;
    MakeRider();
    EXPECT_EQ(Outfit(), row.worn);
  }
}

TEST_F(OutfitTest, AMissingTextureLeavesThePartWithoutOne) {
  // No helmet texture is found for number 12, and the part ends with a null texture instead of
  // keeping "scene". The jersey still gets its number 1, so a failed lookup does not stop that
  // part from being dressed.
  Menu::counthelmet = 12;
  MakeRider();
  EXPECT_EQ(Worn("rider"), "(none)");
  EXPECT_EQ(Worn("jersey"), "jersy1");
}

// ---- options and settings

class SettingsTest : public ClassicMenuTest {
 protected:
  // The buttons are not made children of the pages, so they stay where they are while pages slide
  // and a tap can reach any of them at any time. Whether a tap acts is then decided by the
  // component's state alone. Neighbours stand 0.2 apart and are 0.1 wide, so one tap cannot hit
  // two.
  void MakePages() {
    for (const char* page : {"MenuPage", "SettingsPage", "SettingsPageMorvane"}) GameObject::Create(page);
    Tex("SetOptionBtn", 0.2f, 0.5f, 0.1f, 0.1f);
    Tex("SettingsBtn", 0.4f, 0.5f, 0.1f, 0.1f);
    Tex("AchivmentBtn", 0.6f, 0.5f, 0.1f, 0.1f);
    Tex("LeaderboardBtn", 0.8f, 0.5f, 0.1f, 0.1f);
    Tex("backSettingsPage", 0.5f, 0.2f, 0.1f, 0.1f);
    GameObject* g = GameObject::Create("settings");
    g->AddComponent<SettingsBtns>();
    g->AddComponent<SettingsPageNew>();
    Frames(1);
  }
};

TEST_F(SettingsTest, OptionButtonsActOnlyWhileTheOptionsPageIsIn) {
  MakePages();
  Tap("SettingsBtn");
  // The wait is as long as the one that lets a real slide finish below, so a wrongly started slide
  // would have moved the page away from 0 by now.
  RunFor(1.5f);
  EXPECT_FLOAT_EQ(Y("SettingsPageMorvane"), 0) << "the main page is in: nothing";
  // Puts the options page in, which is what lets SettingsBtn act. The tap clears InOptionsActive
  // at once, before the slide has run, and that keeps the options buttons inert until
  // backSettingsPage sets it again.
  Menu_Orlek::OptionsUp();
  Tap("SettingsBtn");
  EXPECT_FALSE(Menu_Orlek::InOptionsActive);
  RunFor(1.5f);
  EXPECT_NEAR(Y("SettingsPageMorvane"), 0.3f, 1e-5f);
  EXPECT_NEAR(Y("SettingsPage"), -0.3972841f, 1e-5f);
  Tap("SetOptionBtn");
  EXPECT_FALSE(Menu_Orlek::InMenuActive) << "inert while the settings page is in";
  Tap("backSettingsPage");
  EXPECT_TRUE(Menu_Orlek::InOptionsActive);
  RunFor(1.5f);
  EXPECT_NEAR(Y("SettingsPage"), 0, 1e-5f);
  EXPECT_NEAR(Y("SettingsPageMorvane"), -0.8f, 1e-5f);
  Tap("AchivmentBtn");
  Tap("LeaderboardBtn");
  EXPECT_TRUE(Menu_Orlek::InOptionsActive) << "these never act";
  Tap("SetOptionBtn");
  EXPECT_TRUE(Menu_Orlek::InMenuActive);
  EXPECT_FALSE(Menu_Orlek::InOptionsActive);
}

// ---- splash and level markers

class SplashTest : public ClassicMenuTest {};

TEST_F(SplashTest, TheMenuOpensAtFourSecondsAndTheScreenStaysOn) {
  // The flag is static and outlives the test. It is cleared first so that the true seen after one
  // frame must come from Premenu, and cleared again at the end so that later tests do not inherit
  // it.
  Application::keepScreenOn = false;
  // The title starts transparent so that its fade can be seen: alpha is still 0 at 1.5 s and has
  // reached 1 by 2.05 s, well before the scene changes.
  Tex("Title", 0.5f, 0.5f)->color.a = 0;
  GameObject::Create("splash")->AddComponent<Premenu>();
  Frames(1);
  EXPECT_TRUE(Application::keepScreenOn);
  RunUntil(1.5f);
  EXPECT_FLOAT_EQ(Alpha("Title"), 0);
  RunUntil(2.05f);
  EXPECT_NEAR(Alpha("Title"), 1, 1e-5f);
  const std::string start = SceneManager::GetActiveScene().name;
  RunUntil(3.99f);
  Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, start) << "not before 4 s";
  RunUntil(4.05f);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
  Application::keepScreenOn = false;
}

TEST_F(SplashTest, LevelNumbersAreReadFromMarkerNames) {
  struct Row {
    const char* name;
    std::optional<int> n;
  };
  // The name must begin with "Level", and all that follows must be digits, at least one of them.
  // "Level7 " fails on its trailing space and "SubLevel3" on its beginning. 99999999999 is larger
  // than an int can hold (2147483647) and gives no value instead of a wrapped number.
  const Row rows[] = {{"Level12", 12},
                      {"Level1", 1},
                      {"Level", std::nullopt},
                      {"SubLevel3", std::nullopt},
                      {"LevelComplete_End", std::nullopt},
                      {"Level99999999999", std::nullopt},
                      {"Post", std::nullopt},
                      {"Level7 ", std::nullopt}};
  for (const Row& row : rows) EXPECT_EQ(Gotolevel::LevelNumber(row.name), row.n) << row.name;
}

TEST_F(SplashTest, ATapOnAMarkerWithinAHundredUnitsLogsItsNumber) {
  GameObject* cam = GameObject::Create("cam");
  cam->AddComponent<Camera>();
  auto* picker = cam->AddComponent<Gotolevel>();
  picker->Cam = Handle<Camera>(cam->GetComponent<Camera>());
  // Markers stand on the camera's axis, so a tap in the middle of the screen points straight at
  // them. The box is 0.2 deep, which puts its near face 0.1 before z: 49.9 for a marker at 50,
  // within reach, and 100.9 for one at 101, just out of it.
  auto post = [](const char* name, float z) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition({0, 0, z});
    g->AddComponent<BoxCollider>()->SetSize({2, 2, 0.2f});
  };
  post("Level12", 50);
  Frames(1);
  const Vector2 middle(W() / 2.0f, H() / 2.0f);
  LogCapture log;
  TapAt(middle);
  EXPECT_EQ(log.Count("i value 12"), 1);
  // The first marker would still be hit at 49.9 units, so each case starts in an empty runtime and
  // builds its camera and picker again.
  NewRuntime();
  cam = GameObject::Create("cam");
  cam->AddComponent<Camera>();
  picker = cam->AddComponent<Gotolevel>();
  picker->Cam = Handle<Camera>(cam->GetComponent<Camera>());
  post("Level5", 101);
  post("SubLevel3", 101);
  Frames(1);
  log.Clear();
  TapAt(middle);
  EXPECT_EQ(log.Count("i value"), 0) << "beyond 100 units";
  NewRuntime();
  cam = GameObject::Create("cam");
  cam->AddComponent<Camera>();
  cam->AddComponent<Gotolevel>()->Cam = Handle<Camera>(cam->GetComponent<Camera>());
  // At 20 units the marker is well within reach, so only its name can keep the log empty:
  // LevelNumber gives no value for "SubLevel3".
  post("SubLevel3", 20);
  Frames(1);
  log.Clear();
  TapAt(middle);
  EXPECT_EQ(log.Count("i value"), 0) << "no number after the fifth character";
}

// ---- level pager and theme page

class PagerTest : public ClassicMenuTest {
 protected:
  // The pager is built inactive because its start reads movingLevels and the handles; activating
  // it earlier would start it on page 1 whatever the argument says. The row is placed at x 1.39,
  // the position of page 1, even when another page is asked for.
  SelectLevelNew* MakePager(int movingLevels = 1) {
    GameObject* g = GameObject::Create("pager");
    g->SetActive(false);
    auto* pager = g->AddComponent<SelectLevelNew>();
    GameObject* row = GameObject::Create("allLevelsIn");
    row->transform()->SetLocalPosition({1.39f, 0, 0});
    pager->allLevelsIn = Handle<GameObject>(row);
    Handle<GuiTexture>* dots[] = {&pager->dots1, &pager->dots2, &pager->dots3, &pager->dots4, &pager->dots5};
    for (int p = 0; p < 5; ++p) {
      // The scale 0.01 by 0.014 given here is the full size of a dot, to which the shown page's
      // dot must grow back. Other dots are shrunk to 0.
      GuiTexture* d = Tex("dot" + std::to_string(p + 1), 0.4f + 0.05f * p, 0.1f, 0.01f, 0.014f);
      *dots[p] = Handle<GuiTexture>(d);
    }
    Tex("backSelLevel", 0.1f, 0.9f, 0.1f, 0.1f);
    Tex("nextSelLevel", 0.9f, 0.5f, 0.1f, 0.1f);
    Tex("prevSelLevel", 0.1f, 0.5f, 0.1f, 0.1f);
    pager->movingLevels = movingLevels;
    // The main page waits in its down place and the level page is in, so the back button has two
    // pages to move and both moves can be measured.
    GameObject::Create("MenuPage")->transform()->SetPosition({0, -1.0894f, 0});
    GameObject::Create("SelectLevelPage")->transform()->SetPosition({0, 0.3f, 0});
    g->SetActive(true);
    Frames(1);
    return pager;
  }
  static Vector3 Scale(const char* dot) { return Obj(dot)->transform()->localScale(); }
};

TEST_F(PagerTest, NextAndPreviousSlideTheRowAndGrowTheShownPagesDot) {
  SelectLevelNew* pager = MakePager();
  RunFor(0.5f);
  EXPECT_NEAR(Scale("dot1").x, 0.01f, 1e-6f);
  LogCapture log;
  // The press is made by hand instead of with Tap so that its own frame can be checked. The dot
  // shrinks, the page number advances and the line is logged on the press, before the button is
  // released and before the row moves.
  Input::SimulateMousePosition(Centre("nextSelLevel"));
  Input::SimulateMouseButton(0, true);
  Frames(1);
  EXPECT_FLOAT_EQ(Scale("dot1").x, 0) << "shrunk at once";
  EXPECT_EQ(pager->movingLevels, 2);
  EXPECT_EQ(log.Count("this is nextSelLevel btn 1 : 2"), 1);
  Input::SimulateMouseButton(0, false);
  Frames(1);
  EXPECT_NEAR(Obj("allLevelsIn")->transform()->localPosition().x, 1.39f, 1e-5f) << "the slide waits 0.05 s";
  RunFor(1);
  EXPECT_NEAR(Obj("allLevelsIn")->transform()->localPosition().x, 0.39f, 1e-5f);
  EXPECT_NEAR(Scale("dot2").x, 0.01f, 1e-6f);
  EXPECT_NEAR(Scale("dot2").y, 0.014f, 1e-6f);
  // The steps between pages are not equal: 1.000, 1.003, 0.999 and 0.968. Each page therefore has
  // its own x, looked up as pageX[page - 1], and paging back must land on the same values.
  const float pageX[] = {1.39f, 0.39f, -0.613f, -1.612f, -2.58f};
  for (int page = 3; page <= 5; ++page) {
    Tap("nextSelLevel");
    RunFor(1);
    EXPECT_NEAR(Obj("allLevelsIn")->transform()->localPosition().x, pageX[page - 1], 1e-5f) << page;
  }
  Tap("nextSelLevel");  // on page 5: shrinks dots 1-4, nothing else
  RunFor(1);
  EXPECT_EQ(pager->movingLevels, 5);
  EXPECT_NEAR(Scale("dot5").x, 0.01f, 1e-6f);
  for (int page = 4; page >= 1; --page) {
    Tap("prevSelLevel");
    RunFor(1);
    EXPECT_NEAR(Obj("allLevelsIn")->transform()->localPosition().x, pageX[page - 1], 1e-5f) << page;
  }
  Tap("prevSelLevel");  // on page 1: shrinks dots 2-5, nothing else
  RunFor(1);
  EXPECT_EQ(pager->movingLevels, 1);
  EXPECT_NEAR(Scale("dot1").x, 0.01f, 1e-6f);
  EXPECT_FLOAT_EQ(Scale("dot2").x, 0);
}

TEST_F(PagerTest, BackReturnsToTheMainPage) {
  MakePager();
  LogCapture log;
  Tap("backSelLevel");
  EXPECT_TRUE(Menu_Orlek::InMenuActive);
  EXPECT_EQ(log.Count("this is back btn"), 1);
  RunFor(2);
  EXPECT_NEAR(Y("MenuPage"), 0, 1e-5f);
  EXPECT_NEAR(Y("SelectLevelPage"), -0.8f, 1e-5f);
}

TEST_F(PagerTest, AScenePageOutsideOneToFiveIsClampedWithOneLine) {
  // Values below 1 become 1 and values above 5 become 5, so 0 and -2 end on page 1 and 6 on page
  // 5. The tap on the arrow that leads further out shows that the clamped page then behaves as a
  // true end page.
  for (int start : {0, 6, -2}) {
    SCOPED_TRACE(start);
    NewRuntime();
    // The capture must be open before MakePager, because the warning is logged while the pager
    // starts in there.
    LogCapture log;
    SelectLevelNew* pager = MakePager(start);
    EXPECT_EQ(pager->movingLevels, start < 1 ? 1 : 5);
    EXPECT_EQ(log.Count(LogLevel::Warning, "level pager"), 1);
    Tap(start < 1 ? "prevSelLevel" : "nextSelLevel");
    EXPECT_EQ(pager->movingLevels, start < 1 ? 1 : 5);
  }
}

class ThemeTest : public ClassicMenuTest {
 protected:
  // The two sizes set how many looks each list holds, so a test can leave lists short. They must
  // be filled before activation, as the component checks them when it starts.
  SelectLevelTheme* MakeTheme(size_t lit, size_t plain) {
    const char* names[] = {"backSelTheme", "250Mts",     "500Mts",   "1000Mts",      "enterNameSrart",
                           "iceTheme",     "nightTheme", "skyTheme", "fantasyTheme", "desertTheme"};
    // Buttons are 0.05 wide at steps of 0.09, from x 0.05 to 0.86, so a tap reaches just one of
    // them unless a test moves them together.
    for (int i = 0; i < 10; ++i) Tex(names[i], 0.05f + 0.09f * i, 0.5f, 0.05f, 0.05f);
    Tex("overlap", 0.5f, 0.2f);
    GameObject* g = GameObject::Create("theme");
    g->SetActive(false);
    auto* theme = g->AddComponent<SelectLevelTheme>();
    for (size_t i = 0; i < lit; ++i) theme->selectedTex.push_back(Named("lit" + std::to_string(i)));
    for (size_t i = 0; i < plain; ++i) theme->resetTex.push_back(Named("plain" + std::to_string(i)));
    g->SetActive(true);
    Frames(1);
    return theme;
  }
  static std::shared_ptr<Texture2D> Named(const std::string& name) {
    auto t = std::make_shared<Texture2D>(2, 2);
    t->name = name;
    return t;
  }
  // The names appear in the order of the look lists: index 0 for 250, 1 for 500 and 2 for 1000. A
  // button still wearing its nameless first texture adds an empty string, which is why some
  // expected values end in a space.
  static std::string Looks() { return TexName("250Mts") + " " + TexName("500Mts") + " " + TexName("1000Mts"); }
};

TEST_F(ThemeTest, DistanceButtonsLightOneAtATimeAndTheOthersOnlyLog) {
  MakeTheme(3, 3);
  Tap("500Mts");
  EXPECT_EQ(Looks(), "plain0 lit1 plain2");
  Tap("500Mts");
  EXPECT_EQ(Looks(), "plain0 lit1 plain2") << "twice keeps it lit";
  Tap("1000Mts");
  EXPECT_EQ(Looks(), "plain0 plain1 lit2");
  Tap("250Mts");
  EXPECT_EQ(Looks(), "lit0 plain1 plain2");
  const char* logged[][2] = {{"backSelTheme", "this is select theme back btn"},
                             {"enterNameSrart", "this is enterNameSrart btn"},
                             {"iceTheme", "this is iceTheme btn"},
                             {"nightTheme", "this is nightTheme btn"},
                             {"skyTheme", "this is skyTheme btn"},
                             {"fantasyTheme", "this is fantasyTheme btn"},
                             {"desertTheme", "this is desertTheme btn"}};
  for (const auto& row : logged) {
    LogCapture log;
    Tap(row[0]);
    EXPECT_EQ(log.Count(row[1]), 1) << row[0];
    // The 250 button was lit last, and the look is compared after every tap, so a button that only
    // logs must not disturb the chosen distance.
    EXPECT_EQ(Looks(), "lit0 plain1 plain2");
  }
}

TEST_F(ThemeTest, OverlappingButtonsBothRunInTableOrder) {
  MakeTheme(3, 3);
  // One tap now hits two buttons. The 250 button runs first and gives "lit0 plain1 plain2", then
  // the 500 button rewrites all three looks to "plain0 lit1 plain2".
  Obj("500Mts")->transform()->SetPosition(Obj("250Mts")->transform()->position());
  LogCapture log;
  Tap("250Mts");
  EXPECT_EQ(log.Count("this is 250 MTS btn"), 1);
  EXPECT_EQ(log.Count("this is 500 MTS btn"), 1);
  EXPECT_EQ(Looks(), "plain0 lit1 plain2") << "the later button's look wins";
}

TEST_F(ThemeTest, ShortLookListsLeaveTheirButtonsAloneWithOneLine) {
  LogCapture log;
  // Only lit0, plain0 and plain1 exist. A tap on 1000 finds both plain looks but no lit2, and the
  // later tap on 250 finds lit0 and plain1 but no plain2, so the 1000 button is never changed.
  // Both short lists together give one warning.
  MakeTheme(1, 2);
  EXPECT_EQ(log.Count(LogLevel::Warning, "distance buttons"), 1);
  Tap("1000Mts");
  EXPECT_EQ(Looks(), "plain0 plain1 ") << "no lit 1000 look: that button keeps its texture";
  Tap("250Mts");
  EXPECT_EQ(Looks(), "lit0 plain1 ");
}

// ---- chapter carousel

class ChapterTest : public ClassicMenuTest {
 protected:
  // Chapter 1 gets no lock object, since it is open from the beginning. Icons and locks are made
  // with zero position and size because the carousel lays them out itself when it starts. The
  // slider begins at x -0.013, which is also its right bound.
  Chapterselection* MakeCarousel() {
    GameObject* slider = GameObject::Create("slider");
    slider->transform()->SetPosition({-0.013f, 0, 0});
    for (int c = 1; c <= 16; ++c) {
      Tex("icon" + std::to_string(c), 0, 0, 0, 0);
      if (c > 1) Tex("lock" + std::to_string(c), 0, 0, 0, 0);
    }
    GameObject* g = GameObject::Create("chapters");
    g->SetActive(false);
    auto* carousel = g->AddComponent<Chapterselection>();
    carousel->sliderpage = Handle<GameObject>(slider);
    g->SetActive(true);
    Frames(1);
    return carousel;
  }
  // Relies on Find returning null for a lock that has been hidden, so a lock counts as shown for
  // as long as it can be found by name.
  static int ShownLocks() {
    int n = 0;
    for (int c = 2; c <= 16; ++c) n += GameObject::Find("lock" + std::to_string(c)) != nullptr;
    return n;
  }
  static float SliderX() { return Obj("slider")->transform()->position().x; }
};

TEST_F(ChapterTest, TheStoredCountOpensChaptersAndBadCountsKeepTheLastLocks) {
  struct Row {
    bool stored;
    int value;
    int shown;  // locks shown
  };
  // A valid count n leaves 16 - n locks: 5 leaves 11 and 16 leaves none, while an empty store
  // counts as 1. The order of rows matters: 17 and -1 are refused and show the 11 locks of the row
  // with 5, so the last valid count outlives both the runtime and the store.
  const Row rows[] = {{false, 0, 15}, {true, 16, 0}, {true, 5, 11}, {true, 17, 11}, {true, -1, 11}, {true, 1, 15}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.value);
    NewRuntime();
    ASSERT_TRUE(Prefs::OpenInMemory());
    if (row.stored) Prefs::SetInt("archerylocks", row.value);
    MakeCarousel();
    EXPECT_EQ(ShownLocks(), row.shown);
  }
}

TEST_F(ChapterTest, IconsAreLaidOutInARowThatMovesWithTheSlider) {
  MakeCarousel();
  GuiTexture* icon3 = Obj("icon3")->GetComponent<GuiTexture>();
  // Width and height both come from the screen width, so the shapes do not depend on the aspect
  // ratio. At a width of 1280 the icon is 256 by 256 and the lock 102.4 by 153.6.
  EXPECT_EQ(icon3->pixelInset, Rect(0, 0, 0.2f * W(), 0.2f * W()));
  EXPECT_NEAR(icon3->transform()->position().x, 0.49f, 1e-5f);
  EXPECT_NEAR(icon3->transform()->position().y, 0.29f, 1e-5f);
  EXPECT_EQ(icon3->transform()->parent(), Obj("slider")->transform());
  GuiTexture* lock3 = Obj("lock3")->GetComponent<GuiTexture>();
  EXPECT_EQ(lock3->pixelInset, Rect(0, 0, 0.08f * W(), 0.12f * W()));
  // The lock hangs on its icon and the icon on the slider, so moving the slider alone carries the
  // whole row.
  EXPECT_EQ(lock3->transform()->parent(), icon3->transform());
}

TEST_F(ChapterTest, DragsInTheBandMoveTheRowWithInertiaBetweenTheBounds) {
  Chapterselection* c = MakeCarousel();
  const float mid = H() * 0.5f;
  PressAt({600, mid});
  Frames(1);
  EXPECT_TRUE(c->mousedown);
  // One pixel moves the row by 0.001, so 100 px take it from -0.013 to -0.113. The 50 px of the
  // release frame add 0.05, giving -0.163, and the first frame after that coasts 0.9 of the last
  // step, 0.045, to -0.208.
  Input::SimulateMousePosition({500, mid});  // 100 px to the left in one frame
  Frames(1);
  EXPECT_NEAR(SliderX(), -0.013f - 0.1f, 1e-5f);
  ReleaseAt({450, mid});  // the release frame still moves the row by its own 50 px
  Frames(1);
  EXPECT_FALSE(c->mousedown);
  EXPECT_EQ(c->clickedon, "none");
  EXPECT_NEAR(SliderX(), -0.163f, 1e-5f);
  Frames(1);
  EXPECT_NEAR(SliderX(), -0.163f - 0.05f * 0.9f, 1e-5f) << "coasts on";
  // The coast must die out: after 200 frames, two readings five frames apart have to agree.
  Frames(200);
  const float rest = SliderX();
  Frames(5);
  EXPECT_NEAR(SliderX(), rest, 1e-5f);
  PressAt({500, mid});
  Frames(1);
  // 10000 px would move the row by 10 units, and the next drag by -30.5, so both go far past the
  // limits. The row must then stand exactly on a bound.
  Input::SimulateMousePosition({10500, mid});
  Frames(1);
  EXPECT_FLOAT_EQ(SliderX(), -0.013f) << "never beyond the right bound";
  Input::SimulateMousePosition({-20000, mid});
  Frames(1);
  EXPECT_FLOAT_EQ(SliderX(), -2.38f) << "nor the left one";
}

TEST_F(ChapterTest, TheBandEdgesAndTheFivePixelTapRule) {
  struct Row {
    float band;  // press height in screen heights
    bool drags;
  };
  // Both edges are outside the band: a press at 0.2 or 0.75 of the height starts no drag, while
  // 0.21 and 0.74 do.
  const Row rows[] = {{0.2f, false}, {0.21f, true}, {0.74f, true}, {0.75f, false}, {0.9f, false}, {0.1f, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.band);
    NewRuntime();
    ASSERT_TRUE(Prefs::OpenInMemory());
    Chapterselection* c = MakeCarousel();
    PressAt({300, row.band * H()});
    Frames(1);
    EXPECT_EQ(c->mousedown, row.drags);
    ReleaseAt({300, row.band * H()});
    Frames(1);
  }
  // A press on an icon is a tap until a frame moves it more than 5 pixels.
  NewRuntime();
  ASSERT_TRUE(Prefs::OpenInMemory());
  Chapterselection* c = MakeCarousel();
  const Vector2 on = Centre("icon2");
  PressAt(on);
  Frames(1);
  EXPECT_TRUE(c->directclick);
  EXPECT_EQ(c->clickedon, "icon2");
  Input::SimulateMousePosition(on + Vector2(5, 0));
  Frames(1);
  EXPECT_TRUE(c->directclick) << "5 px is still a tap";
  Input::SimulateMousePosition(on + Vector2(11, 0));
  Frames(1);
  EXPECT_FALSE(c->directclick) << "a 6 px frame ends it";
  ReleaseAt(on);
  Frames(1);
  // An icon above the band is still recognised.
  Obj("icon1")->transform()->SetPosition({0.1f, 0.85f, 0.1f});
  // At height 0.85 the icon lies above the upper edge of 0.75. No drag starts, yet clickedon is
  // set, so naming the pressed icon does not depend on the band.
  PressAt(Centre("icon1"));
  Frames(1);
  EXPECT_FALSE(c->mousedown);
  EXPECT_EQ(c->clickedon, "icon1");
}

// ---- loading starter

class LoadingStarterTest : public ClassicMenuTest {};

TEST_F(LoadingStarterTest, WithoutANameItGoesBackToTheMenu) {
  LogCapture log;
  GameObject::Create("starter")->AddComponent<ClassicLoading>();
  // The frames give the component time to start, to find no level name and to bring up the Menu
  // scene.
  Frames(2);
  EXPECT_EQ(log.Count(LogLevel::Warning, "no classic level"), 1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
}

}  // namespace
}  // namespace classicmenutest
