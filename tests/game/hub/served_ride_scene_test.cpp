// A served run of the program: headless from build index 0 against the test's configuration
// server, driven by the committed timeline docs/examples/served_ride.json. The menu opens as soon
// as the first menu-ad image is there; the first level-selection visit gets network 2's
// interstitial card, which the timeline closes; the run rides level 1 to its complete page, goes
// home, and the level-complete report gets the rotation's next interstitial (network 3). No id or
// key of the services appears whole in the log of the run.
#include <stdlib.h>

#include <filesystem>

#include "engine/app/app.h"
#include "engine/core/application.h"
#include "engine/platform/cards.h"
#include "engine/sdk/test_control.h"
#include "game/core/PlayerPrefManager.h"
#include "served_support.h"

namespace fs = std::filesystem;

namespace hubtest {
namespace {

constexpr double kRunSeconds = 38;  // game time: past the level-complete interstitial

// What the run went through, one entry per change.
struct Moment {
  double time;
  std::string scene, card;
  bool levelSelection, levelComplete;
};

// Holds the game clock (frames go on, game time does not) until the configuration files and the
// first menu-ad image have reached the hub, so the run does not depend on how fast the network
// answers; records every change of scene, card or page; quits after kRunSeconds.
class ServedProbe : public EngineModule {
 public:
  static inline std::vector<Moment>* record = nullptr;

  void OnStep(FrameStep step) override {
    if (!record || step != FrameStep::Present) return;
    TestClock* clock = Runtime::Get().testClock();
    XMLLoadHandler* xml = XMLLoadHandler::Instance.Get();
    AdManager* hub = AdManager::instance.Get();
    // Once served, the first image has been there (closing the menu-ad page moves the index on).
    served_ = served_ || (xml && xml->IsXmlDataLoaded && hub && hub->CurrentMenuAdIndex == 0);
    const bool served = served_;
    if (clock) {
      if (!served && held_ < 20000) {
        clock->SetDelta(0);
        ++held_;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      } else {
        clock->SetDelta(1.0 / 60.0);
      }
    }
    Moment m{Time::time(), SceneManager::GetActiveScene().name, sdk::TestControl::CardTitle(), Open("LevelSelection"),
             Open("LevelCompletePage")};
    if (record->empty() || record->back().scene != m.scene || record->back().card != m.card ||
        record->back().levelSelection != m.levelSelection || record->back().levelComplete != m.levelComplete)
      record->push_back(m);
    if (Time::time() >= kRunSeconds) Application::Quit();
  }

 private:
  static bool Open(const char* name) {
    GameObject* g = GameObject::Find(name);
    return g && g->activeInHierarchy();
  }
  int held_ = 0;
  bool served_ = false;
};
ENG_MODULE(ServedProbe, 2000001)

class ServedRideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/veltrano_served_XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    data_ = made;
    ASSERT_TRUE(Prefs::Open(data_));
    Prefs::SetInt(PlayerPrefManager::totalCoinsHave, 5000);  // the helmet the timeline buys
    Prefs::SetString("IsGotWelcomeGift", "true");            // a player past the welcome page
    Prefs::Close();
    Net::SetReachableForTests(true);
  }
  void TearDown() override {
    ServedProbe::record = nullptr;
    Net::SetReachableForTests(std::nullopt);
    Http::SetOffline(false);
    ServicesHub::instance = nullptr;
    std::error_code ec;
    fs::remove_all(data_, ec);
  }
  std::string data_;
};

// The first moment at or after `from` that satisfies `pred`; -1 when none.
int Find(const std::vector<Moment>& ms, size_t from, const std::function<bool(const Moment&)>& pred) {
  for (size_t i = from; i < ms.size(); ++i)
    if (pred(ms[i])) return static_cast<int>(i);
  return -1;
}

TEST_F(ServedRideTest, RidesLevelOneGoesHomeAndGetsInterstitials) {
  ConfigServer server;
  std::vector<Moment> moments;
  LogCapture log;
  ServedProbe::record = &moments;
  const std::string input = std::string(VELTRANO_SOURCE_DIR) + "/docs/examples/served_ride.json";
  int code = RunApp(
      {"--headless", "--frames", "200000", "--data-dir", data_, "--config-host", server.host(), "--input", input});
  ServedProbe::record = nullptr;
  ASSERT_EQ(code, 0);
  ASSERT_FALSE(moments.empty());

  // The menu opens by the image rule, long before the 8-second wait.
  int menu = Find(moments, 0, [](const Moment& m) { return m.scene == "MENU_VELTRANO"; });
  ASSERT_GE(menu, 0);
  EXPECT_LT(moments[menu].time, 0.5);
  // The menu-ad page over the main menu, closed by the timeline: the hub moves to the next image.
  EXPECT_EQ(log.Count("CurrentMenuAdIndex=1"), 1);
  // Level selection from the first run: network 2's interstitial over it.
  int first = Find(moments, menu, [](const Moment& m) { return m.card == "Test ad: network 2 interstitial"; });
  ASSERT_GE(first, 0);
  EXPECT_TRUE(moments[first].levelSelection);
  EXPECT_EQ(moments[first].scene, "MENU_VELTRANO");
  // Level 1 ridden to its complete page, then home.
  int level = Find(moments, first, [](const Moment& m) { return m.scene == "Game_Main"; });
  ASSERT_GE(level, 0);
  int complete = Find(moments, level, [](const Moment& m) { return m.levelComplete; });
  ASSERT_GE(complete, 0);
  int home = Find(moments, complete, [](const Moment& m) { return m.scene == "MENU_VELTRANO"; });
  ASSERT_GE(home, 0);
  // The level-complete report's interstitial: the rotation's next network.
  int second = Find(moments, complete, [](const Moment& m) { return m.card == "Test ad: network 3 video"; });
  ASSERT_GE(second, 0);
  EXPECT_GT(moments[second].time, moments[first].time + 20);  // the common file's 20-second gap

  ASSERT_TRUE(Prefs::Open(data_));
  EXPECT_EQ(Prefs::GetInt("Admob_Normal_LevelSelection", 0), 1);
  EXPECT_EQ(Prefs::GetInt("SessionCount", 0), 1);
  Prefs::Close();

  // No id or key of the services reaches the log whole.
  const std::vector<std::string> ids = {"ca-app-pub-0000000000000000~7310000001",
                                        "ca-app-pub-0000000000000000/7310000002",
                                        "7310003",
                                        "local-analytics-key-7310",
                                        "local_placement_n4a1",
                                        "local_placement_r4b2",
                                        "local_push_k9z8"};
  int lines = 0;
  for (const LogEntry& e : log.Entries()) {
    ++lines;
    for (const std::string& id : ids) EXPECT_EQ(e.message.find(id), std::string::npos) << e.message;
  }
  EXPECT_GT(lines, 100);
  EXPECT_GT(log.Count("…0001"), 0);  // the ids do reach the log, by their last characters
}

}  // namespace
}  // namespace hubtest
