// What the cameras draw, as recorded by the null backend: layers, enabled flags, order, the 2D
// list of the GUI pass, and screen captures without a GPU.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/class_registry.h"
#include "engine/render/backends/null/null_backend.h"
#include "engine/render/draw2d.h"
#include "engine/render/screen_capture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "render_test_support.h"

using namespace eng;

namespace {

// Adds two texts to the 2D list in each GUI pass, the later one in a lower layer.
class HudProbe : public MonoBehaviour {
  ENG_COMPONENT(HudProbe)
 public:
  void OnGUI() override {
    Draw2D::Text(DrawLayer::Overlay, 0, Rect(10, 10, 200, 40), "toast", nullptr, 14, Color::white(),
                 TextAnchor::MiddleCenter);
    Draw2D::Quad(DrawLayer::LegacyGui, 5, Rect(0, 0, 64, 64), Color::red());
    Draw2D::Text(DrawLayer::LegacyGui, 1, Rect(0, 0, 64, 64), "score", nullptr, 14, Color::white(),
                 TextAnchor::UpperLeft);
  }
};
ENG_CLASS(HudProbe, MonoBehaviour)
ENG_END()

class DrawListTest : public render_test::RenderTest {
 protected:
  NullRenderBackend& Record() { return *Module().nullBackend(); }
  std::vector<std::string> ObjectsOf(const std::string& camera) {
    std::vector<std::string> out;
    for (auto* d : Record().DrawsOf(camera)) out.push_back(d->object);
    return out;
  }
};

TEST_F(DrawListTest, CamerasDrawTheirLayersInDepthOrderSkippingDisabledRenderers) {
  ASSERT_NE(Module().nullBackend(), nullptr);
  Camera* world = MakeCamera("World Camera", Vector3(0, 0, -10));
  world->depth = 0;
  world->cullingMask = 1 << 0;
  world->clearFlags = CameraClearFlags::SolidColor;
  world->backgroundColor = Color(0.2f, 0.4f, 0.6f, 1);
  Camera* controls = MakeCamera("Controls Camera", Vector3(0, 0, -10));
  controls->depth = -1;  // drawn first despite being created second
  controls->cullingMask = 1 << 12;
  controls->clearFlags = CameraClearFlags::Depth;

  auto red = MakeMaterial("Red", Color::red());
  auto glass = MakeMaterial("Glass", Color(0, 1, 1, 0.5f));
  glass->transparent = true;
  MakeBox("far box", Vector3(0, 0, 20), Vector3::one(), red);
  MakeBox("near box", Vector3(0, 0, 0), Vector3::one(), red);
  MakeBox("near glass", Vector3(1, 0, 2), Vector3::one(), glass);
  MakeBox("far glass", Vector3(1, 0, 8), Vector3::one(), glass);
  MakeBox("button", Vector3(0, -2, 0), Vector3::one(), red, 12);
  MakeBox("disabled", Vector3(0, 0, 1), Vector3::one(), red)->SetEnabled(false);
  MakeBox("inactive", Vector3(0, 0, 1), Vector3::one(), red)->gameObject()->SetActive(false);
  MakeBox("behind the camera", Vector3(0, 0, -30), Vector3::one(), red);
  GameObject* label = GameObject::Create("label");
  auto* text = label->AddComponent<TextMesh>();
  text->text = "GO!";
  text->color = Color::yellow();

  Runtime::Get().Frame();
  auto passes = Record().passes();
  ASSERT_EQ(passes.size(), 2u);
  EXPECT_EQ(passes[0].camera, "Controls Camera");
  EXPECT_EQ(passes[1].camera, "World Camera");
  EXPECT_EQ(ObjectsOf("Controls Camera"), std::vector<std::string>{"button"});
  // Opaque front to back, then transparent (the text too) back to front.
  EXPECT_EQ(ObjectsOf("World Camera"),
            (std::vector<std::string>{"near box", "far box", "far glass", "near glass", "label"}));
  auto draws = Record().DrawsOf("World Camera");
  EXPECT_EQ(draws[0]->material, "Red");
  EXPECT_EQ(draws[0]->color, Color::red());
  EXPECT_EQ(draws[2]->color, Color(0, 1, 1, 0.5f));
  EXPECT_EQ(draws[4]->renderer, "TextMesh");
  EXPECT_EQ(draws[4]->text, "GO!");
  EXPECT_EQ(draws[4]->material, "Font Material");
  EXPECT_EQ(draws[4]->color, Color::yellow());
  EXPECT_EQ(Record().background(), Color(0.2f, 0.4f, 0.6f, 1));

  // Switching things back on shows them from the next frame.
  GameObject::Find("near box")->SetActive(false);
  label->GetComponent<TextMesh>()->SetEnabled(false);
  world->cullingMask |= 1 << 12;
  Runtime::Get().Frame();
  EXPECT_EQ(ObjectsOf("World Camera"), (std::vector<std::string>{"button", "far box", "far glass", "near glass"}));
}

TEST_F(DrawListTest, TheTwoDListIsRebuiltEachGuiPassAndDrawnInLayerOrder) {
  MakeCamera("cam", Vector3(0, 0, -10));
  GameObject::Create("hud")->AddComponent<HudProbe>();
  for (int frame = 0; frame < 2; ++frame) {
    Runtime::Get().Frame();
    auto list = Record().draws2D();
    ASSERT_EQ(list.size(), 3u) << "frame " << frame;
    EXPECT_EQ(list[0].content, "score");
    EXPECT_FALSE(list[1].text);
    EXPECT_EQ(list[1].color, Color::red());
    EXPECT_EQ(list[2].content, "toast");
    EXPECT_EQ(list[2].layer, static_cast<int>(DrawLayer::Overlay));
  }
}

TEST_F(DrawListTest, ScreenCaptureWithoutAGpuIsThePictureOfTheBackground) {
  Camera* cam = MakeCamera("cam", Vector3(0, 0, -10));
  cam->clearFlags = CameraClearFlags::SolidColor;
  cam->backgroundColor = Color::FromRGBA8(40, 200, 90);
  std::string path = ::testing::TempDir() + "null_capture.png";
  std::remove(path.c_str());
  ScreenCapture::Capture(path);
  Runtime::Get().Frame();
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Texture2D png(1, 1);
  ASSERT_TRUE(png.LoadImage(bytes));
  EXPECT_EQ(png.width(), 1280);
  EXPECT_EQ(png.height(), 720);
  EXPECT_EQ(png.GetPixel(640, 360).ToRGBA8(), Color::FromRGBA8(40, 200, 90).ToRGBA8());

  // Reading pixels is refused outside the end-of-frame wait.
  Texture2D t(4, 4);
  EXPECT_FALSE(t.ReadPixels(Rect(0, 0, 4, 4), 0, 0));
}

// Records are read after the frame, by when what they name may be gone: each row takes one thing
// away (its storage freed), and the frame's records still name what was drawn. Names are long so
// that they live apart from the objects holding them.
TEST_F(DrawListTest, RecordsNameWhatWasDrawnAfterItIsGone) {
  const std::string camera = "the camera that recorded the frame";
  const std::string shown = "a box shown in the recorded frame";
  const std::string paint = "the paint of the box in that frame";
  struct Row {
    const char* what;
    std::function<void(Camera*, MeshRenderer*)> takeAway;
  };
  const Row rows[] = {
      {"renderer destroyed", [](Camera*, MeshRenderer* r) { Object::DestroyImmediate(r->gameObject()); }},
      {"camera destroyed", [](Camera* c, MeshRenderer*) { Object::DestroyImmediate(c->gameObject()); }},
      {"shared material replaced",
       [](Camera*, MeshRenderer* r) { r->SetSharedMaterial(MakeMaterial("another paint", Color::blue())); }},
      {"material copied on first read", [](Camera*, MeshRenderer* r) { r->material()->color = Color::blue(); }},
      {"materials assigned", [](Camera*, MeshRenderer* r) { r->SetMaterials({MakeMaterial("other", Color::blue())}); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Camera* cam = MakeCamera(camera, Vector3(0, 0, -10));
    MeshRenderer* box = MakeBox(shown, Vector3(0, 0, 0), Vector3::one(), MakeMaterial(paint, Color::red()));
    Runtime::Get().Frame();
    row.takeAway(cam, box);
    auto passes = Record().passes();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].camera, camera);
    auto draws = Record().DrawsOf(camera);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->object, shown);
    EXPECT_EQ(draws[0]->material, paint);
    EXPECT_EQ(draws[0]->renderer, "MeshRenderer");
    EXPECT_EQ(draws[0]->color, Color::red());
    if (GameObject* g = GameObject::Find(camera)) Object::DestroyImmediate(g);
    if (GameObject* g = GameObject::Find(shown)) Object::DestroyImmediate(g);
  }
}

// Records read after the frame show the frame as it was drawn, whatever changed since: the
// colour, queue and distance of each draw are those of the frame (names are read at the first
// read), and the next frame's records show that frame's.
TEST_F(DrawListTest, RecordsShowTheFrameAsItWasDrawn) {
  Camera* cam = MakeCamera("Cam", Vector3(0, 0, -10));
  auto paint = MakeMaterial("Paint", Color::red());
  MeshRenderer* box = MakeBox("box", Vector3(0, 0, 5), Vector3::one(), paint);
  auto frame = [&](const Color& color, int queue, float z) {
    Runtime::Get().Frame();
    paint->color = Color::blue();
    paint->SetRenderQueue(3500);
    box->transform()->SetPosition(Vector3(0, 0, 40));
    auto draws = Record().DrawsOf("Cam");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]->color, color);
    EXPECT_EQ(draws[0]->queue, queue);
    EXPECT_FLOAT_EQ(draws[0]->distance, z + 10);
  };
  frame(Color::red(), 2000, 5);
  paint->color = Color::green();
  paint->SetRenderQueue(2100);
  box->transform()->SetPosition(Vector3(0, 0, 7));
  frame(Color::green(), 2100, 7);
  Object::DestroyImmediate(cam->gameObject());
}

// A pass's viewport and view are made on the screen as it is at the frame: a resized screen
// moves the viewport and, through the aspect, what the camera sees at its sides.
TEST_F(DrawListTest, PassesFollowTheScreenSize) {
  Camera* cam = MakeCamera("Cam", Vector3(0, 0, -10));
  cam->rect = Rect(0.5f, 0, 0.5f, 1);
  MakeBox("side box", Vector3(7, 0, 0), Vector3::one(), MakeMaterial("Paint", Color::red()));
  struct Row {
    int width, height;
    Rect viewport;
    size_t draws;
  } rows[] = {
      {2560, 720, Rect(1280, 0, 1280, 720), 1},  // a viewport of 16:9: the box is inside its sides
      {1440, 720, Rect(720, 0, 720, 720), 0},    // 1:1: the box is beyond them
      {2560, 720, Rect(1280, 0, 1280, 720), 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.width) + " x " + std::to_string(row.height));
    Module().SetScreenSize(row.width, row.height);
    Runtime::Get().Frame();
    auto passes = Record().passes();
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0].viewport.x, row.viewport.x);
    EXPECT_EQ(passes[0].viewport.y, row.viewport.y);
    EXPECT_EQ(passes[0].viewport.width, row.viewport.width);
    EXPECT_EQ(passes[0].viewport.height, row.viewport.height);
    EXPECT_EQ(Record().DrawsOf("Cam").size(), row.draws);
  }
}

}  // namespace
