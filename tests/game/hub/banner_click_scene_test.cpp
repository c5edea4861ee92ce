// A served run of the program, headless from build index 0 against the test's configuration server,
// driven by the committed timeline docs/examples/menu_banner.json: once the served more-games
// images are in, the player clicks the main page's first banner and exactly one store page opens,
// the first served app's. The run's log holds no error lines beyond the hub's own. The server answers
// the menu-ad file (the more-games list) only once the common file is in: the menu opens as soon as
// the first menu-ad image is there, and a main page opened before the common file has turned the
// more-games banners on keeps them hidden for that visit.
#include <stdlib.h>

#include <filesystem>

#include "engine/app/app.h"
#include "engine/core/application.h"
#include "engine/platform/open_url.h"
#include "engine/ui/graphic.h"
#include "game/hub/Internaladvertisement.h"
#include "game/hub/XMLLoadHandler.h"
#include "served_support.h"

namespace fs = std::filesystem;

namespace hubtest {
namespace {

constexpr double kRunSeconds = 2.5;  // game time: past the click

struct BannerState {
  bool shown = false;  // the first banner drawn, with a served image
  std::vector<std::string> links;
};

// Holds the game clock until the menu is open and every served more-games image has arrived, so
// that the timeline's click does not depend on how fast the server answers; notes the first
// banner's state just before the click and the served links; quits after kRunSeconds.
class BannerProbe : public EngineModule {
 public:
  static inline BannerState* record = nullptr;
  static inline ConfigServer* server = nullptr;  // its menu-ad file held until the common file is in
  static inline std::string menuAdPath;

  void OnStep(FrameStep step) override {
    if (!record || step != FrameStep::Present) return;
    TestClock* clock = Runtime::Get().testClock();
    AdManager* hub = AdManager::instance.Get();
    if (server && XMLLoadHandler::Instance.Get() && XMLLoadHandler::Instance->IsXmlDataLoaded) {
      server->Release(menuAdPath);
      server = nullptr;
    }
    bool ready = hub && !hub->MgImgList.empty() && SceneManager::GetActiveScene().name == "MENU_VELTRANO";
    if (ready)
      for (const auto& s : hub->MgImgList) ready = ready && s != nullptr;
    if (clock) {
      if (!ready && held_ < 20000) {
        clock->SetDelta(0);
        ++held_;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      } else {
        clock->SetDelta(1.0 / 60.0);
      }
    }
    if (ready && Time::time() < 1.0 && Time::time() > 0.9) {
      GameObject* g = GameObject::Find("MainPage/Game1");
      auto* image = g ? g->GetComponent<Image>() : nullptr;
      record->shown = g && g->activeInHierarchy() && image && image->enabled() && image->sprite == hub->MgImgList[0];
      record->links = hub->MgLinkToList;
    }
    if (Time::time() >= kRunSeconds) Application::Quit();
  }

 private:
  int held_ = 0;
};
ENG_MODULE(BannerProbe, 2000003)

class BannerClickRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/veltrano_banner_XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    data_ = made;
    ASSERT_TRUE(Prefs::Open(data_));
    Prefs::SetString("IsGotWelcomeGift", "true");  // a player past the welcome page
    Prefs::Close();
    Net::SetReachableForTests(true);
    SetUrlLauncherForTests([this](const std::vector<std::string>& argv) {
      opened_.push_back(argv.back());
      return true;
    });
  }
  void TearDown() override {
    BannerProbe::record = nullptr;
    BannerProbe::server = nullptr;
    SetUrlLauncherForTests(nullptr);
    Net::SetReachableForTests(std::nullopt);
    Http::SetOffline(false);
    ServicesHub::instance = nullptr;
    std::error_code ec;
    fs::remove_all(data_, ec);
  }
  std::string data_;
  std::vector<std::string> opened_;
};

TEST_F(BannerClickRunTest, ABannerClickOpensOneStorePage) {
  ConfigServer server;
  BannerState state;
  LogCapture log;
  BannerProbe::record = &state;
  BannerProbe::menuAdPath = AdManager::MenuAdPath(AdManager::GameCategory::Racing);
  server.Hold(BannerProbe::menuAdPath);
  BannerProbe::server = &server;
  const std::string input = std::string(VELTRANO_SOURCE_DIR) + "/docs/examples/menu_banner.json";
  int code = RunApp(
      {"--headless", "--frames", "200000", "--data-dir", data_, "--config-host", server.host(), "--input", input});
  BannerProbe::record = nullptr;
  server.Release(BannerProbe::menuAdPath);
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(state.shown) << "the first banner was not showing its served image before the click";
  ASSERT_FALSE(state.links.empty());
  EXPECT_EQ(opened_, std::vector<std::string>{CheckOpenUrl(state.links[0]).target});
  // The hub's own error line when a banner's page opens before its image has arrived: whether it
  // does depends on how fast the server answers (the banner then waits and shows the image, as
  // checked above).
  const std::string kImageNotYetIn = "------ MoreGame Image not loaded yet";
  for (const LogEntry& e : log.Entries())
    if (e.level == LogLevel::Error && e.message != kImageNotYetIn) ADD_FAILURE() << e.message;
}

}  // namespace
}  // namespace hubtest
