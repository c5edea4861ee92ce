#pragma once
// Shared by the prop gallery tests: the runtime fixture on the project's assets with one physics
// step per frame, the prop gallery scene (tests/fixtures/scenes/prop_gallery.json, written by
// tools/make_prop_gallery.py) with every prop on ground of its own, the bike holder put down where
// a test wants it, and helpers to ride, crash and throw the bike.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics2d/physics2d.h"
#include "engine/physics3d/collider.h"
#include "engine/physics3d/rigidbody.h"
#include "game/core/MenuSession.h"
#include "game/props/pendulumTrigger.h"
#include "game/ride/BikeUpgrade.h"
#include "game/ride/GameController.h"
#include "game/ride/RBike.h"
#include "support/runtime_test.h"

namespace proptest {

using namespace eng;

class PropGallery : public testsupport::RuntimeTest {
 protected:
  void BeforeRuntime() override { UseProjectAssets(); }
  double FrameDelta() const override { return 0.02; }
  void SetUp() override {
    RuntimeTest::SetUp();
    if (HasFatalFailure()) return;
    rt().SetActiveScene(rt().CreateScene("Game_Main", "", 2));
    Random::InitState(7);
    std::ifstream in(testsupport::FixtureDir("scenes/prop_gallery.json"));
    ASSERT_TRUE(in.good());
    nlohmann::json doc = nlohmann::json::parse(in);
    LoadResult r = BuildSceneObjects("scenes/prop_gallery.json", doc, rt().activeScene());
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(r.ok);
    ActivateLoaded(r.roots);
    Frames(1);  // the props' first frame: they record where they stand
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    RuntimeTest::TearDown();
    BikeUpgrade::IsGamePaused = false;
    MenuSession::goingtoFail = false;
    GameController::isLevelCompleted = false;
    pendulumTrigger::canMovePend = false;  // the moving part's rig lets its pendulum go
  }

  static GameObject* Get(const std::string& path) {
    GameObject* g = GameObject::Find(path);
    EXPECT_NE(g, nullptr) << path;
    return g;
  }
  template <class T>
  static T* Get(const std::string& path) {
    GameObject* g = Get(path);
    T* c = g ? g->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return c;
  }

  // The bike holder with its bikes standing at x (wheels on y = 0), settled for a few frames.
  static RBike* PutBike(float x, int settle = 10) {
    auto prefab = Resources::Load<Prefab>("prefabs/bikes/BikeHolder");
    if (!prefab) return nullptr;
    if (!Instantiate(prefab, Vector3(x, 0, 0), Quaternion::identity())) return nullptr;
    Frames(settle);
    return RBike::obj.Get();
  }
  // Sets the bike rolling along x at vx, wheels turning to match.
  static void Roll(RBike* bike, float vx) {
    float spin = -vx / bike->wheelradius * 57.29578f;
    for (Rigidbody2D* w : {bike->frontwheel.Get(), bike->backwheel.Get()}) {
      w->SetVelocity(Vector2(vx, 0));
      w->SetAngularVelocity(spin);
    }
    bike->body->SetVelocity(Vector2(vx, 0));
  }
  // Holds the throttle (or the brake) on the bike's control camera.
  static void Hold(const RBike* bike, const char* control, int finger = 0) {
    ASSERT_TRUE(bike->UICamera);
    GameObject* g = GameObject::Find(control);
    ASSERT_NE(g, nullptr) << control;
    Vector3 screen = bike->UICamera->WorldToScreenPoint(g->GetComponent<Collider>()->bounds().center);
    Input::SimulateTouch(finger, Vector2(screen.x, screen.y), TouchPhase::Began);
  }
  static void Lift(int finger = 0) { Input::SimulateTouch(finger, Vector2(1, 1), TouchPhase::Ended); }

  // Crashes the bike where it is and throws its 3D copy (the wreck) at `velocity` from `at`.
  static Rigidbody* ThrowWreck(RBike* bike, Vector3 at, Vector3 velocity) {
    bike->ConvertAnimToPhyChar();
    bike->ConvertBodyTo3D();
    Rigidbody* copy = bike->bike3d_col ? bike->bike3d_col->GetComponent<Rigidbody>() : nullptr;
    if (!copy) return nullptr;
    copy->transform()->SetPosition(at);
    copy->transform()->SetRotation(Quaternion::identity());
    copy->SetVelocity(velocity);
    copy->SetAngularVelocity(Vector3(0, 0, 0));
    return copy;
  }
};

}  // namespace proptest
