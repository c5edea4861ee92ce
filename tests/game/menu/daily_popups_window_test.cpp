// The daily-reward pop-up of the menu scene and the bike unlock pop-up of the level scene drawn
// through OpenGL (under Xvfb), both designs of each: the card covers the middle of the screen, and
// the unlock pop-up shows the offered bike's picture. Each picture is written to the test's
// temporary folder (daily_reward_popup_<design>.png, daily_bike_unlock_popup_<design>.png).
#include <string>

#include "engine/core/project.h"
#include "engine/core/scene_manager.h"
#include "engine/io/prefs.h"
#include "engine/render/render_test_support.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/core/MenuSession.h"
#include "game/core/ServicesHub.h"
#include "game/core/StoreManager.h"
#include "game/menu/Dailyrewardscript.h"
#include "game/menu/Watchvideoupgradescript.h"

namespace {

using namespace eng;

class DailyPopupsWindowTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    eng::RuntimeOptions o = render_test::Options(1280, 720);
    o.options["screenshot"] = ::testing::TempDir() + "daily_popups_window_test_last.png";  // draws through GL
    Start(o);
    if (!Module().hasPixels()) GTEST_SKIP() << "no display with OpenGL 3.3 here";
    Project::Load(VELTRANO_SOURCE_DIR "/assets");
    ASSERT_TRUE(SceneManager::LoadBuildList());
  }
  void TearDown() override {
    render_test::RenderTest::TearDown();
    Prefs::Close();
    Dailyrewardscript::Obj = nullptr;
    Watchvideoupgradescript::Obj = nullptr;
    ServicesHub::instance = nullptr;
    MenuSession::startwithPage = 0;
    StoreManager::totalCoins = 0;
  }
  static Color Pixel(int x, int y) {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(Module().ReadLastFrame(x, y, 1, 1, rgba));
    return rgba.size() >= 4 ? Color::FromRGBA8(rgba[0], rgba[1], rgba[2], rgba[3]) : Color();
  }
  // Where an object's rect is on the screen (its centre).
  static Vector2 Centre(const char* path) {
    GameObject* g = GameObject::Find(path);
    EXPECT_NE(g, nullptr) << path;
    if (!g) return {};
    Vector3 c[4];
    g->GetComponent<RectTransform>()->GetWorldCorners(c);
    return Vector2((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
  }
  static void Capture(const std::string& name) {
    std::string path = ::testing::TempDir() + name;
    ScreenCapture::Capture(path);
    Frames(1);
    std::printf("picture: %s\n", path.c_str());
  }
};

TEST_F(DailyPopupsWindowTest, TheDailyRewardPopUpInBothDesigns) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("MENU_VELTRANO"));
  RunFor(8);  // the opening sequence is over
  Color before = Pixel(640, 300);
  for (int design = 0; design < 2; ++design) {
    Dailyrewardscript* popup = Dailyrewardscript::Obj.Get();
    ASSERT_NE(popup, nullptr);
    popup->EnableDailyrewardpopup();
    RunFor(3.6f);  // the buttons are revealed and grown
    std::string d = "/DailyRewardPopup/Design" + std::to_string(design);
    Vector2 claim = Centre((d + "/ClaimButton").c_str());
    Color button = Pixel(static_cast<int>(claim.x) + 60, static_cast<int>(claim.y) + 20);
    EXPECT_GT(button.g, button.r + 0.2f) << "the green claim button is on screen: " << ToString(button);
    Color card = Pixel(640, 300);
    EXPECT_GT(std::abs(card.r - before.r) + std::abs(card.g - before.g) + std::abs(card.b - before.b), 0.2f)
        << "the card covers the menu";
    Capture("daily_reward_popup_" + std::to_string(design) + ".png");
    popup->ClaimRewardbuttonfunction();
    RunFor(0.2f);
  }
  EXPECT_EQ(StoreManager::GetCoins(), 2000);
}

TEST_F(DailyPopupsWindowTest, TheBikeUnlockPopUpShowsTheOfferedBike) {
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
  RunFor(1);
  for (int design = 0; design < 2; ++design) {
    Watchvideoupgradescript* popup = Watchvideoupgradescript::Obj.Get();
    ASSERT_NE(popup, nullptr);
    if (design == 1) Prefs::SetString("UnlockedBikes", "110000000");  // bike 4 is offered next
    ASSERT_TRUE(popup->Open(Watchvideoupgradescript::Watchvideopopuptype::Levelcompeltebased));
    RunFor(3.6f);
    std::string d = "/WatchVideoUpgradePopup/Design" + std::to_string(design);
    EXPECT_EQ(GameObject::Find((d + "/Picture").c_str())->GetComponent<Image>()->sprite,
              popup->Allweaponsimgs[design == 0 ? 1 : 3]);
    // The rear tyre of the bike picture is near black: the bikes face right, the rear wheel's
    // centre a quarter of the way across and a third up, the tyre 45 px left of it.
    Vector2 pic = Centre((d + "/Picture").c_str());
    Color tyre = Pixel(static_cast<int>(pic.x - 0.365f * 384), static_cast<int>(pic.y - 0.146f * 240));
    EXPECT_LT(tyre.r + tyre.g + tyre.b, 0.4f) << ToString(tyre);
    Capture("daily_bike_unlock_popup_" + std::to_string(design) + ".png");
    popup->Closebuttonfunction();
    RunFor(0.2f);
  }
}

}  // namespace
