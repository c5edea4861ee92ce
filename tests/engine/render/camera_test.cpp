// Camera conversions: screen and viewport points against world points, for perspective and
// orthographic cameras, full-screen and in a viewport rect.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "render_test_support.h"

using namespace eng;

namespace {

// Checks camera conversions in two ways, by sending points out and back and by comparing with
// pixels worked out by hand, then checks which camera counts as main and that BuildView keeps up
// with the settings. The round trip takes its cameras from the kRows table, while the other tests
// make their own. The pixel values rest on a 1280 x 720 screen, so the test that resizes the
// screen sets it back after each row.
struct CameraRow {
  const char* name;
  bool orthographic;
  Rect rect;
  Vector3 position;
  Vector3 euler;
};

// Rects are fractions of the screen with y counted from the bottom. On 1280 x 720 the strip (0,
// 0.25, 0.4, 0.5) covers x 0 to 512 and y 180 to 540, so its aspect differs from the screen's.
const CameraRow kRows[] = {
    {"perspective full screen", false, Rect(0, 0, 1, 1), Vector3(0, 1, -10), Vector3(0, 0, 0)},
    {"perspective in the lower right quarter", false, Rect(0.5f, 0, 0.5f, 0.5f), Vector3(3, 2, -8),
     Vector3(10, -20, 0)},
    {"orthographic full screen", true, Rect(0, 0, 1, 1), Vector3(5, 0, -10), Vector3(0, 0, 0)},
    {"orthographic in a left strip, turned", true, Rect(0, 0.25f, 0.4f, 0.5f), Vector3(-2, 4, -6), Vector3(30, 45, 10)},
};

// Takes away the part of d that runs along the ray and measures what is left, which is right only
// for a direction of length 1. From the origin along +z, (3, 4, 10) leaves (3, 4, 0), so 5. Points
// behind the origin count too, as the line is taken both ways.
float DistanceToRay(const Ray& r, const Vector3& p) {
  Vector3 d = p - r.origin;
  return (d - r.direction * Vector3::Dot(d, r.direction)).magnitude();
}

class CameraTest : public render_test::RenderTest {};

TEST_F(CameraTest, ScreenAndWorldPointsRoundTripInEveryViewport) {
  for (const CameraRow& row : kRows) {
    SCOPED_TRACE(row.name);
    Camera* cam = MakeCamera(row.name, row.position, row.euler);
    cam->orthographic = row.orthographic;
    cam->orthographicSize = 4;
    cam->fieldOfView = 50;
    cam->rect = row.rect;
    Transform* t = cam->transform();
    const Vector3 locals[] = {{0, 0, 5}, {1.5f, -0.7f, 9}, {-2, 1, 3}, {0.3f, 2.2f, 20}};
    for (const Vector3& local : locals) {
      Vector3 world = t->TransformPoint(local);
      Vector3 screen = cam->WorldToScreenPoint(world);
      // The z of a screen point is the distance along the camera's forward axis in world units,
      // and ScreenToWorldPoint needs it to find the way back.
      EXPECT_NEAR(screen.z, local.z, 1e-3f);
      Vector3 back = cam->ScreenToWorldPoint(screen);
      EXPECT_LT(Vector3::Distance(back, world), 2e-3f) << ToString(back) << " vs " << ToString(world);
      Ray ray = cam->ScreenPointToRay(screen);
      EXPECT_LT(DistanceToRay(ray, world), 2e-3f);
      // The ray starts on the near plane and runs away from the camera.
      EXPECT_NEAR(Vector3::Dot(ray.origin - t->position(), t->forward()), cam->nearClipPlane, 1e-3f);
      // DistanceToRay would accept a ray pointing backwards, so the direction is checked
      // separately.
      EXPECT_GT(Vector3::Dot(ray.direction, t->forward()), 0.0f);
      Vector3 vp = cam->WorldToViewportPoint(world);
      EXPECT_LT(Vector3::Distance(cam->ViewportToWorldPoint(vp), world), 2e-3f);
    }
    // Takes this row's camera out of the active ones before the next row makes its own.
    cam->gameObject()->SetActive(false);
  }
}

TEST_F(CameraTest, KnownPointsLandOnTheViewportCentreAndEdges) {
  // 1280 x 720 screen; the camera draws into its right half, bottom half: 640 x 360 at (640, 0).
  Camera* persp = MakeCamera("persp", Vector3(0, 0, 0));
  persp->rect = Rect(0.5f, 0, 0.5f, 0.5f);
  persp->fieldOfView = 90;
  EXPECT_FLOAT_EQ(persp->aspect(), 640.0f / 360.0f);
  // A point on the axis lands mid-viewport at any depth: 640 + 640 / 2 = 960 and 0 + 360 / 2 =
  // 180.
  Vector3 centre = persp->WorldToScreenPoint(Vector3(0, 0, 10));
  EXPECT_NEAR(centre.x, 960, 1e-2f);
  EXPECT_NEAR(centre.y, 180, 1e-2f);
  // fov 90: at depth 10 the top edge is 10 up and the right edge 10 × aspect across.
  Vector3 top = persp->WorldToScreenPoint(Vector3(0, 10, 10));
  EXPECT_NEAR(top.y, 360, 1e-2f);
  Vector3 right = persp->WorldToScreenPoint(Vector3(10 * persp->aspect(), 0, 10));
  EXPECT_NEAR(right.x, 1280, 1e-2f);

  Camera* ortho = MakeCamera("ortho", Vector3(5, 1, -3));
  ortho->orthographic = true;
  ortho->orthographicSize = 2;
  // The size is half the view's height, so the view reaches 2 down and 2 * 1280 / 720 = 3.56 left
  // of the camera at (5, 1). That corner, (1.44, -1), is pixel (0, 0), and its depth is 7 - (-3) =
  // 10.
  Vector3 corner = ortho->WorldToScreenPoint(Vector3(5 - 2 * 1280.0f / 720.0f, 1 - 2, 7));
  EXPECT_NEAR(corner.x, 0, 1e-2f);
  EXPECT_NEAR(corner.y, 0, 1e-2f);
  EXPECT_NEAR(corner.z, 10, 1e-4f);
  // Orthographic rays all run along forward, so the pixel shifts the origin instead.
  Ray r = ortho->ScreenPointToRay(Vector3(1280, 720, 0));
  EXPECT_LT(Vector3::Distance(r.direction, Vector3::forward()), 1e-5f);
  EXPECT_NEAR(r.origin.x, 5 + 2 * 1280.0f / 720.0f, 1e-3f);
  EXPECT_NEAR(r.origin.y, 3, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Camera* plain = MakeCamera("plain", Vector3());
  Camera* first = MakeCamera("first", Vector3());
  first->gameObject()->tag = "MainCamera";
  Camera* second = MakeCamera("second", Vector3());
  second->gameObject()->tag = "MainCamera";
  EXPECT_EQ(Camera::main(), first);
  EXPECT_EQ(Camera::allCamerasCount(), 3);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  // Deactivating the object removes its camera just as disabling the component does. Only the
  // untagged one remains, so main is null.
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{plain});
  EXPECT_EQ(plain->gameObject()->AddComponent<Camera>(), nullptr);  // one camera per object
}

// Compares exactly, without tolerance, so the kept matrices must come from the same arithmetic in
// the same order as fresh ones.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) {
  for (int i = 0; i < 16; ++i)
    if (a.m[i] != b.m[i]) return false;
  return true;
}

// The view a camera keeps for drawing is made again after each change of what it is made from:
// each row changes one thing after the view was read, and the view must then equal one made
// from the camera's settings as they are.
TEST_F(CameraTest, TheKeptViewFollowsEveryChangeItIsMadeFrom) {
  struct Row {
    const char* what;
    // The projection the camera starts with; orthographicSize shows only when this is true.
    bool orthographic;
    std::function<void(Camera*)> change;
  };
  const Row rows[] = {
      {"moved", false, [](Camera* c) { c->transform()->SetPosition(Vector3(1, 2, -7)); }},
      {"turned", false, [](Camera* c) { c->transform()->SetEulerAngles(Vector3(0, 30, 0)); }},
      {"parent moved", false, [](Camera* c) { c->transform()->parent()->SetPosition(Vector3(0, 3, 0)); }},
      {"field of view", false, [](Camera* c) { c->fieldOfView = 35; }},
      {"near plane", false, [](Camera* c) { c->nearClipPlane = 1; }},
      {"far plane", false, [](Camera* c) { c->farClipPlane = 50; }},
      {"made orthographic", false, [](Camera* c) { c->orthographic = true; }},
      {"orthographic size", true, [](Camera* c) { c->orthographicSize = 9; }},
      {"viewport rect", false, [](Camera* c) { c->rect = Rect(0, 0, 0.5f, 1); }},
      {"aspect set", false, [](Camera* c) { c->SetAspect(2.5f); }},
      {"screen resized", false, [](Camera*) { RenderModule::Current()->SetScreenSize(800, 800); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A parent lets one row move the camera without touching its own transform, and destroying it
    // removes the camera too.
    GameObject* rig = GameObject::Create("rig");
    Camera* cam = MakeCamera("cam", Vector3(0, 1, -10));
    cam->transform()->SetParent(rig->transform());
    cam->orthographic = row.orthographic;
    // Held as a copy, since a reference to a view rebuilt in place would compare it with itself.
    CameraView before = cam->BuildView();
    row.change(cam);
    const CameraView& v = cam->BuildView();
    Matrix4x4 projection = cam->projectionMatrix(), view = cam->worldToCameraMatrix();
    // Without this, a change that had no effect would let a stale view pass the checks below.
    EXPECT_FALSE(SameMatrix(before.viewProjection, v.viewProjection)) << "the change must show";
    EXPECT_TRUE(SameMatrix(v.projection, projection));
    EXPECT_TRUE(SameMatrix(v.view, view));
    EXPECT_TRUE(SameMatrix(v.viewProjection, projection * view));
    EXPECT_EQ(v.position, cam->transform()->position());
    EXPECT_EQ(v.forward, cam->transform()->rotation() * Vector3::forward());
    EXPECT_EQ(v.orthographic, cam->orthographic);
    Object::DestroyImmediate(rig);
    // The screen size belongs to the module and outlives the camera, so the 800 x 800 row must not
    // leak into later ones.
    RenderModule::Current()->SetScreenSize(1280, 720);
  }
}

}  // namespace
