// The hub's pop-ups drawn by the program itself under a display, offline, over the menu: the
// welcome page of a first start, the rate pop-up with four stars, the social panel, the game's own
// exit pop-up, the share card (whose link is then on the system clipboard) and the leaderboard's
// sign-in card. Each run stops at its moment and writes the last frame. With
// VELTRANO_SCREENS_OUT set, the pictures go to that folder (docs/screenshots/hub_*.png).
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/app/app.h"
#include "engine/core/application.h"
#include "engine/core/clipboard.h"
#include "engine/platform/cards.h"
#include "engine/platform/platform_bridge.h"
#include "engine/render/texture.h"
#include "engine/sdk/test_control.h"
#include "game/hub/ExitPopHandler.h"
#include "game/hub/PlayServicesHandler.h"
#include "game/hub/RatePopHandler.h"
#include "game/hub/SharePopHandler.h"
#include "game/hub/SocialBtnsController.h"
#include "game/hub/WelcomePageHandler.h"
#include "hub_test_support.h"

namespace fs = std::filesystem;

namespace hubtest {
namespace {

// Runs `step` at the end of every frame of the program.
class PopupsProbe : public EngineModule {
 public:
  // Points at a function on Shoot's stack, so it is valid only during RunApp; Shoot and TearDown
  // both set it back to null.
  static inline std::function<void()>* step = nullptr;
  void OnStep(FrameStep s) override {
    if (step && s == FrameStep::Present) (*step)();
  }
};
ENG_MODULE(PopupsProbe, 2000003)

class PopupsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    // A skip here leaves out the test body, but TearDown still runs, with data_ empty.
    if (!display || !*display) GTEST_SKIP() << "no display";
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable array
    // and not a pointer to a literal.
    char pattern[] = "/tmp/veltrano_popups_XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    data_ = made;
    const char* out = std::getenv("VELTRANO_SCREENS_OUT");
    out_ = out && *out ? out : data_;
  }
  void TearDown() override {
    PopupsProbe::step = nullptr;
    ServicesHub::instance = nullptr;
    std::error_code ec;
    if (!data_.empty()) fs::remove_all(data_, ec);
  }
  // Runs the program (offline; `accepted`: past the welcome page) until `step` quits it, `seconds`
  // after the menu opened; returns the picture's path.
  std::string Shoot(const std::string& name, bool accepted, std::function<void(double sinceMenu)> step) {
    // Each picture gets its own data directory, so preferences saved by one run do not reach the
    // next one in the same test.
    const std::string dir = data_ + "/run_" + name;
    fs::create_directories(dir);
    if (accepted) {
      // The flag has to be stored and the preferences closed before RunApp starts the program on
      // the same directory.
      EXPECT_TRUE(Prefs::Open(dir));
      Prefs::SetString("IsGotWelcomeGift", "true");
      Prefs::Close();
    }
    // Stays at -1 until the menu scene is first seen active, then keeps that moment. A step
    // receives -1 until then, and checks such as t < 3 or t > 3 hold it back.
    double menuAt = -1;
    std::function<void()> probe = [&] {
      if (menuAt < 0 && SceneManager::GetActiveScene().name == "MENU_VELTRANO") menuAt = Time::time();
      step(menuAt < 0 ? -1 : Time::time() - menuAt);
    };
    const std::string path = out_ + "/" + name;
    PopupsProbe::step = &probe;
    int code = RunApp({"--offline", "--frames", "3000", "--data-dir", dir, "--screenshot", path});
    PopupsProbe::step = nullptr;
    EXPECT_EQ(code, 0) << name;
    return path;
  }
  static void ExpectPicture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << path;
    Texture2D t(2, 2);
    ASSERT_TRUE(t.LoadImage(bytes)) << path;
    Color first = t.GetPixel(0, 0);
    bool varied = false;
    // One pixel in seven each way is compared with the corner, and the scan ends at the first
    // difference. A frame that was merely cleared to one colour decodes well but fails here.
    for (int y = 0; y < t.height() && !varied; y += 7)
      for (int x = 0; x < t.width() && !varied; x += 7) varied = t.GetPixel(x, y) != first;
    EXPECT_TRUE(varied) << path << " is one colour";
  }
  std::string data_, out_;
};

TEST_F(PopupsWindowTest, ShareCardPutsTheLinkOnTheClipboard) {
  std::string clipboard, card;
  // The stages spread the share over the run: open after 3 seconds, click after 4, read the result
  // and quit after 5. The number makes each action happen once although the step runs every frame.
  int stage = 0;
  ExpectPicture(Shoot("hub_share_card.png", true, [&](double t) {
    if (t < 3) return;
    SharePopHandler* share = SharePopHandler::instance.Get();
    if (!share) return;
    if (stage == 0) {
      // A known other text goes in first, so a link already on the clipboard cannot make the test
      // pass.
      Clipboard::SetText("before the share");
      share->Open();
      stage = 1;
    } else if (stage == 1 && t > 4) {
      share->ShareClick();
      stage = 2;
    } else if (stage == 2 && t > 5) {
      clipboard = Clipboard::GetText();
      auto text = PlatformBridge::CardText();
      card = text.empty() ? "" : text[0];
      Application::Quit();
    }
  }));
  // The run is offline, so the shared link is expected to be the default one, which a fresh
  // AdManager supplies.
  AdManager defaults;
  EXPECT_EQ(clipboard, defaults.ShareUrl);
  EXPECT_EQ(card, "Shared: " + defaults.ShareUrl);
}

TEST_F(PopupsWindowTest, WelcomePageOfAFirstStart) {
  bool shown = false;
  ExpectPicture(Shoot("hub_welcome.png", false, [&](double) {
    WelcomePageHandler* w = WelcomePageHandler::instance.Get();
    // Judged by the program's own clock, because this run starts without the gift flag and does
    // not count on reaching the menu.
    if (Time::time() > 1.5) {
      shown = w && w->gameObject()->activeSelf();
      Application::Quit();
    }
  }));
  EXPECT_TRUE(shown);
}

TEST_F(PopupsWindowTest, RateSocialExitAndSignInOverTheMenu) {
  struct Shot {
    const char* name;
    std::function<void()> open;
    // Evaluated inside the run, just before Quit, while the program's objects still exist.
    std::function<bool()> shown;
  };
  const Shot shots[] = {
      {"hub_rate.png",
       [] {
         if (AdManager* hub = AdManager::instance.Get()) hub->ShowRatePopUp();
         if (RatePopHandler* r = RatePopHandler::instance.Get()) r->StarClick(4);
       },
       [] { return RatePopHandler::instance && RatePopHandler::instance->RateBtn->activeSelf(); }},
      {"hub_social_panel.png",
       [] {
         if (AdManager* hub = AdManager::instance.Get()) hub->ShowSocialBtns();
       },
       [] { return SocialBtnsController::instance && SocialBtnsController::instance->IsFoundPossibility; }},
      {"hub_exit_card.png",
       [] {
         if (ExitPopHandler* e = ExitPopHandler::instance.Get()) e->BackKey();
       },
       [] { return ExitPopHandler::instance && ExitPopHandler::instance->isNativeExtiOpened; }},
      {"hub_leaderboard_card.png",
       [] {
         if (PlayServicesHandler* ps = PlayServicesHandler::instance.Get()) ps->ShowLeaderBoards();
       },
       [] { return sdk::TestControl::CardTitle() == "Sign in to game services"; }},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    bool opened = false, shown = false;
    ExpectPicture(Shoot(s.name, true, [&](double t) {
      // Opens after 3 seconds and is judged after 5, which leaves two seconds for the pop-up to
      // appear; the flag stops a second opening on the next frame.
      if (t > 3 && !opened) {
        s.open();
        opened = true;
      }
      if (t > 5) {
        shown = s.shown();
        Application::Quit();
      }
    }));
    EXPECT_TRUE(shown);
  }
}

}  // namespace
}  // namespace hubtest
