// A small demo scene drawn through OpenGL (under Xvfb): the colours of unlit, lit and fogged
// boxes, the sky gradient, 3D text, 2D text and a half-filled bar land where they should, and
// --screenshot writes the same pixels. Each mesh shader variant (lights, fog modes, texture)
// colours a face as the lighting formula says; a window, drawn into straight, shows the same
// pixels as the off-screen framebuffer and keeps its shown frame for a screenshot.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/app/options.h"
#include "engine/app/window_host.h"
#include "engine/core/class_registry.h"
#include "engine/render/draw2d.h"
#include "engine/render/light.h"
#include "engine/render/screen.h"
#include "engine/render/screen_capture.h"
#include "engine/render/text_mesh.h"
#include "render_test_support.h"

using namespace eng;

namespace {

// Screen positions below count from the bottom left corner, so the score's rect lies near the top
// of the frame and the bar at the bottom right, from x 530 to 630 and y 10 to 50.
constexpr int kW = 640, kH = 360;
const Color kMagenta(1, 0, 1, 1), kCyan(0, 1, 1, 1);
const Rect kHudText(10, kH - 60, 300, 50);
const Rect kBar(kW - 110, 10, 100, 40);

// Draws the score and the bar in magenta and cyan, colours the test scene uses nowhere else, so
// that their pixels can be counted across the whole frame.
class DemoHud : public MonoBehaviour {
  ENG_COMPONENT(DemoHud)
 public:
  void OnGUI() override {
    Draw2D::Text(DrawLayer::Canvas, 0, kHudText, "SCORE 42", Font::ByName("calibrib"), 32, kMagenta,
                 TextAnchor::UpperLeft);
    Draw2DCommand bar;
    bar.layer = DrawLayer::Canvas;
    bar.rect = kBar;
    bar.color = kCyan;
    // Half of the 100 pixel width is filled, which leaves 50 × 40 = 2000 cyan pixels to count.
    bar.fill = 0.5f;
    Draw2D::Add(bar);
  }
};
ENG_CLASS(DemoHud, MonoBehaviour)
ENG_END()

int Channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Runs the demo scene without a window on a runtime that also writes a screenshot, and offers
// helpers that compare single pixels or count the pixels of one colour.
class RenderWindowTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    shot_ = ::testing::TempDir() + "render_window_test.png";
    // A picture left by an earlier run would otherwise be read as this run's result.
    std::remove(shot_.c_str());
    RuntimeOptions o = render_test::Options(kW, kH);
    o.options["screenshot"] = shot_;
    // Must match the number of frames the test runs, since the picture is compared with the last
    // frame drawn.
    o.options["frames"] = "3";
    Start(o);
    // Skipping in SetUp keeps the test body from running, so the body can rely on real pixels.
    if (!Module().hasPixels()) GTEST_SKIP() << "no display with OpenGL 3.3 here";
  }
  Color Pixel(int x, int y) {
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(Module().ReadLastFrame(x, y, 1, 1, rgba));
    return Color::FromRGBA8(rgba[0], rgba[1], rgba[2], rgba[3]);
  }
  // Projects through Camera::main(), so the test's camera needs the MainCamera tag before this is
  // used.
  Vector3 ScreenOf(const Vector3& world) { return Camera::main()->WorldToScreenPoint(world); }
  // Projects a world point to the pixel that contains it and compares red, green and blue there.
  // The tolerance is in steps of 1/255, and alpha is left out.
  void ExpectColor(const Vector3& world, const Color& expected, int tolerance, const char* what) {
    Vector3 s = ScreenOf(world);
    Color c = Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    SCOPED_TRACE(what);
    EXPECT_NEAR(Channel(c.r), Channel(expected.r), tolerance) << ToString(c);
    EXPECT_NEAR(Channel(c.g), Channel(expected.g), tolerance) << ToString(c);
    EXPECT_NEAR(Channel(c.b), Channel(expected.b), tolerance) << ToString(c);
  }
  // Pixels of roughly `c` inside and outside a screen rect.
  std::pair<int, int> CountColor(const Texture2D& frame, const Rect& r, const Color& c) {
    // A pixel belongs to the rect if its centre does: for a right edge at x 580, pixel 579 is
    // inside with 579.5 and pixel 580 is outside with 580.5.
    int inside = 0, outside = 0;
    for (int y = 0; y < frame.height(); ++y)
      for (int x = 0; x < frame.width(); ++x) {
        Color p = frame.GetPixel(x, y);
        // Each channel may differ by less than a quarter. Soft glyph edges that blend further into
        // the background are counted on neither side.
        bool match = std::fabs(p.r - c.r) < 0.25f && std::fabs(p.g - c.g) < 0.25f && std::fabs(p.b - c.b) < 0.25f;
        if (!match) continue;
        (r.Contains(Vector2(x + 0.5f, y + 0.5f)) ? inside : outside)++;
      }
    return {inside, outside};
  }
  std::string shot_;
};

TEST_F(RenderWindowTest, DemoSceneShowsItsColoursSkyFogAndTexts) {
  Camera* cam = MakeCamera("Main Camera", Vector3(0, 0, -10));
  cam->gameObject()->tag = "MainCamera";
  cam->fieldOfView = 60;
  auto sky = std::make_shared<Material>("Sky");
  sky->shader = "Sky";
  sky->skyTop = Color(0.1f, 0.2f, 0.8f);
  sky->skyHorizon = Color(0.9f, 0.9f, 0.5f);
  RenderSettings::skybox = sky;
  RenderSettings::fog = true;
  RenderSettings::fogMode = FogMode::Linear;
  RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f);
  // The front faces of the near boxes are about 9.5 from the camera, short of the fog's start at
  // 12, so they keep their plain colours. The far box lies inside the fog's range.
  RenderSettings::fogStartDistance = 12;
  RenderSettings::fogEndDistance = 30;
  RenderSettings::ambientSkyColor = Color(0.2f, 0.2f, 0.2f);
  GameObject* sun = GameObject::Create("Sun");
  auto* light = sun->AddComponent<Light>();  // shines along +z, straight at the boxes' front faces
  light->intensity = 0.5f;

  MakeBox("red", Vector3(-2, -1, 0), Vector3(1.5f, 1.5f, 1.5f), MakeMaterial("Red", Color::red()));
  MakeBox("green", Vector3(2, -1, 0), Vector3(1.5f, 1.5f, 1.5f), MakeMaterial("Green", Color::green(), "Standard"));
  MakeBox("far", Vector3(0, 2, 15), Vector3(3, 3, 1), MakeMaterial("Far", Color::red()));
  GameObject* label = GameObject::Create("label");
  label->transform()->SetPosition(Vector3(-3.5f, 3.2f, 0));
  auto* text = label->AddComponent<TextMesh>();
  text->text = "HELLO";
  text->fontSize = 40;
  text->characterSize = 0.4f;
  text->anchor = TextAnchor::MiddleCenter;
  text->color = Color(1, 1, 0);
  GameObject::Create("hud")->AddComponent<DemoHud>();

  // The third frame is the one that the screenshot option writes, so another frame here would part
  // the file from the captured texture.
  Runtime::Get().RunFrames(3);
  ASSERT_TRUE(Module().hasPixels());

  ExpectColor(Vector3(-2, -1, -0.75f), Color::red(), 2, "unlit box");
  ExpectColor(Vector3(2, -1, -0.75f), Color(0, 0.7f, 0), 3, "lit box: ambient 0.2 + sun 0.5");
  Vector3 farFront(0, 2, 14.5f);
  // The share of the box's own colour that is left. The distance is sqrt(2² + 24.5²) = 24.58, so f
  // = 5.42 / 18 = 0.30 and the expected colour is about (0.65, 0.35, 0.35). The divisor is the
  // fog's length, 30 - 12.
  float f = (30 - Vector3::Distance(farFront, cam->transform()->position())) / 18;
  ExpectColor(farFront, Color::Lerp(Color(0.5f, 0.5f, 0.5f), Color::red(), f), 4, "fogged box");
  // The sky runs from the horizon colour at the bottom to the top colour at the top.
  for (int y : {4, kH / 2, kH - 4}) {
    SCOPED_TRACE(y);
    // The half takes the centre of the pixel row: row 4 is 4.5 / 360 = 0.0125 of the way up,
    // almost the pure horizon colour.
    Color expected = Color::Lerp(sky->skyHorizon, sky->skyTop, (y + 0.5f) / kH);
    Color c = Pixel(kW / 2, y);
    EXPECT_NEAR(Channel(c.r), Channel(expected.r), 3);
    EXPECT_NEAR(Channel(c.b), Channel(expected.b), 3);
  }

  std::shared_ptr<Texture2D> frame = ScreenCapture::CaptureScreenshotAsTexture();
  ASSERT_EQ(frame->width(), kW);
  Bounds tb = text->bounds();
  // Two corners are enough for a screen rect because the camera looks straight along z and the
  // text is not turned.
  Vector3 lo = ScreenOf(tb.min()), hi = ScreenOf(tb.max());
  auto [yellowIn, yellowOut] = CountColor(*frame, Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y), Color(1, 1, 0));
  EXPECT_GT(yellowIn, 200);
  EXPECT_EQ(yellowOut, 0);
  auto [magentaIn, magentaOut] = CountColor(*frame, kHudText, kMagenta);
  EXPECT_GT(magentaIn, 300);
  EXPECT_EQ(magentaOut, 0);
  // Half a bar: cyan on the left half only.
  auto [cyanLeft, cyanElsewhere] = CountColor(*frame, Rect(kBar.x, kBar.y, kBar.width / 2, kBar.height), kCyan);
  // An exact count works here because the bar's edges lie on whole pixels, whereas the texts, with
  // their soft edges, get a lower limit.
  EXPECT_EQ(cyanLeft, 50 * 40);
  EXPECT_EQ(cyanElsewhere, 0);

  // --screenshot wrote this same frame at the end of frame 3.
  std::ifstream in(shot_, std::ios::binary);
  ASSERT_TRUE(in) << shot_;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The starting size does not matter, as LoadImage replaces it with the picture's own, which the
  // next checks confirm.
  Texture2D png(1, 1);
  ASSERT_TRUE(png.LoadImage(bytes));
  ASSERT_EQ(png.width(), kW);
  ASSERT_EQ(png.height(), kH);
  // PNG is lossless, so the bytes must be equal, which also proves the same row order in both.
  EXPECT_EQ(png.rawData(), frame->rawData());
}

// Tests that open a real window on the running engine. The window takes over drawing from whatever
// backend was in use, and the scene built before it opens stays in place.
class WindowHostTest : public render_test::RenderTest {
 protected:
  // The demo scene's kinds of drawing: a sky, lit, fogged and unlit meshes, a transparent quad, 3D
  // and 2D text.
  static void BuildDemoScene() {
    Camera* cam = MakeCamera("Main Camera", Vector3(0, 0.5f, -10), Vector3(3, 0, 0));
    cam->gameObject()->tag = "MainCamera";
    auto sky = std::make_shared<Material>("Sky");
    sky->shader = "Sky";
    sky->skyTop = Color(0.1f, 0.2f, 0.8f);
    sky->skyHorizon = Color(0.9f, 0.9f, 0.5f);
    RenderSettings::skybox = sky;
    RenderSettings::fog = true;
    RenderSettings::fogMode = FogMode::ExponentialSquared;
    RenderSettings::fogColor = Color(0.5f, 0.5f, 0.6f);
    RenderSettings::fogDensity = 0.03f;
    GameObject::Create("Sun")->AddComponent<Light>()->intensity = 0.6f;
    GameObject::Create("lamp")->AddComponent<Light>()->type = LightType::Point;
    MakeBox("red", Vector3(-2, -1, 0), Vector3(1.5f, 1.5f, 1.5f), MakeMaterial("Red", Color::red()));
    MakeBox("green", Vector3(2, -1, 2), Vector3(1.5f, 2.5f, 1.5f), MakeMaterial("Green", Color::green(), "Standard"));
    MakeBox("far", Vector3(1, 2, 25), Vector3(8, 3, 1), MakeMaterial("Far", Color(0.9f, 0.5f, 0.2f), "Standard"));
    // At an alpha of 0.5 each glass pixel mixes two colours, which brings blending into the
    // comparison of the two buffers.
    auto glass = MakeMaterial("Glass", Color(0.2f, 0.9f, 1, 0.5f));
    glass->transparent = true;
    MakeBox("glass", Vector3(0, -0.5f, -3), Vector3(2, 2, 0.1f), glass);
    GameObject* label = GameObject::Create("label");
    label->transform()->SetPosition(Vector3(-3, 3, 0));
    auto* text = label->AddComponent<TextMesh>();
    text->text = "HELLO";
    text->fontSize = 40;
    text->characterSize = 0.4f;
    text->color = Color(1, 1, 0);
    GameObject::Create("hud")->AddComponent<DemoHud>();
  }
};

TEST_F(WindowHostTest, TheWindowDrawsThroughGlFollowsItsSizeTogglesFullScreenAndCloses) {
  AppOptions app;
  app.windowWidth = 400;
  app.windowHeight = 300;
  std::string why;
  ASSERT_TRUE(GetWindowFactory());
  // The factory gives back null and a reason in why if no window can be opened. With a host, the
  // render module has pixels and Screen reports the window's size.
  std::unique_ptr<WindowHost> host = GetWindowFactory()(app, why);
  if (!host) GTEST_SKIP() << "no window here: " << why;
  EXPECT_TRUE(Module().hasPixels());
  EXPECT_EQ(Screen::width(), 400);
  EXPECT_EQ(Screen::height(), 300);

  // The resize goes to SDL directly, and the engine learns of it in PumpEvents, so Screen is
  // checked after that call.
  SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 480, 320);
  EXPECT_TRUE(host->PumpEvents());
  EXPECT_EQ(Screen::width(), 480);
  EXPECT_EQ(Screen::height(), 320);

  // SDL copies a pushed event into its queue, so the same struct can be sent twice: the first
  // press enters full screen and the second leaves it.
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&f11);
  EXPECT_TRUE(host->PumpEvents());
  EXPECT_TRUE(Screen::fullScreen());
  SDL_PushEvent(&f11);
  EXPECT_TRUE(host->PumpEvents());
  EXPECT_FALSE(Screen::fullScreen());

  Camera* cam = MakeCamera("cam", Vector3(0, 0, -10));
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::FromRGBA8(10, 120, 240);
  Runtime::Get().Frame();
  std::vector<uint8_t> px;  // drawn straight into the window: read before it is shown
  ASSERT_TRUE(Module().ReadLastFrame(Screen::width() / 2, Screen::height() / 2, 1, 1, px));
  // Index 2 is the blue byte of the background, which nothing in the scene covers.
  EXPECT_EQ(px[2], 240);
  host->Present();

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // A false result is the signal to end the main loop; the earlier calls returned true for a
  // resize and for key presses.
  EXPECT_FALSE(host->PumpEvents());
  // The host must be gone before the next check, because the window's context ends with it.
  host.reset();
  EXPECT_FALSE(Module().hasPixels());  // the null backend takes over once the context is gone
}

// One lit or unlit box face straight in front of the camera, under each mesh shader variant.
class ShaderVariantTest : public render_test::RenderTest {
 protected:
  // Left empty because every case starts its own runtime through StartGl.
  void SetUp() override {}
  // Starts a new runtime that draws off screen through OpenGL, and tells by its result whether
  // there are pixels to read.
  bool StartGl() {
    RuntimeOptions o = render_test::Options(kW, kH);
    o.options["render"] = "gl";
    Start(o);
    return Module().hasPixels();
  }
};

TEST_F(ShaderVariantTest, EachVariantColoursAFaceAsTheLightingFormulaSays) {
  // One shader variant: lit picks the Standard or the Unlit shader, points is how many entries of
  // the light tables are used, and fog is cast to FogMode, where 1 is linear, 2 exponential and 3
  // exponential squared.
  struct Case {
    const char* what;
    bool lit;
    int points;
    int fog;  // 0: off, else the FogMode value
    bool textured;
  };
  const Case cases[] = {
      {"unlit", false, 0, 0, false},
      {"unlit, fog exp2", false, 0, 3, false},
      {"unlit, textured, fog linear", false, 0, 1, true},
      {"lit", true, 0, 0, false},
      {"lit, one point light, fog linear", true, 1, 1, false},
      {"lit, two point lights, fog exp", true, 2, 2, true},
      {"lit, three point lights", true, 3, 0, false},
      {"lit, four point lights, fog exp2", true, 4, 3, false},
      {"lit, six point lights: the four nearest", true, 6, 0, true},
  };
  // The last two are farther from the camera than the others, and would light the face.
  const Vector3 kPointAt[6] = {{-1.5f, 1, -4},    {1.5f, 1, -4},    {-1.5f, -1, -4.5f},
                               {1.5f, -1, -4.5f}, {3, 2.5f, -3.5f}, {-3, -2.5f, -3.5f}};
  // The first four lights are at most 6.3 from the camera and the last two about 7.6. Those two
  // are bright white, so picking one of them by mistake would visibly raise the channels.
  const Color kPointColor[6] = {{0.3f, 0, 0}, {0, 0.25f, 0}, {0, 0, 0.3f}, {0.1f, 0.1f, 0}, {1, 1, 1}, {1, 1, 1}};
  const Color base(0.8f, 0.6f, 0.4f), texel(0.5f, 1, 0.75f), fogColor(0.3f, 0.5f, 0.9f), ambient(0.2f, 0.2f, 0.2f);
  const float sun = 0.3f, range = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new runtime for each case clears out the lights and the box of the case before.
    if (!StartGl()) GTEST_SKIP() << "no display with OpenGL 3.3 here";
    Camera* cam = MakeCamera("cam", Vector3(0, 0, -10));
    cam->clearFlags = CameraClearFlags::SolidColor;
    RenderSettings::ambientSkyColor = ambient;
    RenderSettings::fog = c.fog != 0;
    if (c.fog) RenderSettings::fogMode = static_cast<FogMode>(c.fog);
    RenderSettings::fogColor = fogColor;
    RenderSettings::fogDensity = 0.06f;
    RenderSettings::fogStartDistance = 2;
    RenderSettings::fogEndDistance = 20;
    GameObject::Create("sun")->AddComponent<Light>()->intensity = sun;  // along +z, onto the face
    for (int i = 0; i < c.points; ++i) {
      GameObject* g = GameObject::Create("point");
      g->transform()->SetPosition(kPointAt[i]);
      auto* l = g->AddComponent<Light>();
      l->type = LightType::Point;
      l->range = range;
      l->color = kPointColor[i];
    }
    auto material = MakeMaterial("m", base, c.lit ? "Standard" : "Unlit");
    if (c.textured) {
      // All four texels are equal, so the sampled colour does not depend on texture coordinates or
      // filtering.
      auto t = std::make_shared<Texture2D>(2, 2);
      t->SetPixels(std::vector<Color>(4, texel));
      t->Apply();
      material->mainTexture = t;
    }
    // The box is 4 wide, so its front face is at z = -2, a distance of 8 from the camera, and
    // fills the centre of the frame.
    MakeBox("box", Vector3(0, 0, 0), Vector3(4, 4, 4), material);
    Runtime::Get().RunFrames(1);

    const Vector3 face(0, 0, -2), normal(0, 0, -1);
    // A texture multiplies the base colour by channel: (0.8, 0.6, 0.4) times (0.5, 1, 0.75) gives
    // (0.4, 0.6, 0.3).
    Color expected = c.textured ? base * texel : base;
    if (c.lit) {
      // The sun meets the face head on and so counts in full: 0.2 + 0.3 = 0.5 in each channel
      // before the point lights. The plain lit case is thus half the base colour, (0.4, 0.3, 0.2).
      Color light = ambient + Color::white() * sun;
      for (int i = 0; i < std::min(c.points, 4); ++i) {  // the four nearest to the camera
        Vector3 d = kPointAt[i] - face;
        float dist = d.magnitude();
        // Falls from 1 at the light to 0 at its range, and is squared below. The first light is
        // 2.69 from the face's centre, so att = 0.776, its square is 0.60 and the cosine is 0.74:
        // it adds about 0.3 × 0.45 = 0.13 red.
        float att = std::clamp(1 - dist / range, 0.0f, 1.0f);
        light = light + kPointColor[i] * (std::max(Vector3::Dot(normal, d / dist), 0.0f) * att * att);
      }
      expected = Color(expected.r * light.r, expected.g * light.g, expected.b * light.b);
    }
    // Fog comes after lighting, so it blends the finished surface colour and is not itself lit.
    if (c.fog) {
      // f is the share of surface colour that survives at distance 8: linear gives 12 / 18 = 0.67,
      // exponential exp(-0.48) = 0.62, and squared exp(-0.2304) = 0.79.
      float dist = 8, f = c.fog == 1   ? (20 - dist) / 18
                          : c.fog == 2 ? std::exp(-0.06f * dist)
                                       : std::exp(-(0.06f * dist) * (0.06f * dist));
      expected = Color::Lerp(fogColor, expected, f);
    }
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(Module().ReadLastFrame(kW / 2, kH / 2, 1, 1, rgba));
    EXPECT_NEAR(rgba[0], Channel(expected.r), 3);
    EXPECT_NEAR(rgba[1], Channel(expected.g), 3);
    EXPECT_NEAR(rgba[2], Channel(expected.b), 3);
  }
}

TEST_F(WindowHostTest, DrawingStraightIntoTheWindowLooksLikeTheOffScreenBuffer) {
  RuntimeOptions o = render_test::Options(kW, kH);
  o.options["render"] = "gl";
  Start(o);
  if (!Module().hasPixels()) GTEST_SKIP() << "no display with OpenGL 3.3 here";
  BuildDemoScene();
  // Nothing in the scene moves by itself, so this picture can be compared with one drawn later in
  // the window.
  Runtime::Get().RunFrames(2);
  std::vector<uint8_t> offScreen, window;
  ASSERT_TRUE(Module().ReadLastFrame(0, 0, kW, kH, offScreen));

  AppOptions app;
  app.windowWidth = kW;
  app.windowHeight = kH;
  std::string why;
  std::unique_ptr<WindowHost> host = GetWindowFactory()(app, why);
  if (!host) GTEST_SKIP() << "no window here: " << why;
  // The byte-by-byte comparison below needs both pictures to have the same size, and a window may
  // not get the size it asked for.
  ASSERT_EQ(Screen::width(), kW);
  ASSERT_EQ(Screen::height(), kH);
  ASSERT_TRUE(host->PumpEvents());
  Runtime::Get().Frame();
  ASSERT_TRUE(Module().ReadLastFrame(0, 0, kW, kH, window));
  host->Present();
  // The window's pixel format is not the off-screen buffer's: blending may round a channel
  // the other way, never further.
  int largest = 0, rounded = 0;
  for (size_t i = 0; i < offScreen.size(); ++i) {
    if (i % 4 == 3) continue;  // the window has no alpha channel
    // Bytes are widened to int before the subtraction, so a negative difference survives until
    // abs.
    int d = std::abs(offScreen[i] - window[i]);
    largest = std::max(largest, d);
    rounded += d > 0;
  }
  EXPECT_LE(largest, 1);
  // Besides being small, the differences must be rare: fewer than 2304 channel values among the
  // 691200 compared.
  EXPECT_LT(rounded, kW * kH / 100);
  host.reset();
}

TEST_F(WindowHostTest, AShownFrameIsKeptForAScreenshotRunOrOnceOneWasAskedFor) {
  for (bool screenshotRun : {true, false}) {
    SCOPED_TRACE(screenshotRun ? "--screenshot" : "a shown frame asked for");
    Start(render_test::Options(kW, kH));
    AppOptions app;
    app.windowWidth = kW;
    app.windowHeight = kH;
    // Asking for a screenshot up front makes the host keep shown frames from the start. The other
    // pass leaves this empty and has to ask by reading.
    if (screenshotRun) app.screenshot = ::testing::TempDir() + "unused.png";
    std::string why;
    std::unique_ptr<WindowHost> host = GetWindowFactory()(app, why);
    if (!host) GTEST_SKIP() << "no window here: " << why;
    Camera* cam = MakeCamera("cam", Vector3(0, 0, -10));
    cam->clearFlags = CameraClearFlags::SolidColor;
    MakeBox("box", Vector3(0, 0, 0), Vector3(2, 2, 2), MakeMaterial("Red", Color::red()));
    std::vector<uint8_t> px;
    if (!screenshotRun) {
      Runtime::Get().Frame();
      host->Present();
      // The result is ignored on purpose: this read is the request that makes later frames be
      // kept, and the loop below checks those.
      Module().ReadLastFrame(kW / 2, kH / 2, 1, 1, px);  // too late for this frame
    }
    // Two different backgrounds tell a fresh frame from a stale one: if the first were still held,
    // the corner pixel would show the first colour in the second round.
    for (const Color& background : {Color::FromRGBA8(10, 120, 240), Color::FromRGBA8(200, 60, 20)}) {
      cam->backgroundColor = background;
      ASSERT_TRUE(host->PumpEvents());
      Runtime::Get().Frame();
      host->Present();
      // Reading after Present is the point of this test, as the frame has by then been handed to
      // the screen and must come from a kept copy.
      ASSERT_TRUE(Module().ReadLastFrame(kW / 2, kH / 2, 1, 1, px));
      EXPECT_EQ(px[0], 255);  // the box, not the background that a read without a frame gives
      EXPECT_EQ(px[1], 0);
      ASSERT_TRUE(Module().ReadLastFrame(2, 2, 1, 1, px));
      EXPECT_EQ(Color::FromRGBA8(px[0], px[1], px[2]), background);  // this frame's, not the one before
    }
    // The window closes before the next pass destroys the runtime it was opened on.
    host.reset();
  }
}

}  // namespace
