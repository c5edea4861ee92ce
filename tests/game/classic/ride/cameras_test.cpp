// The testing scene's cameras: the follow camera's two pulls (the player and the vantage point
// chosen by the bike's air state), the orbit camera's key turns, the drag tool's rules, and the
// look-up of the main camera's GUI layer.
#include <cmath>

#include "classic_test_support.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/gui_layer.h"
#include "game/classic/ride/camControlKran.h"
#include "game/classic/ride/camera.h"
#include "game/classic/ride/camfollow.h"
#include "game/classic/ride/camnew10.h"
#include "game/classic/ride/wheelalignment.h"

namespace classictest {
namespace {

// Puts each camera script in a small hand-built scene, steps it and compares the result with
// positions worked out in the test. The fixture resets the statics that the scripts share, isair,
// angle and height, since a value left behind would shift the next test's camera. OrbitTest adds a
// followed bike with its proxy, and DragTest adds a main camera with two crates and a simulated
// pointer. Both build on this fixture and so inherit the reset.
class CamerasTest : public ClassicTest {
 protected:
  void TearDown() override {
    wheelalignment::isair = false;
    camfollow::angle = 180;
    camfollow::height = 3;
    ClassicTest::TearDown();
  }
};

// One step moves 1 % (0.02 s × 0.5) toward the vantage point, then `smooth` × 0.02 toward the
// player's offset position; the air state picks the vantage point.
TEST_F(CamerasTest, TheFollowCameraDriftsTowardTheVantagePointOfTheAirState) {
  struct Row {
    bool air;
    float smooth;
  };
  // With smooth 0 the pull toward the player vanishes and the vantage drift is seen alone; with 3
  // the second pull moves 3 × 0.02 = 6 % of the way.
  const Row rows[] = {{true, 0}, {false, 0}, {true, 3}, {false, 3}};
  GameObject* player = GameObject::Create("bike");
  player->transform()->SetPosition({1300, 2, 0});
  const Vector3 rel(0, 4, 20);
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "air " << row.air << " smooth " << row.smooth);
    GameObject* g = GameObject::Create("cam");
    // Kept inactive until the player, offset and smooth are set, so the camera's first step
    // already uses them.
    g->SetActive(false);
    const Vector3 start(1290, 5, 10);
    g->transform()->SetPosition(start);
    auto* cam = g->AddComponent<camera>();
    cam->player = Handle<Transform>(player->transform());
    cam->relCameraPos = rel;
    cam->smooth = row.smooth;
    wheelalignment::isair = row.air;
    g->SetActive(true);
    OneFixedStep();
    const Vector3 vantage = row.air ? Vector3(1327, 23, 75) : Vector3(1304, 23, 30);
    const Vector3 drifted = start + (vantage - start) * 0.01f;
    const Vector3 follow = player->transform()->position() + rel;
    // The second pull starts from the drifted point, not from the start, so the order counts. In
    // the air with smooth 3, x drifts from 1290 to 1290.37, then goes 6 % of the way to 1300 and
    // ends near 1290.95.
    const Vector3 want = drifted + (follow - drifted) * (row.smooth * 0.02f);
    EXPECT_NEAR(Vector3::Distance(g->transform()->position(), want), 0, 1e-3f);
    EXPECT_EQ(cam->camview, row.air);
    // newPos is the full target beside the player, the same for every row, whatever share of the
    // way smooth allows.
    EXPECT_EQ(cam->newPos, follow);
    Object::Destroy(g);
    // The frame lets the destroyed camera go before the next row builds its own.
    Frames(1);
  }
}

TEST_F(CamerasTest, TheFollowCameraSettlesBetweenThePlayerAndTheVantagePointAndLooksAtThePlayer) {
  GameObject* player = GameObject::Create("bike");
  player->transform()->SetPosition({1300, 2, 0});
  GameObject* g = GameObject::Create("cam");
  g->SetActive(false);
  auto* cam = g->AddComponent<camera>();
  cam->player = Handle<Transform>(player->transform());
  cam->relCameraPos = {0, 4, 20};
  g->SetActive(true);
  wheelalignment::isair = true;
  // A step keeps 0.94 × 0.99 = 0.9306 of the distance to the balance point, so after this many
  // frames the starting position no longer matters.
  Frames(600);
  const Vector3 air = g->transform()->position();
  wheelalignment::isair = false;
  Frames(600);
  const Vector3 ground = g->transform()->position();
  // Each settles where the two pulls balance: p = (1 - b)((1 - a)p + aV) + bF with a = 0.01, b = 0.06.
  const Vector3 follow(1300, 6, 20);
  // Solving the balance for p gives the vantage point's share: 0.0094 / 0.0694, about 0.135. In
  // the air that puts x near 1300 + 27 × 0.135 = 1303.7, on the ground near 1300.5.
  const float w = 0.94f * 0.01f / (1 - 0.94f * 0.99f);
  EXPECT_NEAR(Vector3::Distance(air, follow + (Vector3(1327, 23, 75) - follow) * w), 0, 0.05f);
  EXPECT_NEAR(Vector3::Distance(ground, follow + (Vector3(1304, 23, 30) - follow) * w), 0, 0.05f);
  const Vector3 look = (player->transform()->position() - ground).normalized();
  // A dot product above 0.999 means the view is less than about 2.6 degrees off the player.
  EXPECT_GT(Vector3::Dot(g->transform()->forward(), look), 0.999f);
}

class OrbitTest : public CamerasTest {
 protected:
  void SetUp() override {
    CamerasTest::SetUp();
    followed_ = GameObject::Create("bike");
    followed_->tag = "Player";
    followed_->transform()->SetPosition({10, 1, 0});
    followed_->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    proxy_ = GameObject::Create("Player1");
    proxy_->transform()->SetPosition({10, 1, 0});
    cam_ = GameObject::Create("corner");
    // The component is given no references, so it has to find the tagged bike and the proxy by
    // itself; both therefore exist before it is added.
    cam_->AddComponent<camfollow>();
    // The camera eases into place, so the tests start only once it has settled.
    Frames(300);
  }
  // Heading (degrees) of the camera's offset from the proxy.
  float OffsetHeading() const {
    Vector3 d = cam_->transform()->position() - proxy_->transform()->position();
    // With x as the first argument, 0 degrees points along +z and 90 along +x, like a yaw angle.
    // The result lies between -180 and 180.
    return std::atan2(d.x, d.z) * 57.29578f;
  }
  GameObject* followed_ = nullptr;
  GameObject* proxy_ = nullptr;
  GameObject* cam_ = nullptr;
};

TEST_F(OrbitTest, HoldingPForSixtyFramesTurnsTheOrbitBySixtyDegrees) {
  // At 180 behind the heading 90 the camera sits ahead of the bike, 6 m out, 3 m up.
  EXPECT_NEAR(OffsetHeading(), 90, 0.5f);
  Vector3 d = cam_->transform()->position() - proxy_->transform()->position();
  EXPECT_NEAR(Vector2(d.x, d.z).magnitude(), 6, 0.05f);
  EXPECT_NEAR(d.y, 3, 0.05f);
  Input::SimulateKey(KeyCode::P, true);
  Frames(60);
  Input::SimulateKey(KeyCode::P, false);
  // P adds one degree per frame and O takes one off: 180 + 60 = 240 here, then 240 - 20 = 220
  // below.
  EXPECT_FLOAT_EQ(camfollow::angle, 240);
  Frames(300);
  // A larger angle turns the offset the other way, from 90 down to 30. The remainder folds the
  // difference into -180 to 180, so whole turns do not count.
  EXPECT_NEAR(std::remainder(OffsetHeading() - 30, 360), 0, 0.5f);
  Input::SimulateKey(KeyCode::O, true);
  Frames(20);
  Input::SimulateKey(KeyCode::O, false);
  EXPECT_FLOAT_EQ(camfollow::angle, 220);
}

TEST_F(OrbitTest, TheProxyTrailsThePlayerAndTakesItsHeading) {
  followed_->transform()->SetPosition({20, 1, 0});
  Frames(1);
  // One frame: 0.02 × 5 = 10 % of the way.
  EXPECT_NEAR(proxy_->transform()->position().x, 11, 1e-3f);
  // The proxy was created without a rotation, so the 90 degrees can only have come from the
  // player.
  EXPECT_NEAR(proxy_->transform()->eulerAngles().y, 90, 1e-2f);
}

class DragTest : public CamerasTest {
 protected:
  void Make(bool needMouseOver, bool keepZ) {
    GameObject* c = GameObject::Create("Main Camera");
    // The tag is what makes Camera::main() find this camera, and Screen depends on that; Make must
    // therefore run before any click.
    c->tag = "MainCamera";
    c->transform()->SetPosition({0, 0, -10});
    c->AddComponent<Camera>();
    crate_ = Crate("crate", {0, 0, 0}, false);
    fixed_ = Crate("fixed", {3, 0, 0}, true);
    tool_ = c->AddComponent<camnew10>();
    tool_->NeedMouseOver = needMouseOver;
    tool_->KeepZDistance = keepZ;
    Frames(1);
  }
  static GameObject* Crate(const char* name, Vector3 at, bool kinematic) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    auto* rb = g->AddComponent<Rigidbody>();
    // Without gravity a crate stays where it was put, so a change of position comes from the drag.
    rb->SetUseGravity(false);
    rb->SetIsKinematic(kinematic);
    return g;
  }
  static Vector2 Screen(const Vector3& world) {
    Vector3 p = Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  // Clicks on `at`, then holds the button while the pointer moves to `to`.
  void ClickAndDrag(const Vector3& at, const Vector3& to) {
    // Press, move and release each get a frame of their own. The tool must see the press while the
    // pointer is still on the crate; moving in the same frame would pick at the wrong place.
    Input::SimulateMousePosition(Screen(at));
    Input::SimulateMouseButton(0, true);
    Frames(1);
    Input::SimulateMousePosition(Screen(to));
    Frames(1);
    Input::SimulateMouseButton(0, false);
    Frames(1);
  }
  GameObject* crate_ = nullptr;
  GameObject* fixed_ = nullptr;
  camnew10* tool_ = nullptr;
};

TEST_F(DragTest, WithMouseOverTheHeldCrateFollowsThePointer) {
  Make(true, true);
  ClickAndDrag({0, 0, 0}, {0.5f, 0.4f, 0});
  EXPECT_EQ(tool_->selectedObject.Get(), crate_);
  // The camera stands at z -10 and the crate's centre at 0. The distance is taken to the centre,
  // not to the near face of the 2 m box, which would give 9.
  EXPECT_NEAR(tool_->fixedDist, 10, 1e-4f);
  const Vector3 p = crate_->transform()->position();
  // The point 10 m along the ray through (0.5, 0.4, 0), on all three axes.
  EXPECT_NEAR(p.x / p.y, 0.5f / 0.4f, 1e-3f);
  EXPECT_GT(p.x, 0.45f);
  EXPECT_NE(p.z, 0);
}

TEST_F(DragTest, WithoutMouseOverNothingIsDragged) {
  Make(false, true);
  ClickAndDrag({0, 0, 0}, {0.5f, 0.4f, 0});
  EXPECT_EQ(tool_->selectedObject.Get(), crate_);
  // The crate is still selected without NeedMouseOver; only the movement is withheld.
  EXPECT_EQ(crate_->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(DragTest, AKinematicBodyIsNotPickedAndAFreeZAxisStays) {
  Make(true, false);
  ClickAndDrag({3, 0, 0}, {3.5f, 0.4f, 0});
  EXPECT_FALSE(tool_->selectedObject);
  EXPECT_EQ(fixed_->transform()->position(), Vector3(3, 0, 0));
  // The same tool then drags the free crate, which shows that the first click failed because of
  // the kinematic body and not because of the set-up.
  ClickAndDrag({0, 0, 0}, {0.5f, 0.4f, 0});
  const Vector3 p = crate_->transform()->position();
  EXPECT_GT(p.x, 0.45f);
  EXPECT_EQ(p.z, 0) << "z is not followed";
}

// The GUI layer is the main camera's: a layer on another camera is not taken, and without a main
// camera or without a layer on it the field stays empty with one warning.
TEST_F(CamerasTest, TheCraneControlTakesTheMainCamerasGuiLayer) {
  struct Row {
    const char* what;
    bool mainCamera, layerOnMain, layerOnOther;
    bool found;
    int warnings;
  };
  const Row rows[] = {{"main camera with a layer", true, true, true, true, 0},
                      {"main camera without a layer", true, false, true, false, 1},
                      {"no main camera", false, false, true, false, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    GameObject* other = GameObject::Create("CornerCamera");
    other->AddComponent<Camera>();
    eng::GuiLayer* otherLayer = row.layerOnOther ? other->AddComponent<eng::GuiLayer>() : nullptr;
    GameObject* main = nullptr;
    eng::GuiLayer* mainLayer = nullptr;
    if (row.mainCamera) {
      main = GameObject::Create("Main Camera");
      main->tag = "MainCamera";
      main->AddComponent<Camera>();
      if (row.layerOnMain) mainLayer = main->AddComponent<eng::GuiLayer>();
    }
    // Capturing starts before the component exists, so a warning from its start-up is counted, and
    // each row counts from zero.
    eng::LogCapture log;
    auto* kran = GameObject::Create("kran")->AddComponent<camControlKran>();
    Frames(1);
    EXPECT_EQ(kran->gl.Get(), row.found ? mainLayer : nullptr);
    // This relies on every row having a layer on the other camera: without one, a row that finds
    // nothing would compare null with null and fail.
    EXPECT_NE(kran->gl.Get(), otherLayer);
    EXPECT_EQ(log.Count(LogLevel::Warning, "camControlKran"), row.warnings);
    Object::Destroy(kran->gameObject());
    Object::Destroy(other);
    if (main) Object::Destroy(main);
    // The destroyed main camera must be gone before the next row, or the row without one could
    // still find it.
    Frames(1);
  }
}

}  // namespace
}  // namespace classictest
