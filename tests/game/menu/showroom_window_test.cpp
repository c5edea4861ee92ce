// The showroom drawn through OpenGL (under Xvfb): with the page open, the chosen bike stands on
// the turntable in its own colours, the play button shows the lock state, and choosing another
// pack puts the other bike and the locked play button on screen. The last frame is written to
// the test's temporary folder as showroom_window_test.png.
#include <cmath>

#include "engine/io/prefs.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_test_support.h"
#include "engine/render/screen_capture.h"
#include "showroom_test_support.h"

namespace showroomtest {
namespace {

constexpr int kW = 1280, kH = 720;

class ShowroomWindowTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    eng::RuntimeOptions o = render_test::Options(kW, kH);
    o.options["screenshot"] = ::testing::TempDir() + "showroom_window_test_first.png";
    Start(o);
    if (!Module().hasPixels()) GTEST_SKIP() << "no display with OpenGL 3.3 here";
    ResetStatics();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(Vector3(0, 2, 0));
    cam->AddComponent<Camera>()->fieldOfView = 60;
    cam->AddComponent<Animator>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(Vector3(50, -30, 0));
    sun->AddComponent<Light>()->intensity = 0.9f;
    RenderSettings::ambientSkyColor = Color(0.45f, 0.45f, 0.5f);
    auto prefab = Resources::Load<Prefab>("prefabs/menu/Showroom.json");
    ASSERT_TRUE(prefab);
    ASSERT_TRUE(Instantiate(prefab));
    Runtime::Get().RunFrames(1);
    ASSERT_TRUE(UpgradePage_Veltrano::instance);
  }
  void TearDown() override {
    render_test::RenderTest::TearDown();
    Prefs::Close();
    ResetStatics();
  }
  static Color Pixel(const Vector2& p) {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(Module().ReadLastFrame(static_cast<int>(p.x), static_cast<int>(p.y), 1, 1, rgba));
    return rgba.size() >= 4 ? Color::FromRGBA8(rgba[0], rgba[1], rgba[2], rgba[3]) : Color();
  }
  // Where a part of the bike on show is on the screen.
  static Vector2 OnScreen(const char* part) {
    Transform* t = BikeUpgrade_Menu::Instance->Bike->transform()->Find(part);
    EXPECT_NE(t, nullptr) << part;
    Vector3 s = Camera::main()->WorldToScreenPoint(t->gameObject()->GetComponent<MeshRenderer>()->bounds().center);
    return Vector2(s.x, s.y);
  }
  // The play button's face right of its middle, clear of the play and lock symbols and the price.
  static Vector2 PlayButton() {
    Vector3 corners[4];
    UpgradeController_QX::mee->playButton->GetComponent<RectTransform>()->GetWorldCorners(corners);
    return Vector2((corners[0].x + corners[2].x) / 2 + 85, (corners[0].y + corners[2].y) / 2 + 28);
  }
  static bool Dominant(const Color& c, float Color::*channel) {
    float v = c.*channel;
    return v > 0.25f && v > 1.4f * std::max({c.r == v ? 0 : c.r, c.g == v ? 0 : c.g, c.b == v ? 0 : c.b});
  }
};

TEST_F(ShowroomWindowTest, TheOpenPageShowsTheChosenBikeAndTheLockState) {
  UpgradePage_Veltrano::instance->Open();
  Runtime::Get().RunFrames(120);  // entry animations and the effect are over
  Color tank = Pixel(OnScreen("Body/Tank"));
  EXPECT_TRUE(Dominant(tank, &Color::r)) << ToString(tank);  // bike 1 is red
  Color play = Pixel(PlayButton());
  EXPECT_TRUE(Dominant(play, &Color::g)) << ToString(play);  // pack 1 is unlocked: green play

  UpgradeController_QX::mee->chooseItem(2);
  Runtime::Get().RunFrames(90);
  tank = Pixel(OnScreen("Body/Tank"));
  EXPECT_TRUE(Dominant(tank, &Color::b)) << ToString(tank);  // bike 2 is blue
  play = Pixel(PlayButton());
  EXPECT_GT(play.r, 0.8f) << ToString(play);  // locked: the orange button
  EXPECT_LT(play.b, 0.3f) << ToString(play);
  ScreenCapture::Capture(::testing::TempDir() + "showroom_window_test.png");
  Runtime::Get().RunFrames(1);
}

}  // namespace
}  // namespace showroomtest
