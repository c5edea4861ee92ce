#pragma once
// Shared by the riding tests: the runtime fixture on the real assets with a test clock of one fixed
// step per frame, a flat test track, the bike holder prefab and touches held on the on-screen controls.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/camera.h"
#include "game/core/MenuSession.h"
#include "game/ride/BikeUpgrade.h"
#include "game/ride/RBike.h"
#include "support/runtime_test.h"

namespace ridetest {

using namespace eng;

class RideTest : public testsupport::RuntimeTest {
 protected:
  double FrameDelta() const override { return 0.02; }
  void BeforeRuntime() override { UseProjectAssets(); }
  void SetUp() override {
    testsupport::RuntimeTest::SetUp();
    if (HasFatalFailure()) return;
    Runtime::Get().SetActiveScene(Runtime::Get().CreateScene(SceneName(), "", 2));
  }
  void TearDown() override {
    testsupport::RuntimeTest::TearDown();
    BikeUpgrade::current_bike = BikeUpgrade::current_helmet = BikeUpgrade::current_jacket = BikeUpgrade::current_pant =
        1;
    BikeUpgrade::IsGamePaused = false;
    MenuSession::goingtoFail = false;
    MenuSession::IsMultiPlayer = false;
  }
  // The scene the bike rides in; editor-scene tests name another.
  virtual std::string SceneName() const { return "Game_Main"; }

  static Vector2 Screen() {
    return Vector2(static_cast<float>(Input::screenWidth()), static_cast<float>(Input::screenHeight()));
  }

  // A long flat slab, solid for the 2D bike and the 3D copy, with its top at y = 0.
  static GameObject* Track(float length = 400) {
    GameObject* g = GameObject::Create("Track");
    g->transform()->SetPosition(Vector3(length / 2 - 20, -1, 0));
    g->AddComponent<BoxCollider2D>()->SetSize(Vector2(length, 2));
    g->AddComponent<BoxCollider>()->SetSize(Vector3(length, 2, 8));
    return g;
  }

  static GameObject* Holder(Vector3 at = Vector3(0, 0, 0)) {
    auto prefab = Resources::Load<Prefab>("prefabs/bikes/BikeHolder");
    if (!prefab) return nullptr;
    return Instantiate(prefab, at, Quaternion::identity());
  }

  // The holder with the chosen bike, settled on the track.
  RBike* Ride(int settleFrames = 30) {
    Track();
    if (!Holder()) return nullptr;
    Frames(settleFrames);
    return RBike::obj.Get();
  }

  // Sets the frame and both wheels rolling along x at `vx` (m/s), the wheels turning to match.
  static void SetSpeed(RBike* bike, float vx, float frameVx) {
    float spin = -vx / bike->wheelradius * 57.29578f;
    for (Rigidbody2D* w : {bike->frontwheel.Get(), bike->backwheel.Get()}) {
      w->SetVelocity(Vector2(vx, 0));
      w->SetAngularVelocity(spin);
    }
    bike->body->SetVelocity(Vector2(frameVx, 0));
    bike->body->SetAngularVelocity(0);
  }
  static void SetSpeed(RBike* bike, float vx) { SetSpeed(bike, vx, vx); }

  // Holds finger `finger` on a control of the bike's control camera.
  static void Press(const RBike* bike, const char* control, int finger = 0) {
    ASSERT_TRUE(bike->UICamera);
    GameObject* g = GameObject::Find(control);
    ASSERT_NE(g, nullptr) << control;
    Vector3 screen = bike->UICamera->WorldToScreenPoint(g->GetComponent<Collider>()->bounds().center);
    Input::SimulateTouch(finger, Vector2(screen.x, screen.y), TouchPhase::Began);
  }
  static void Release(int finger = 0) { Input::SimulateTouch(finger, Vector2(1, 1), TouchPhase::Ended); }
};

}  // namespace ridetest
