// The classic menus as a player goes through them: the program's main loop, headless from the
// classic splash, driven by the committed timeline docs/examples/classic_menu.json (legacy controls
// pressed by name, the level pager through the pointer). The run opens the options, the settings
// page and back twice, the user levels and back, the daily pop-up (play, close), the level page
// with its pager, tile 1, buys bike 2 and helmet 2, chooses the jacket tab and plays level 1, which
// hands over to "Loading" and on to "LEVEL1" with the rider in helmet 2; P pauses the level and the
// pause page's home button leads back to "Menu". A probe at the end of chosen frames records scene, page state, the
// stored cash and unlock strings and the classic statics. A second run on an empty store shows
// "NO CASH" for bike 2.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/gui_element.h"
#include "game/classic/menus/Menu.h"
#include "game/classic/menus/Menu_Orlek.h"
#include "game/classic/menus/SelectLevelNew.h"
#include "game/classic/ride/Leveltarget.h"
#include "game/core/gameEnum.h"
#include "game/core/loading.h"
#include "game/ride/LevelsManager.h"
#include "support/temp_dir.h"

namespace {

// Enough for both purchases: bike 2 takes 15000 and helmet 2 takes 200, which leaves the 14800
// expected from then on.
constexpr int kSeededCash = 30000;
// Has to lie beyond the last stop at frame 2490, or the run ends before every snapshot is taken.
constexpr int kRunFrames = 2520;

// Holds copies, because the scenes and statics move on while the app runs and the checks come
// after it has ended. Defaults such as -9 and -1 make a value that was never filled in stand out.
// The maps y and x hold only the objects found in that frame, so at() throws for a name that was
// absent.
struct Snapshot {
  std::string scene;
  bool menuActive = false, optionsActive = false, dailyMode = false, sliderOn = false;
  int coinsPos = 0, cash = -1, levelnumber = -9, bike = 0, helmet = 0, pagerPage = 0, levelToLoad = -9;
  std::string bikes, helmets, cost, levelname;
  std::map<std::string, float> y, x;
  float jacketAlpha = -1, timeScale = -1;
  bool paused = false;
  int jersey = 0, paint = 0, pack = 0;
  std::string helmetWorn, jerseyWorn, pantsWorn;  // the level rider's textures
  std::vector<std::string> errors;
};

// The label doubles as the key by which the first test finds its snapshot, so each one has to be
// unique.
struct Stop {
  int frame;
  const char* what;
};

// The frames belong to the input timeline and have to move with it. They rise from row to row, so
// snapshot i belongs to row i. The second test also reads rows 0, 13 and 14 by index, so a row
// inserted before those shifts what it sees.
const Stop kStops[] = {
    {348, "main page after the opening"},
    {432, "options"},
    {522, "settings"},
    {612, "options again"},
    {702, "main page again"},
    {792, "user levels"},
    {882, "main page after user levels"},
    {972, "daily pop-up"},
    {1032, "daily play"},
    {1092, "pop-up closed"},
    {1242, "level page"},
    {1392, "pager on page 3"},
    {1542, "pager on page 1"},
    {1650, "upgrade page"},
    {1770, "bike 2 bought"},
    {1950, "helmet 2 bought"},
    {2040, "jacket tab"},
    {2106, "play: Loading"},
    {2220, "LEVEL1 level 1"},
    {2370, "LEVEL1 paused"},
    {2490, "Pausehome: Menu"},
};

// Objects whose position goes into each snapshot. A check on another object's x or y needs its
// name here first.
const char* const kPlaced[] = {"MenuPage",    "SettingsPage", "SettingsPageMorvane", "SelectLevelPage",
                               "upgradePage", "UserlvlPage",  "allLevelsIn",         "tabJacket",
                               "Buy",         "Pausehome"};

// Registered as an engine module rather than created by the test, so the two share data through
// static fields. While record is null the probe does nothing, which keeps it out of runs that did
// not ask for it.
class ClassicProbe : public eng::EngineModule {
 public:
  static inline std::vector<Snapshot>* record = nullptr;
  static inline eng::LogCapture* log = nullptr;
  // Number of log entries that earlier snapshots have already gone through.
  static inline size_t logged = 0;

  void OnStep(eng::FrameStep step) override {
    // Acting on a single step of the frame keeps a stop from being recorded more than once.
    if (!record || step != eng::FrameStep::Present) return;
    for (const Stop& s : kStops)
      if (s.frame == eng::Time::frameCount()) record->push_back(Take());
  }

 private:
  static Snapshot Take() {
    Snapshot s;
    s.scene = eng::SceneManager::GetActiveScene().name;
    s.menuActive = Menu_Orlek::InMenuActive;
    s.optionsActive = Menu_Orlek::InOptionsActive;
    s.dailyMode = Menu::Isdialymode;
    // An empty reference counts as a slider that is off.
    s.sliderOn = Menu_Orlek::Slidercontrol.Get() && Menu_Orlek::Slidercontrol->activeSelf();
    s.coinsPos = Menu_Orlek::morecoinposs;
    // The fallbacks tell a key that was never stored from a stored zero: the run on an empty store
    // expects cash 0, not -1, at the bike stop.
    s.cash = eng::Prefs::GetInt(gameEnum::Earnedcash, -1);
    s.bikes = eng::Prefs::GetString(gameEnum::Bikesunlocked, "(none)");
    s.helmets = eng::Prefs::GetString(gameEnum::Helmetsunlocked, "(none)");
    s.levelnumber = Menu::Levelnumber;
    s.bike = Menu::countbike;
    s.helmet = Menu::counthelmet;
    s.levelname = loading::levelname;
    s.levelToLoad = LevelsManager::levelToLoad;
    // Stays 0 where no pager exists, which no checked page number equals.
    if (auto* pager = eng::FindObjectOfType<SelectLevelNew>()) s.pagerPage = pager->movingLevels;
    if (eng::GameObject* cost = eng::GameObject::Find("Cost"))
      if (auto* t = cost->GetComponent<eng::GuiText>()) s.cost = t->text;
    for (const char* name : kPlaced)
      if (eng::GameObject* g = eng::GameObject::Find(name)) {
        s.y[name] = g->transform()->position().y;
        s.x[name] = g->transform()->position().x;
      }
    // Any link from the object to its texture may be absent, as in a scene without the rider, and
    // then the name is "(none)" instead of a crash.
    auto worn = [](const char* part) -> std::string {
      eng::GameObject* g = eng::GameObject::Find(part);
      auto* r = g ? g->GetComponent<eng::Renderer>() : nullptr;
      auto m = r ? r->sharedMaterial() : nullptr;
      return m && m->mainTexture ? m->mainTexture->name : "(none)";
    };
    s.helmetWorn = worn("Head001");
    s.jerseyWorn = worn("Spine003");
    s.pantsWorn = worn("Thighs");
    s.jersey = Menu::countjersey;
    s.paint = Menu::countpaint;
    s.pack = Menu::countpack;
    s.timeScale = eng::Time::timeScale();
    s.paused = Leveltarget::ispaused;
    if (eng::GameObject* tab = eng::GameObject::Find("tabJacket"))
      s.jacketAlpha = tab->GetComponent<eng::GuiElement>()->color.a;
    std::vector<eng::LogEntry> entries = log->Entries();
    // Each snapshot takes only the errors since the one before. With 5 entries at one stop and 8
    // at the next, the second looks at entries 5, 6 and 7, so a failure is reported under the
    // stretch of the run that caused it.
    for (size_t i = logged; i < entries.size(); ++i)
      if (entries[i].level == eng::LogLevel::Error) s.errors.push_back(entries[i].message);
    logged = entries.size();
    return s;
  }
};
ENG_MODULE(ClassicProbe, 2000000)

class ClassicMenuRunTest : public ::testing::Test {
 protected:
  // The pointers lead to locals of Run, so they must not stay set for whatever uses the module
  // next.
  void TearDown() override {
    ClassicProbe::record = nullptr;
    ClassicProbe::log = nullptr;
  }
  // Runs the timeline on a data folder, seeded with `cash` when it is not negative.
  std::vector<Snapshot> Run(int cash) {
    EXPECT_FALSE(dir_.path().empty());
    // A negative amount leaves the folder untouched, which gives the empty store; 0 would already
    // store a value.
    if (cash >= 0) {
      EXPECT_TRUE(eng::Prefs::Open(dir_.path()));
      eng::Prefs::SetInt(gameEnum::Earnedcash, cash);
      // Closed before the app starts, since the app is given the same folder and has to find the
      // cash there.
      eng::Prefs::Close();
    }
    std::vector<Snapshot> stops;
    eng::LogCapture log;
    ClassicProbe::record = &stops;
    ClassicProbe::log = &log;
    // Goes with the new, empty capture: a count left from an earlier run would hide this run's
    // first errors.
    ClassicProbe::logged = 0;
    const std::string input = std::string(VELTRANO_SOURCE_DIR) + "/docs/examples/classic_menu.json";
    const int code = eng::RunApp({"--headless", "--scene", "ClassicSplash", "--frames", std::to_string(kRunFrames),
                                  "--offline", "--data-dir", dir_.path(), "--input", input, "--log-level", "warning"});
    ClassicProbe::record = nullptr;
    EXPECT_EQ(code, 0);
    // Too few snapshots mean that the run stopped early. The tests repeat the check as an
    // assertion, because they index the result.
    EXPECT_EQ(stops.size(), std::size(kStops));
    return stops;
  }
  TempDir dir_;
};

TEST_F(ClassicMenuRunTest, APlayerGoesFromTheSplashThroughLevelOneBackToTheMenu) {
  std::vector<Snapshot> stops = Run(kSeededCash);
  ASSERT_EQ(stops.size(), std::size(kStops));
  // Looking up an unknown label adds a null pointer, which the checks would then dereference, so
  // labels have to match kStops exactly.
  std::map<std::string, const Snapshot*> at;
  for (size_t i = 0; i < stops.size(); ++i) {
    at[kStops[i].what] = &stops[i];
    SCOPED_TRACE(kStops[i].what);
    for (const std::string& e : stops[i].errors) ADD_FAILURE() << e;
  }
  // The tolerance absorbs rounding in the animated positions, while open and closed places lie far
  // apart, such as 0.3 and -0.8.
  auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };

  const Snapshot& opening = *at["main page after the opening"];
  EXPECT_EQ(opening.scene, "Menu");
  EXPECT_TRUE(opening.menuActive);
  EXPECT_TRUE(near(opening.y.at("MenuPage"), 0));
  EXPECT_EQ(opening.cash, kSeededCash);
  // One character per bike, with 1 for an owned one: buying bike 2 turns this into "110000000".
  EXPECT_EQ(opening.bikes, "100000000");
  EXPECT_EQ(opening.levelnumber, 0) << "no level count stored before this start";

  EXPECT_TRUE(near(at["options"]->x.at("UserlvlPage"), -2.2f));
  EXPECT_TRUE(at["options"]->optionsActive);
  EXPECT_FALSE(at["options"]->menuActive);
  EXPECT_TRUE(near(at["options"]->y.at("SettingsPage"), 0));
  EXPECT_TRUE(near(at["settings"]->y.at("SettingsPageMorvane"), 0.3f));
  // The settings page lies one level below the options, so the options flag drops here and returns
  // after one step back.
  EXPECT_FALSE(at["settings"]->optionsActive);
  EXPECT_TRUE(at["options again"]->optionsActive);
  EXPECT_TRUE(near(at["options again"]->y.at("SettingsPageMorvane"), -0.8f));
  EXPECT_TRUE(at["main page again"]->menuActive);
  EXPECT_TRUE(near(at["main page again"]->y.at("SettingsPage"), -0.3972841f));

  EXPECT_TRUE(at["user levels"]->sliderOn);
  EXPECT_TRUE(near(at["user levels"]->x.at("UserlvlPage"), 0));
  EXPECT_EQ(at["user levels"]->coinsPos, -10);
  EXPECT_FALSE(at["main page after user levels"]->sliderOn);
  EXPECT_TRUE(at["main page after user levels"]->menuActive);

  EXPECT_FALSE(at["daily pop-up"]->menuActive);
  EXPECT_EQ(at["daily pop-up"]->coinsPos, -10);
  // Closing the pop-up does not clear this mode; it is still on when the level loads and goes off
  // with the menu's next start.
  EXPECT_TRUE(at["daily play"]->dailyMode);
  EXPECT_TRUE(at["pop-up closed"]->menuActive);

  EXPECT_TRUE(near(at["level page"]->y.at("SelectLevelPage"), 0.3f));
  EXPECT_FALSE(at["level page"]->menuActive);
  EXPECT_EQ(at["pager on page 3"]->pagerPage, 3);
  // The strip slides left as the page rises: from 1.39 on page 1 to -0.613 on page 3, about one
  // unit per page.
  EXPECT_TRUE(near(at["pager on page 3"]->x.at("allLevelsIn"), -0.613f));
  EXPECT_EQ(at["pager on page 1"]->pagerPage, 1);
  EXPECT_TRUE(near(at["pager on page 1"]->x.at("allLevelsIn"), 1.39f));

  const Snapshot& upgrade = *at["upgrade page"];
  EXPECT_EQ(upgrade.levelnumber, 1);
  EXPECT_TRUE(near(upgrade.y.at("upgradePage"), 0.3f));
  EXPECT_TRUE(near(upgrade.y.at("SelectLevelPage"), -0.8f));
  EXPECT_TRUE(near(upgrade.y.at("Buy"), 0.4f));

  EXPECT_EQ(at["bike 2 bought"]->cash, kSeededCash - 15000);
  EXPECT_EQ(at["bike 2 bought"]->bikes, "110000000");
  EXPECT_EQ(at["bike 2 bought"]->bike, 2);
  const Snapshot& helmet = *at["helmet 2 bought"];
  // The bike left 15000, so the helmet's price of 200 is checked along with the sum.
  EXPECT_EQ(helmet.cash, 14800);
  EXPECT_EQ(helmet.bikes, "110000000");
  EXPECT_EQ(helmet.helmets, "110000000");
  EXPECT_EQ(helmet.helmet, 2);
  EXPECT_EQ(helmet.cost, "");
  EXPECT_TRUE(near(at["jacket tab"]->jacketAlpha, 1));
  // The tab is dimmed to 0.35 while another one is chosen and fully opaque once it is tapped.
  EXPECT_TRUE(near(at["helmet 2 bought"]->jacketAlpha, 0.35f));
  EXPECT_EQ(at["jacket tab"]->cost, "") << "the tab's reset";

  const Snapshot& play = *at["play: Loading"];
  EXPECT_EQ(play.scene, "LEVEL1") << "the loading scene went on to the classic level";
  EXPECT_EQ(play.levelname, "LEVEL1");
  // Level number 1 in the menu corresponds to 0 here.
  EXPECT_EQ(play.levelToLoad, 0);
  EXPECT_EQ(play.cash, 14800);
  EXPECT_EQ(play.bikes, "110000000");
  EXPECT_EQ(play.helmets, "110000000");
  EXPECT_EQ(play.bike, 2);
  EXPECT_EQ(play.helmet, 2);
  EXPECT_TRUE(play.dailyMode) << "carried into the level";

  // From the level back to the menu: every stop keeps the purchases; the level keeps the statics
  // the menu handed over, and the menu's start sets them back (level 1, item 1 equipped, no daily
  // mode), bought items staying owned.
  struct Statics {
    const char* what;
    const char* scene;
    int bike, helmet;
    bool daily;
  };
  const Statics kBack[] = {{"LEVEL1 level 1", "LEVEL1", 2, 2, true},
                           {"LEVEL1 paused", "LEVEL1", 2, 2, true},
                           {"Pausehome: Menu", "Menu", 1, 1, false}};
  for (const Statics& row : kBack) {
    SCOPED_TRACE(row.what);
    const Snapshot& s = *at[row.what];
    EXPECT_EQ(s.scene, row.scene);
    EXPECT_EQ(s.cash, 14800);
    EXPECT_EQ(s.bikes, "110000000");
    EXPECT_EQ(s.helmets, "110000000");
    EXPECT_EQ(s.levelnumber, 1);
    EXPECT_EQ(s.levelToLoad, 0);
    EXPECT_EQ(s.bike, row.bike);
    EXPECT_EQ(s.helmet, row.helmet);
    // Nothing was bought or chosen on these three tabs, so they keep item 1 throughout.
    EXPECT_EQ(s.jersey, 1);
    EXPECT_EQ(s.paint, 1);
    EXPECT_EQ(s.pack, 1);
    EXPECT_EQ(s.dailyMode, row.daily);
  }
  const Snapshot& level = *at["LEVEL1 level 1"];
  EXPECT_FALSE(level.paused);
  EXPECT_FLOAT_EQ(level.timeScale, 1);
  // Read from the material on the rider, so it shows that the chosen number reached the model and
  // not just the static.
  EXPECT_EQ(level.helmetWorn, "Helmet2") << "the helmet bought in the shop";
  EXPECT_EQ(level.jerseyWorn, "jersy1");
  EXPECT_EQ(level.pantsWorn, "pant1");
  const Snapshot& paused = *at["LEVEL1 paused"];
  EXPECT_TRUE(paused.paused);
  EXPECT_FLOAT_EQ(paused.timeScale, 0);
  EXPECT_TRUE(near(paused.x.at("Pausehome"), 0.3f)) << "the pause page is on the screen";
  const Snapshot& home = *at["Pausehome: Menu"];
  // The pause had stopped time, so leaving through the home button has to start it again.
  EXPECT_FLOAT_EQ(home.timeScale, 1) << "the menu runs";
}

TEST_F(ClassicMenuRunTest, OnAnEmptyStoreBikeTwoShowsNoCash) {
  std::vector<Snapshot> stops = Run(-1);
  ASSERT_EQ(stops.size(), std::size(kStops));
  const Snapshot& bike = stops[14];
  // Guards the fixed index: if the stops are rearranged, the test ends here instead of checking
  // another page.
  ASSERT_STREQ(kStops[14].what, "bike 2 bought");
  EXPECT_EQ(bike.cost, "NO CASH");
  EXPECT_EQ(bike.cash, 0);
  // The same taps as in the first run, but the refused purchase leaves bike 2 locked and puts the
  // selection back on bike 1.
  EXPECT_EQ(bike.bikes, "100000000");
  EXPECT_EQ(bike.bike, 1);
  EXPECT_EQ(stops[0].levelnumber, 0) << "a fresh store starts at level 0 until a tile is tapped";
  EXPECT_EQ(stops[13].levelnumber, 1);
}

}  // namespace
