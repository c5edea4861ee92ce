// The hub's screens as a player sees them, drawn by the program itself under a display, against the
// test's configuration server: the splash card, the loading screen while the menu waits for its
// first menu-ad image, the menu, network 2's interstitial on level selection, a rewarded video's
// countdown and the claim pop-up after ShowRewardVideo(300, Coins). Each run stops at its moment
// and writes the last frame; the test checks the moment was reached and the picture is no blank.
// With VELTRANO_SCREENS_OUT set, the pictures go to that folder (docs/screenshots/hub_*.png).
#include <stdlib.h>

#include <filesystem>

#include "engine/app/app.h"
#include "engine/core/application.h"
#include "engine/platform/cards.h"
#include "engine/platform/video.h"
#include "engine/render/texture.h"
#include "engine/sdk/test_control.h"
#include "game/core/PlayerPrefManager.h"
#include "served_support.h"

namespace fs = std::filesystem;

namespace hubtest {
namespace {

// Runs `step` at the end of every frame of the program; headless runs hold the game clock until
// the configuration files are read (unless `holdForFiles` is off).
class ScreensProbe : public EngineModule {
 public:
  static inline std::function<void()>* step = nullptr;
  static inline bool holdForFiles = true;

  void OnStep(FrameStep s) override {
    if (!step || s != FrameStep::Present) return;
    if (TestClock* clock = Runtime::Get().testClock(); clock && holdForFiles) {
      XMLLoadHandler* xml = XMLLoadHandler::Instance.Get();
      AdManager* hub = AdManager::instance.Get();
      // Once served, the first image has been there (closing the menu-ad page moves the index on).
      served_ = served_ || (xml && xml->IsXmlDataLoaded && hub && hub->CurrentMenuAdIndex == 0);
      const bool served = served_;
      clock->SetDelta(served || held_ > 20000 ? 1.0 / 60.0 : 0.0);
      if (!served) {
        ++held_;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    (*step)();
  }

 private:
  int held_ = 0;
  bool served_ = false;
};
ENG_MODULE(ScreensProbe, 2000002)

class HubScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display";
    char pattern[] = "/tmp/veltrano_screens_XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    data_ = made;
    const char* out = std::getenv("VELTRANO_SCREENS_OUT");
    out_ = out && *out ? out : data_;
    ASSERT_TRUE(Prefs::Open(data_));
    Prefs::SetInt(PlayerPrefManager::totalCoinsHave, 5000);
    Prefs::Close();
    Net::SetReachableForTests(true);
  }
  void TearDown() override {
    ScreensProbe::step = nullptr;
    ScreensProbe::holdForFiles = true;
    Net::SetReachableForTests(std::nullopt);
    Http::SetOffline(false);
    ServicesHub::instance = nullptr;
    std::error_code ec;
    if (!data_.empty()) fs::remove_all(data_ + "/prefs.sqlite3", ec);
    if (!data_.empty() && out_ != data_) fs::remove_all(data_, ec);
  }
  // Runs the program until `step` quits it; returns the picture's path.
  std::string Shoot(const std::string& name, std::function<void()> step, std::vector<std::string> extra) {
    std::string path = out_ + "/" + name;
    // Each run keeps its own data folder, past the welcome page.
    EXPECT_TRUE(Prefs::Open(data_ + "/run_" + name));
    Prefs::SetString("IsGotWelcomeGift", "true");
    Prefs::Close();
    std::vector<std::string> args = {"--frames",      "20000",       "--data-dir",   data_ + "/run_" + name,
                                     "--config-host", server.host(), "--screenshot", path};
    args.insert(args.end(), extra.begin(), extra.end());
    ScreensProbe::step = &step;
    int code = RunApp(args);
    ScreensProbe::step = nullptr;
    EXPECT_EQ(code, 0) << name;
    return path;
  }
  // The picture exists and is not one colour.
  static void ExpectPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << path;
    Texture2D t(2, 2);
    ASSERT_TRUE(t.LoadImage(bytes)) << path;
    EXPECT_EQ(t.width(), 1280);
    Color first = t.GetPixel(0, 0);
    bool varied = false;
    for (int y = 0; y < t.height() && !varied; y += 7)
      for (int x = 0; x < t.width() && !varied; x += 7) varied = t.GetPixel(x, y) != first;
    EXPECT_TRUE(varied) << path << " is one colour";
  }
  static AdManager* Hub() { return AdManager::instance.Get(); }

  ConfigServer server;
  std::string data_, out_;
};

TEST_F(HubScreensTest, SplashLoadingAndMenu) {
  // The splash card, a second in (a window: the video plays).
  bool splash = false;
  ExpectPicture(Shoot("hub_splash.png",
                      [&] {
                        if (Time::frameCount() >= 60 && Video::IsPlaying()) {
                          splash = true;
                          Application::Quit();
                        }
                      },
                      {}));
  EXPECT_TRUE(splash);

  // The loading screen: the first menu-ad image is held back, so the menu waits.
  server.Hold("/ads2018/img/menuad1.png");
  bool loading = false;
  ExpectPicture(Shoot("hub_loading.png",
                      [&] {
                        AdManager* hub = Hub();
                        if (hub && hub->Loading && hub->Loading->activeInHierarchy() && Time::time() > 1.5) {
                          loading = true;
                          Application::Quit();
                        }
                      },
                      {}));
  server.Release("/ads2018/img/menuad1.png");
  EXPECT_TRUE(loading);

  // The menu after its opening.
  bool menu = false;
  ExpectPicture(Shoot("hub_menu.png",
                      [&] {
                        if (SceneManager::GetActiveScene().name == "MENU_VELTRANO" &&
                            Time::timeSinceLevelLoad() > 7.5) {
                          menu = true;
                          Application::Quit();
                        }
                      },
                      {"--headless"}));
  EXPECT_TRUE(menu);
}

TEST_F(HubScreensTest, InterstitialRewardedCountdownAndClaimPopUp) {
  // Network 2's interstitial on the first level-selection visit.
  double shownAt = -1;
  bool interstitial = false;
  ExpectPicture(Shoot("hub_interstitial.png",
                      [&] {
                        if (shownAt < 0 && sdk::TestControl::CardTitle() == "Test ad: network 2 interstitial")
                          shownAt = Time::time();
                        if (shownAt >= 0 && Time::time() > shownAt + 0.3) {
                          interstitial = true;
                          Application::Quit();
                        }
                      },
                      {"--headless", "--input", std::string(VELTRANO_SOURCE_DIR) + "/docs/examples/served_ride.json"}));
  EXPECT_TRUE(interstitial);

  // A rewarded video asked for on the menu, then its claim pop-up.
  for (bool claim : {false, true}) {
    double askedAt = -1, closedAt = -1;
    bool reached = false;
    ExpectPicture(Shoot(claim ? "hub_claim_popup.png" : "hub_rewarded_countdown.png",
                        [&] {
                          AdManager* hub = Hub();
                          if (!hub || SceneManager::GetActiveScene().name != "MENU_VELTRANO") return;
                          if (askedAt < 0 && Time::timeSinceLevelLoad() > 7.5) {
                            hub->ShowRewardVideo(300, AdManager::RewardType::Coins);
                            askedAt = Time::time();
                          }
                          if (askedAt < 0) return;
                          if (!claim && Time::time() > askedAt + 1.4) {
                            reached = sdk::TestControl::CardTitle() == "Test ad: network 2 rewarded video";
                            Application::Quit();
                          }
                          if (claim && closedAt < 0 && Time::time() > askedAt + 3.2) {
                            sdk::TestControl::PressCardButton("Close");
                            closedAt = Time::time();
                          }
                          if (claim && closedAt >= 0 && Time::time() > closedAt + 3.5) {
                            CoinsClaimPopHandler* popup = CoinsClaimPopHandler::instance.Get();
                            reached = popup && popup->gameObject()->activeInHierarchy() && popup->RewardDesc &&
                                      popup->RewardDesc->text == "Your reward 300 Coins";
                            Application::Quit();
                          }
                        },
                        {"--headless"}));
    EXPECT_TRUE(reached) << (claim ? "claim pop-up" : "countdown");
  }
}

}  // namespace
}  // namespace hubtest
