// The settings, like-us and login pages and the level-complete page's photo as a player uses them:
// the program's main loop, headless from build index 0 (offline, so the start scene opens the menu
// after its 8-second wait, at frame 483), driven by the committed timeline
// docs/examples/side_pages.json, which presses the real controls. The run opens the settings page,
// switches music and sounds off and goes back, likes the game and goes back, opens the login page
// and goes back, then rides level 1 of world 1 to its finish and takes a photo on the
// level-complete page. At each stop a probe at the end of the frame records what a player would
// see and the error lines logged since the stop before.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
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
#include "engine/ui/graphic.h"
#include "game/core/MuteMusic.h"
#include "game/core/MuteSounds.h"
#include "game/core/PlayerPrefManager.h"
#include "game/core/SoundManager.h"
#include "game/core/capture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRunFrames = 3101;

const char* const kPages[] = {"MainPage", "SettingsPage", "LikeUsPage", "LogInPage", "LevelCompletePage"};

struct Snapshot {
  std::string scene;
  std::map<std::string, bool> open;
  bool musicOff = false, soundsOff = false;
  int liked = -1;
  bool photoShown = false;
  int photos = -1;
  std::vector<std::string> errors;
};

struct Stop {
  int frame;
  const char* what;
};

const Stop kStops[] = {
    {1021, "settings page"},   {1151, "music and sounds off"}, {1241, "back from settings"},
    {1481, "liked"},           {1581, "back from like-us"},    {1721, "login page"},
    {1861, "back from login"}, {3011, "level 1 complete"},     {3081, "photo shown"},
};

// The game's own error lines: the showroom's item trace, the level-complete hand-over and the
// services hub's interstitial gate (offline, no network is in the rotation).
bool GameOwnErrorLine(const std::string& line) {
  for (const char* own :
       {"----- SHOW BIKE ::::: ", "----- Unlocked", "----- LOCKED", "---- Checkanyupgradepopupinlevelcomplete Finished",
        "----------- Ads Not Activated", "------- Wait for addelay or Ads Not Activated"})
    if (line.find(own) != std::string::npos) return true;
  return false;
}

class SidePagesProbe : public eng::EngineModule {
 public:
  static inline std::vector<Snapshot>* record = nullptr;
  static inline eng::LogCapture* log = nullptr;
  static inline size_t logged = 0;

  void OnStep(eng::FrameStep step) override {
    if (!record || step != eng::FrameStep::Present) return;
    for (const Stop& s : kStops)
      if (s.frame == eng::Time::frameCount()) record->push_back(Take());
  }

 private:
  static Snapshot Take() {
    Snapshot s;
    s.scene = eng::SceneManager::GetActiveScene().name;
    for (const char* name : kPages) {
      eng::GameObject* g = eng::GameObject::Find(name);
      s.open[name] = g && g->activeInHierarchy();
    }
    s.musicOff = MuteMusic::IsMute && SoundManager::ismutemusic;
    s.soundsOff = MuteSounds::IsMute && SoundManager::ismutesound;
    s.liked = PlayerPrefManager::getIntVal(PlayerPrefManager::liked, -1);
    if (eng::GameObject* photo = eng::GameObject::Find("LevelCompletePage/PhotoFrame/Photo"))
      if (auto* image = photo->GetComponent<eng::Image>()) s.photoShown = image->overrideSprite != nullptr;
    s.photos = capture::Count;
    std::vector<eng::LogEntry> entries = log->Entries();
    for (size_t i = logged; i < entries.size(); ++i)
      if (entries[i].level == eng::LogLevel::Error) s.errors.push_back(entries[i].message);
    logged = entries.size();
    return s;
  }
};
ENG_MODULE(SidePagesProbe, 2000001)

class SidePagesRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/veltrano_pages_XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    data_ = made;
    ASSERT_TRUE(eng::Prefs::Open(data_));
    eng::Prefs::SetString("IsGotWelcomeGift", "true");  // a player past the welcome page
    eng::Prefs::Close();
  }
  void TearDown() override {
    SidePagesProbe::record = nullptr;
    SidePagesProbe::log = nullptr;
    MuteMusic::IsMute = MuteSounds::IsMute = false;
    SoundManager::ismutemusic = SoundManager::ismutesound = false;
    capture::ResetStore();
    std::error_code ec;
    fs::remove_all(data_, ec);
  }
  std::string data_;
};

TEST_F(SidePagesRunTest, APlayerUsesTheSidePagesAndTakesAPhoto) {
  std::vector<Snapshot> stops;
  eng::LogCapture log;
  SidePagesProbe::record = &stops;
  SidePagesProbe::log = &log;
  SidePagesProbe::logged = 0;
  const std::string input = std::string(VELTRANO_SOURCE_DIR) + "/docs/examples/side_pages.json";
  int code = eng::RunApp({"--headless", "--frames", std::to_string(kRunFrames), "--offline", "--data-dir", data_,
                          "--input", input, "--log-level", "warning"});
  SidePagesProbe::record = nullptr;
  ASSERT_EQ(code, 0);
  ASSERT_EQ(stops.size(), std::size(kStops));
  std::map<std::string, const Snapshot*> at;
  for (size_t i = 0; i < stops.size(); ++i) {
    at[kStops[i].what] = &stops[i];
    SCOPED_TRACE(kStops[i].what);
    for (const std::string& e : stops[i].errors) EXPECT_TRUE(GameOwnErrorLine(e)) << e;
  }
  auto Check = [&](const char* what, const char* scene, std::vector<const char*> open) {
    SCOPED_TRACE(what);
    const Snapshot& s = *at[what];
    EXPECT_EQ(s.scene, scene);
    for (const char* page : kPages) {
      bool wanted = false;
      for (const char* o : open) wanted |= std::string(o) == page;
      EXPECT_EQ(s.open.at(page), wanted) << page;
    }
  };
  Check("settings page", "MENU_VELTRANO", {"SettingsPage"});
  EXPECT_FALSE(at["settings page"]->musicOff);
  Check("music and sounds off", "MENU_VELTRANO", {"SettingsPage"});
  EXPECT_TRUE(at["music and sounds off"]->musicOff);
  EXPECT_TRUE(at["music and sounds off"]->soundsOff);
  Check("back from settings", "MENU_VELTRANO", {"MainPage"});
  EXPECT_EQ(at["back from settings"]->liked, -1);
  Check("liked", "MENU_VELTRANO", {"LikeUsPage"});
  EXPECT_EQ(at["liked"]->liked, 1);
  Check("back from like-us", "MENU_VELTRANO", {"MainPage"});
  Check("login page", "MENU_VELTRANO", {"LogInPage"});
  Check("back from login", "MENU_VELTRANO", {"MainPage"});
  EXPECT_TRUE(at["back from login"]->musicOff) << "the switches hold across the pages";
  Check("level 1 complete", "Game_Main", {"LevelCompletePage"});
  EXPECT_FALSE(at["level 1 complete"]->photoShown);
  Check("photo shown", "Game_Main", {"LevelCompletePage"});
  EXPECT_TRUE(at["photo shown"]->photoShown);
  EXPECT_EQ(at["photo shown"]->photos, 0) << "showing the photo empties the store";
}

}  // namespace
