// The classic bike drawn through OpenGL (under Xvfb): with each of the nine bikes' part textures
// its painted parts look different on screen (each frame is written to the test's temporary folder
// as classic_bike_texture_N.png), and the mesh combiner draws the body's fixed parts with one draw
// call per material instead of one per part.
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "engine/physics3d/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_test_support.h"
#include "engine/render/screen_capture.h"
#include "game/classic/ride/CombineChildren.h"
#include "game/classic/ride/biketexturechange.h"
#include "game/core/ClassicMenuSession.h"

namespace {

using namespace eng;

constexpr int kW = 1280, kH = 720;

class ClassicBikeWindowTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    eng::RuntimeOptions o = render_test::Options(kW, kH);
    o.options["screenshot"] = ::testing::TempDir() + "classic_bike_window_test_first.png";  // draws through GL
    Project::Load(o.assetsDir);  // the bike's tags and layers, before the physics reads its matrix
    Start(o);
    if (!Module().hasPixels()) GTEST_SKIP() << "no display with OpenGL 3.3 here";
    Camera* cam = MakeCamera("Main Camera", Vector3(0.05f, 0.75f, -2.6f));
    cam->gameObject()->tag = "MainCamera";
    cam->fieldOfView = 45;
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(Vector3(40, -30, 0));
    sun->AddComponent<Light>()->intensity = 1.0f;
    RenderSettings::ambientSkyColor = Color(0.5f, 0.5f, 0.55f);
    // The ground the bike stands on; not drawn, so that the bike is all there is to draw.
    GameObject* ground = GameObject::Create("Ground");
    ground->transform()->SetPosition(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->SetSize({20, 1, 4});
    prefab_ = Resources::Load<Prefab>("prefabs/classic/ClassicBike.json");
    ASSERT_TRUE(prefab_);
  }
  void TearDown() override {
    ClassicMenuSession::countbike = ClassicMenuSession::bikenumber = 1;
    biketexturechange::isbikeclicked = false;
    render_test::RenderTest::TearDown();
  }
  // The mean colour of the middle of the screen, where the bike stands.
  static Color MiddleColour() {
    std::vector<uint8_t> rgba;
    const int x0 = kW / 2 - 300, y0 = kH / 2 - 200, w = 600, h = 400;
    EXPECT_TRUE(Module().ReadLastFrame(x0, y0, w, h, rgba));
    double sum[3] = {0, 0, 0};
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
      for (int c = 0; c < 3; ++c) sum[c] += rgba[i + c] / 255.0;
    const double n = std::max<double>(1, rgba.size() / 4.0);
    return Color(static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n));
  }
  std::shared_ptr<Prefab> prefab_;
};

TEST_F(ClassicBikeWindowTest, EachOfTheNineBikesPaintsThePartsItsOwnWay) {
  std::vector<Color> seen;
  for (int n = 1; n <= 9; ++n) {
    ClassicMenuSession::countbike = n;
    GameObject* bike = Instantiate(prefab_, Vector3(0, 0.02f, 0), Quaternion::identity());
    ASSERT_NE(bike, nullptr);
    Runtime::Get().RunFrames(20);
    seen.push_back(MiddleColour());
    ScreenCapture::Capture(::testing::TempDir() + "classic_bike_texture_" + std::to_string(n) + ".png");
    Runtime::Get().RunFrames(1);
    Object::DestroyImmediate(bike);
  }
  for (size_t a = 0; a < seen.size(); ++a)
    for (size_t b = a + 1; b < seen.size(); ++b) {
      const float d =
          std::fabs(seen[a].r - seen[b].r) + std::fabs(seen[a].g - seen[b].g) + std::fabs(seen[a].b - seen[b].b);
      EXPECT_GT(d, 0.002f) << "bikes " << a + 1 << " and " << b + 1 << " look alike";
    }
}

TEST_F(ClassicBikeWindowTest, TheCombinerDrawsTheBodyPartsOncePerMaterial) {
  GameObject* bike = Instantiate(prefab_, Vector3(0, 0.02f, 0), Quaternion::identity());
  ASSERT_NE(bike, nullptr);
  std::vector<CombineChildren*> combiners = bike->GetComponentsInChildren<CombineChildren>();
  ASSERT_EQ(combiners.size(), 1u);
  combiners[0]->SetEnabled(false);
  Runtime::Get().RunFrames(2);
  const int before = Module().stats().drawItems;
  // The body's parts and the materials they use.
  Transform* body = combiners[0]->transform();
  int parts = 0;
  std::set<std::string> materials;
  for (MeshRenderer* r : body->gameObject()->GetComponentsInChildren<MeshRenderer>()) {
    ++parts;
    for (const auto& m : r->sharedMaterials())
      if (m) materials.insert(m->name);
  }
  combiners[0]->SetEnabled(true);
  Runtime::Get().RunFrames(2);
  const int after = Module().stats().drawItems;
  std::printf("classic bike draw calls: %d before combining, %d after (body: %d parts, %zu materials)\n", before, after,
              parts, materials.size());
  RecordProperty("drawCallsBefore", before);
  RecordProperty("drawCallsAfter", after);
  EXPECT_EQ(before - after, parts - static_cast<int>(materials.size()));
}

}  // namespace
