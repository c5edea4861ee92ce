// The menu loop as a player goes round it: the program's main loop, headless from build index 0
// (offline, so the start scene opens the menu after its 8-second wait, at frame 483), driven by the committed timeline
// docs/examples/menu_loop.json, which presses the real controls (canvas buttons by name; tiles, the 3D fail page and
// the showroom bike through the pointer). The run goes from the main menu to world 1's level row, opens tile 1's
// showroom, buys helmet 2, chooses pack 2 and turns the bike, rides level 1 to the level-complete page, goes on to the
// row with tile 2 at the focus point, rides level 2 with a pause, crashes and retries, rides it again, crashes and pays
// the skip, and opens tile 3's showroom. At each stop a probe at the end of the frame records the scene, the open
// pages, the stored keys and the balance, and the error lines logged since the stop before; the test then compares
// every stop with what a player would see.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "game/core/MenuSession.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/StoreManager.h"
#include "game/menu/BikeUpgrade_Menu.h"
#include "game/menu/LevelButtonsCreator_QX.h"
#include "game/menu/LevelSObject.h"
#include "game/menu/LevelSelection_Veltrano.h"
#include "game/menu/ObjectOrbitRotator.h"
#include "game/menu/UpgradeController_QX.h"
#include "game/ride/BikeUpgrade.h"
#include "game/ride/RBike.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSeededCoins = 5000;
constexpr int kRunFrames = 4631;

// The pages and level copies a stop looks for; each is recorded as open or not.
const char* const kWatched[] = {
    "MainPage",          "WorldSelection",   "LevelSelection", "Showroom/UpgradePage", "Showroom/UpgradePage/BuyAlert",
    "LevelCompletePage", "LevelFailPage",    "PausePage",      "SkipLevelPage",        "FailPage3D",
    "W1_Level01(Clone)", "W1_Level02(Clone)"};

struct Snapshot {
  int64_t frame = 0;
  std::string scene;
  std::map<std::string, bool> open;
  int coins = 0;
  int unlockedW1 = 0;  // stored, -1 when absent
  std::string lockString;
  int totalScore = 0;
  int world = 0, level = 0;
  int bikeMenu = 0, levelBike = 0, levelHelmet = 0;
  float time = 0, timeScale = 0;
  float bikeTurn = 0;               // the showroom bike's turn, degrees about y
  bool focusedTile = false;         // the selected level's tile stands at the row's focus point
  int riderDown = -1;               // RBike::holded in a level
  std::vector<std::string> errors;  // error lines since the previous stop
};

struct Stop {
  int frame;
  const char* what;
};

// Frames where the probe looks, each a moment the timeline leads to.
const Stop kStops[] = {
    {881, "main menu after the opening"},
    {1181, "tile 1's showroom"},
    {1431, "helmet 2 bought"},
    {1631, "pack 2 chosen, bike turned"},
    {1696, "level 1 started"},
    {2431, "level 1 complete"},
    {2571, "level row after next"},
    {2743, "level 2 started"},
    {2961, "paused"},
    {3011, "still paused, 50 frames on"},
    {3041, "resumed"},
    {3361, "crashed: the 3D fail page"},
    {3471, "retried: the level row"},
    {3641, "level 2 again"},
    {4131, "crashed again"},
    {4241, "the skip pop-up"},
    {4381, "skipped: the level row"},
    {4581, "tile 3's showroom"},
};

// The game's own error lines: the showroom's item trace, the level-complete hand-over, the
// services hub's interstitial gate (offline, no network is in the rotation) and the crashed
// rider's right leg leaving the bike's 3D copy.
bool GameOwnErrorLine(const std::string& line) {
  for (const char* own :
       {"----- SHOW BIKE ::::: ", "----- Unlocked", "----- LOCKED", "---- Checkanyupgradepopupinlevelcomplete Finished",
        "----------- Ads Not Activated", "------- Wait for addelay or Ads Not Activated"})
    if (line.find(own) != std::string::npos) return true;
  return line == "f3";
}

class LoopProbe : public eng::EngineModule {
 public:
  static inline std::vector<Snapshot>* record = nullptr;
  static inline eng::LogCapture* log = nullptr;
  static inline size_t logged = 0;

  void OnStep(eng::FrameStep step) override {
    if (!record || step != eng::FrameStep::Present) return;
    const int64_t frame = eng::Time::frameCount();
    for (const Stop& s : kStops)
      if (s.frame == frame) record->push_back(Take(frame));
  }

 private:
  static Snapshot Take(int64_t frame) {
    Snapshot s;
    s.frame = frame;
    s.scene = eng::SceneManager::GetActiveScene().name;
    for (const char* name : kWatched) {
      eng::GameObject* g = eng::GameObject::Find(name);
      s.open[name] = g && g->activeInHierarchy();
    }
    s.coins = StoreManager::GetCoins();
    s.unlockedW1 = PlayerPrefManager::getIntVal(PlayerPrefManager::levels_Wa_Unlocked, -1);
    s.lockString = PlayerPrefManager::getStrVal(UpgradeController_QX::kLockKey, "(none)");
    s.totalScore = PlayerPrefManager::getIntVal(PlayerPrefManager::totalScore, 0);
    s.world = MenuSession::selectedWorld;
    s.level = MenuSession::SelectedLevel;
    s.bikeMenu = BikeUpgrade_Menu::current_bikeMenu;
    s.levelBike = BikeUpgrade::current_bike;
    s.levelHelmet = BikeUpgrade::current_helmet;
    s.time = eng::Time::time();
    s.timeScale = eng::Time::timeScale();
    if (auto* rotator = eng::FindObjectOfType<ObjectOrbitRotator>())
      if (eng::GameObject* pivot = rotator->CamPoint.Get()) s.bikeTurn = pivot->transform()->eulerAngles().y;
    if (auto* page = eng::FindObjectOfType<LevelSelection_Veltrano>())
      if (LevelButtonsCreator_QX* row = page->levelButtonsCreatorRef.Get())
        if (LevelSObject* tile = row->TileOfLevel(s.level)) s.focusedTile = tile->checkFocusedBtn() == 0;
    if (RBike* bike = RBike::obj.Get()) s.riderDown = bike->holded;
    std::vector<eng::LogEntry> entries = log->Entries();
    for (size_t i = logged; i < entries.size(); ++i)
      if (entries[i].level == eng::LogLevel::Error) s.errors.push_back(entries[i].message);
    logged = entries.size();
    return s;
  }
};
ENG_MODULE(LoopProbe, 2000000)

class MenuLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.path().empty());
    data_ = dir_.path();
    // The balance a player brings along: enough for the helmet before the first level.
    ASSERT_TRUE(eng::Prefs::Open(data_));
    eng::Prefs::SetInt(PlayerPrefManager::totalCoinsHave, kSeededCoins);
    eng::Prefs::SetString("IsGotWelcomeGift", "true");  // a player past the welcome page
    eng::Prefs::Close();
  }
  void TearDown() override {
    LoopProbe::record = nullptr;
    LoopProbe::log = nullptr;
  }
  TempDir dir_;
  std::string data_;
};

TEST_F(MenuLoopTest, APlayerGoesRoundTheMenusAndLevels) {
  std::vector<Snapshot> stops;
  eng::LogCapture log;
  LoopProbe::record = &stops;
  LoopProbe::log = &log;
  LoopProbe::logged = 0;
  const std::string input = std::string(VELTRANO_SOURCE_DIR) + "/docs/examples/menu_loop.json";
  int code = eng::RunApp({"--headless", "--frames", std::to_string(kRunFrames), "--offline", "--data-dir", data_,
                          "--input", input, "--log-level", "warning"});
  LoopProbe::record = nullptr;
  ASSERT_EQ(code, 0);
  ASSERT_EQ(stops.size(), std::size(kStops));
  std::map<std::string, const Snapshot*> at;
  for (size_t i = 0; i < stops.size(); ++i) at[kStops[i].what] = &stops[i];

  // Every stop: only the game's own error lines, and the level scene or the menu.
  for (size_t i = 0; i < stops.size(); ++i) {
    SCOPED_TRACE(std::string("stop \"") + kStops[i].what + "\" at frame " + std::to_string(kStops[i].frame));
    for (const std::string& e : stops[i].errors) EXPECT_TRUE(GameOwnErrorLine(e)) << e;
    EXPECT_TRUE(stops[i].scene == "MENU_VELTRANO" || stops[i].scene == "Game_Main") << stops[i].scene;
  }
  auto Check = [](const Snapshot& s, const char* what, const char* scene, int coins, int unlocked,
                  const char* lockString, std::vector<const char*> open) {
    SCOPED_TRACE(std::string("stop \"") + what + "\"");
    EXPECT_EQ(s.scene, scene);
    EXPECT_EQ(s.coins, coins);
    EXPECT_EQ(s.unlockedW1, unlocked);
    EXPECT_EQ(s.lockString, lockString);
    for (const auto& [name, isOpen] : s.open) {
      bool wanted = std::find_if(open.begin(), open.end(), [&](const char* o) { return name == o; }) != open.end();
      EXPECT_EQ(isOpen, wanted) << name;
    }
  };

  // The menu after its opening: the seeded balance, nothing bought or unlocked yet.
  const Snapshot& menu = *at["main menu after the opening"];
  Check(menu, "main menu after the opening", "MENU_VELTRANO", kSeededCoins, -1, "(none)", {"MainPage"});

  // Play, world 1, tile 1: the showroom for level 1 of world 1.
  const Snapshot& showroom = *at["tile 1's showroom"];
  Check(showroom, "tile 1's showroom", "MENU_VELTRANO", kSeededCoins, -1, "(none)", {"Showroom/UpgradePage"});
  EXPECT_EQ(showroom.world, 1);
  EXPECT_EQ(showroom.level, 1);

  // Helmet tab, helmet 2 (locked, 100 coins), buy, yes: the balance pays, the lock string opens item 2.
  const Snapshot& bought = *at["helmet 2 bought"];
  Check(bought, "helmet 2 bought", "MENU_VELTRANO", kSeededCoins - 100, -1, "110000000", {"Showroom/UpgradePage"});
  EXPECT_NE(std::find_if(bought.errors.begin(), bought.errors.end(),
                         [](const std::string& e) { return e.find("----- LOCKED") != std::string::npos; }),
            bought.errors.end())
      << "helmet 2 was shown locked before it was bought";

  // Pack tab, pack 2: unlocked by the same lock string, so play needs nothing more; the drag turned
  // the bike.
  const Snapshot& pack = *at["pack 2 chosen, bike turned"];
  Check(pack, "pack 2 chosen, bike turned", "MENU_VELTRANO", kSeededCoins - 100, -1, "110000000",
        {"Showroom/UpgradePage"});
  EXPECT_EQ(pack.bikeMenu, 2);
  EXPECT_GT(std::fabs(eng::Mathf::DeltaAngle(bought.bikeTurn, pack.bikeTurn)), 20.0f)
      << "the drag left the bike where it was";

  // Play: level 1 of world 1 with pack 2's bike and helmet.
  const Snapshot& level1 = *at["level 1 started"];
  Check(level1, "level 1 started", "Game_Main", kSeededCoins - 100, -1, "110000000", {"W1_Level01(Clone)"});
  EXPECT_EQ(level1.levelBike, 2);
  EXPECT_EQ(level1.levelHelmet, 2);
  EXPECT_EQ(level1.riderDown, 0);

  // The throttle takes the bike over the finish: the level's coins, the 2,000 of the unlock, level 2
  // open and a score.
  const Snapshot& complete = *at["level 1 complete"];
  const int afterLevel1 = complete.coins;
  Check(complete, "level 1 complete", "Game_Main", afterLevel1, 2, "110000000",
        {"W1_Level01(Clone)", "LevelCompletePage"});
  EXPECT_GE(afterLevel1, kSeededCoins - 100 + 2000 + 1000) << "no coins collected on the way";
  EXPECT_EQ((afterLevel1 - (kSeededCoins - 100 + 2000)) % 1000, 0) << "the level pays 1,000 a coin";
  EXPECT_GT(complete.totalScore, 0);

  // Next: the level row with tile 2, the furthest open level, at the focus point.
  const Snapshot& row = *at["level row after next"];
  Check(row, "level row after next", "MENU_VELTRANO", afterLevel1, 2, "110000000", {"LevelSelection"});
  EXPECT_EQ(row.level, 2);
  EXPECT_TRUE(row.focusedTile);

  // Tile 2, play: level 2, still pack 2.
  const Snapshot& level2 = *at["level 2 started"];
  Check(level2, "level 2 started", "Game_Main", afterLevel1, 2, "110000000", {"W1_Level02(Clone)"});
  EXPECT_EQ(level2.level, 2);
  EXPECT_EQ(level2.levelBike, 2);

  // Pause: the game clock stands still through 50 frames; resume: it runs again.
  const Snapshot& paused = *at["paused"];
  const Snapshot& stillPaused = *at["still paused, 50 frames on"];
  const Snapshot& resumed = *at["resumed"];
  Check(paused, "paused", "Game_Main", afterLevel1, 2, "110000000", {"W1_Level02(Clone)", "PausePage"});
  Check(stillPaused, "still paused", "Game_Main", afterLevel1, 2, "110000000", {"W1_Level02(Clone)", "PausePage"});
  Check(resumed, "resumed", "Game_Main", afterLevel1, 2, "110000000", {"W1_Level02(Clone)"});
  EXPECT_EQ(paused.timeScale, 0);
  EXPECT_EQ(stillPaused.time, paused.time);
  EXPECT_EQ(resumed.timeScale, 1);
  EXPECT_GT(resumed.time, stillPaused.time);

  // Leaning back throws the rider off: the 3D fail page; its retry goes back to the level row.
  const Snapshot& crashed = *at["crashed: the 3D fail page"];
  Check(crashed, "crashed: the 3D fail page", "Game_Main", afterLevel1, 2, "110000000",
        {"W1_Level02(Clone)", "FailPage3D"});
  EXPECT_NE(crashed.riderDown, 0);
  const Snapshot& retried = *at["retried: the level row"];
  Check(retried, "retried: the level row", "MENU_VELTRANO", afterLevel1, 2, "110000000", {"LevelSelection"});
  EXPECT_EQ(retried.level, 2);
  EXPECT_TRUE(retried.focusedTile);

  // Level 2 again, a second crash, the skip button over the fail page, then paying: 10,000 taken, the
  // unlock's 2,000 paid, level 3 open and at the focus point of the row.
  Check(*at["level 2 again"], "level 2 again", "Game_Main", afterLevel1, 2, "110000000", {"W1_Level02(Clone)"});
  Check(*at["crashed again"], "crashed again", "Game_Main", afterLevel1, 2, "110000000",
        {"W1_Level02(Clone)", "FailPage3D"});
  Check(*at["the skip pop-up"], "the skip pop-up", "Game_Main", afterLevel1, 2, "110000000",
        {"W1_Level02(Clone)", "SkipLevelPage"});
  const Snapshot& skipped = *at["skipped: the level row"];
  Check(skipped, "skipped: the level row", "MENU_VELTRANO", afterLevel1 - 10000 + 2000, 3, "110000000",
        {"LevelSelection"});
  EXPECT_EQ(skipped.level, 3);
  EXPECT_TRUE(skipped.focusedTile);

  // Tile 3 opens its showroom.
  const Snapshot& next = *at["tile 3's showroom"];
  Check(next, "tile 3's showroom", "MENU_VELTRANO", afterLevel1 - 10000 + 2000, 3, "110000000",
        {"Showroom/UpgradePage"});
  EXPECT_EQ(next.level, 3);
}

}  // namespace
