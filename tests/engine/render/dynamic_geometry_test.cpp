// Geometry built on the CPU each frame: skinned vertices follow their bones, particles and lines
// face the camera at their sizes.
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "render_test_support.h"

using namespace eng;

namespace {

class DynamicGeometryTest : public render_test::RenderTest {
 protected:
  // The first draw item of a renderer for a camera, and the geometry it builds.
  std::vector<RenderVertex> Build(Renderer* r, const Camera* cam) {
    CameraView view = cam->BuildView();
    std::vector<DrawItem> items;
    r->CollectDrawItems(view, items);
    std::vector<RenderVertex> v;
    std::vector<uint32_t> idx;
    if (!items.empty()) r->BuildGeometry(items[0], view, v, idx);
    EXPECT_EQ(idx.size() % 3, 0u);
    return v;
  }
};

TEST_F(DynamicGeometryTest, SkinnedVerticesFollowTheirBone) {
  Camera* cam = MakeCamera("cam", Vector3(0, 0, -10));
  GameObject* rider = GameObject::Create("rider");
  GameObject* hips = GameObject::Create("hips");
  GameObject* arm = GameObject::Create("arm");
  hips->transform()->SetParent(rider->transform());
  arm->transform()->SetParent(hips->transform());
  arm->transform()->SetLocalPosition(Vector3(0, 1, 0));
  // Two quads: the lower one bound to the hips, the upper one to the arm.
  auto mesh = std::make_shared<Mesh>("rider");
  mesh->SetVertices({{0, 0, 0}, {0, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 1, 0}, {0, 1.5f, 0}, {0.5f, 1.5f, 0}});
  mesh->SetTriangles({0, 1, 2, 3, 4, 5});
  mesh->SetBoneIndices({0, 0, 0, 1, 1, 1});
  auto* skin = rider->AddComponent<SkinnedMeshRenderer>();
  skin->sharedMesh = mesh;
  skin->bones = {Handle<Transform>(hips->transform()), Handle<Transform>(arm->transform())};

  auto rest = Build(skin, cam);
  ASSERT_EQ(rest.size(), 6u);
  EXPECT_EQ(rest[4].position, Vector3(0, 1.5f, 0));
  arm->transform()->SetLocalEulerAngles(Vector3(0, 0, 90));  // the arm swings toward -x
  rider->transform()->SetPosition(Vector3(10, 0, 0));
  auto moved = Build(skin, cam);
  EXPECT_EQ(moved[0].position, Vector3(10, 0, 0));    // hips: carried by the rider only
  EXPECT_EQ(moved[4].position, Vector3(9.5f, 1, 0));  // arm: half a metre out, turned
  EXPECT_EQ(moved[5].position, Vector3(9.5f, 1.5f, 0));
}

TEST_F(DynamicGeometryTest, BillboardsAndLinesFaceTheCameraAtTheirSizes) {
  Camera* cam = MakeCamera("cam", Vector3(0, 0, -10), Vector3(0, 30, 0));
  cam->orthographic = true;  // every point sees the eye along -forward
  Vector3 toCamera = -cam->transform()->forward();
  auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
  ps->main.startSize = 2;
  ps->main.startSpeed = 0;
  ps->emission.rateOverTime = 0;
  ps->Emit(1);
  Runtime::Get().Frame();
  auto quad = Build(ps, cam);
  ASSERT_EQ(quad.size(), 4u);
  Vector3 n = Vector3::Cross(quad[1].position - quad[0].position, quad[2].position - quad[0].position).normalized();
  EXPECT_GT(Vector3::Dot(n, toCamera), 0.999f);
  EXPECT_NEAR(Vector3::Distance(quad[0].position, quad[2].position), 2 * std::sqrt(2.0f), 1e-4f);

  auto* line = GameObject::Create("debug")->AddComponent<LineRenderer>();
  line->SetPositions({{0, 0, 0}, {4, 0, 0}, {4, 3, 0}});
  line->SetWidth(0.2f, 0.6f);
  auto ribbon = Build(line, cam);
  ASSERT_EQ(ribbon.size(), 8u);  // a quad per segment
  EXPECT_NEAR(Vector3::Distance(ribbon[0].position, ribbon[1].position), 0.2f, 1e-4f);
  EXPECT_NEAR(Vector3::Distance(ribbon[6].position, ribbon[7].position), 0.6f, 1e-4f);
  Vector3 side = ribbon[1].position - ribbon[0].position;
  EXPECT_NEAR(Vector3::Dot(side, Vector3::right()), 0, 1e-4f);  // across the segment
  EXPECT_NEAR(Vector3::Dot(side, toCamera), 0, 1e-4f);          // and flat toward the eye
}

}  // namespace
