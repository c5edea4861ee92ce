// The platform overlays drawn through OpenGL (under Xvfb): a toast at the bottom centre, a video
// splash card with its image, and a rewarded ad card with its countdown and Close button, each
// written as a PNG (to $VELTRANO_SCREENSHOT_DIR when set) and checked pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/platform/cards.h"
#include "engine/platform/toast.h"
#include "engine/platform/video.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/render/texture.h"
#include "engine/sdk/network2.h"

namespace {
using namespace eng;

// Draws each overlay with the OpenGL renderer at a fixed size, over a camera that clears to kSky,
// and compares single pixels with expected colours. Start has to come first in each test, since it
// creates the runtime and the camera. Frames must then run before Shoot or ExpectPixel, because
// both work on the last frame drawn. The sample points are worked out from kW and kH or from a
// button's rectangle.
constexpr int kW = 640, kH = 360;
const Color kSky(0.2f, 0.5f, 0.3f, 1);

// Turns a colour component into a byte, clamped first and rounded half up: 0.2 gives 51, 0.5 gives
// 127.5 and so 128.
int Channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

class OverlayWindowTest : public ::testing::Test {
 protected:
  void Start(const std::string& assets) {
    RuntimeOptions o;
    o.assetsDir = assets;
    o.screenWidth = kW;
    o.screenHeight = kH;
    o.options["render"] = "gl";
    Resources::Init(o.assetsDir);
    Runtime::Create(o);
    if (!RenderModule::Current()->hasPixels()) GTEST_SKIP() << "no display with OpenGL 3.3 here";
    GameObject* cam = GameObject::Create("Main Camera");
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    auto* c = cam->AddComponent<Camera>();
    c->backgroundColor = kSky;
  }
  void TearDown() override {
    // The video test turns this switch on; it outlives the runtime, so it is reset after every
    // test.
    Video::SetPlayWhenHeadlessForTests(false);
    Runtime::Destroy();
  }
  static std::string ShotPath(const std::string& name) {
    const char* dir = std::getenv("VELTRANO_SCREENSHOT_DIR");
    // An empty variable counts as unset. Only the variable's directory gets a slash, since
    // TempDir() ends with one.
    return (dir && *dir ? std::string(dir) + "/" : ::testing::TempDir()) + name;
  }
  static void Shoot(const std::string& name) {
    ASSERT_TRUE(RenderModule::Current()->WriteCapture(ShotPath(name)));
    // Reads the file back from disk, so a capture that cannot be decoded fails too.
    auto written = Texture2D::LoadFromFile(ShotPath(name));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->width(), kW);
  }
  static void ExpectPixel(int x, int y, const Color& expected, int tolerance, const char* what) {
    std::vector<uint8_t> rgba;
    // y counts up from the bottom of the screen: the toast test finds its box near kH * 0.1 and
    // sky at kH - 20. Alpha is read but not compared.
    ASSERT_TRUE(RenderModule::Current()->ReadLastFrame(x, y, 1, 1, rgba));
    SCOPED_TRACE(std::string(what) + " at " + std::to_string(x) + "," + std::to_string(y));
    EXPECT_NEAR(rgba[0], Channel(expected.r), tolerance);
    EXPECT_NEAR(rgba[1], Channel(expected.g), tolerance);
    EXPECT_NEAR(rgba[2], Channel(expected.b), tolerance);
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame();
  }
};

TEST_F(OverlayWindowTest, AToastSitsAtTheBottomCentre) {
  Start(std::string(VELTRANO_SOURCE_DIR) + "/assets");
  Toast::Show("300 coins added to your balance");
  Frames(2);
  Shoot("toast.png");
  ExpectPixel(kW / 2, kH - 20, kSky, 3, "sky above");
  // The box's edge, clear of the text: dark grey over the sky.
  const Color box(0.16f * 0.92f + 0.2f * 0.08f, 0.16f * 0.92f + 0.5f * 0.08f, 0.18f * 0.92f + 0.3f * 0.08f, 1);
  // 360 * 0.1 is 36, and 3 more pixels land just inside the lower edge. The box is 92% opaque, so
  // its red is 0.16 * 0.92 + 0.2 * 0.08 = 0.1632, about 42 of 255.
  ExpectPixel(kW / 2, static_cast<int>(kH * 0.1f) + 3, box, 4, "toast box");
}

TEST_F(OverlayWindowTest, AVideoCardShowsItsImageOverTheWholeScreen) {
  Start(std::string(VELTRANO_FIXTURES) + "/platform/assets");
  Video::SetPlayWhenHeadlessForTests(true);
  ASSERT_TRUE(Video::PlayFullScreen("Intro.mp4", Color(0.05f, 0.05f, 0.3f, 1)));
  Frames(3);
  Shoot("video_card.png");
  // The corner must show the colour given to PlayFullScreen and the centre the image's own, so the
  // two reads tell backdrop and image apart.
  ExpectPixel(5, 5, Color(0.05f, 0.05f, 0.3f, 1), 3, "backdrop");
  ExpectPixel(kW / 2, kH / 2, Color(230 / 255.0f, 40 / 255.0f, 40 / 255.0f, 1), 3, "the clip's image");
}

TEST_F(OverlayWindowTest, ARewardedAdCardCountsDownWithACloseButton) {
  Start(std::string(VELTRANO_SOURCE_DIR) + "/assets");
  auto ad = sdk::network2::RewardedAd::Instance();
  ad->Load("ca-app-pub-0000000000000000/1111112222");
  // The ad is given 31 frames between Load and Show, and must be ready by then.
  Frames(31);
  ASSERT_TRUE(ad->Show());
  Frames(60);
  Shoot("ad_card.png");
  ExpectPixel(5, kH - 5, Color(0.10f, 0.12f, 0.20f, 1), 3, "backdrop");
  auto close = Cards::ButtonRect("Close");
  ASSERT_TRUE(close);
  // Three pixels in from the button's corner, to read its fill and not its label.
  ExpectPixel(static_cast<int>(close->x) + 3, static_cast<int>(close->y) + 3, Color(0.88f, 0.89f, 0.92f, 1), 3,
              "Close button");
}

}  // namespace
