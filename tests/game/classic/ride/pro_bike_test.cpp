// The wheel-collider bike: touch zones seen through its control camera, the gearbox, the drive's
// throttle and motor, the head knock and the reset.
#include "game/classic/ride/Pro_Bike.h"

#include <cmath>

#include "classic_test_support.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics3d/wheel_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/classic/ride/PlayerTrigger.h"
#include "game/classic/ride/wheelalignment.h"

namespace classictest {
namespace {

class ProBikeTest : public ClassicTest {
 protected:
  void TearDown() override {
    Input::SetMultiTouchEnabled(false);
    wheelalignment::isair = false;
    ClassicTest::TearDown();
  }

  // A bike floating without gravity with its wheels on a floor whose top is at y -0.5 (or none), a
  // control camera far below with two zones in front of it.
  void MakeBike(bool floor) {
    if (floor) {
      GameObject* ground = GameObject::Create("Ground");
      ground->transform()->SetPosition({0, -1, 0});
      ground->AddComponent<BoxCollider>()->SetSize({40, 1, 4});
    }
    GameObject* ui = GameObject::Create("UICamera");
    ui->transform()->SetPosition({0, -5000, 0});
    cam_ = ui->AddComponent<Camera>();
    cam_->orthographic = true;
    cam_->orthographicSize = 5;
    cam_->farClipPlane = 30;
    auto zone = [&](const char* name, float x) {
      GameObject* z = GameObject::Create(name);
      z->transform()->SetParent(ui->transform(), false);
      z->transform()->SetLocalPosition({x, 0, 10});
      z->AddComponent<BoxCollider>()->SetSize({1, 1, 0.2f});
      return z;
    };
    forward_ = zone("ForwardInput", 2);
    lean_ = zone("LeftLean", -2);

    GameObject* g = GameObject::Create("Pro_Bike");
    g->SetActive(false);
    g->transform()->SetPosition({0, -0.1f, 0});                // wheel rays reach 0.1 m into the floor
    g->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // forward along +x
    rb_ = g->AddComponent<Rigidbody>();
    rb_->SetMass(100);
    rb_->SetUseGravity(false);
    rb_->SetDrag(0);
    rb_->SetAngularDrag(0);
    GameObject* com = GameObject::Create("CoM");
    com->transform()->SetParent(g->transform(), false);
    com->transform()->SetLocalPosition({0, 0.3f, 0});
    bike_ = g->AddComponent<Pro_Bike>();
    auto wheel = [&](const char* name, float z, Handle<GameObject>& mesh) {
      GameObject* w = GameObject::Create(name);
      w->transform()->SetParent(g->transform(), false);
      w->transform()->SetLocalPosition({0, 0, z});
      auto* wc = w->AddComponent<WheelCollider>();
      wc->SetRadius(0.3f);
      wc->SetSuspensionDistance(0.2f);
      GameObject* v = GameObject::Create(std::string(name) + " mesh");
      v->transform()->SetParent(w->transform(), false);
      v->AddComponent<MeshRenderer>();
      mesh = Handle<GameObject>(v);
      return Handle<WheelCollider>(wc);
    };
    bike_->coll_frontWheel = wheel("front", 0.7f, bike_->meshFrontWheel);
    bike_->coll_rearWheel = wheel("rear", -0.7f, bike_->meshRearWheel);
    bike_->CoM = Handle<Transform>(com->transform());
    bike_->normalCoM = 0.3f;
    bike_->tmpMassShift = 0.25f;
    bike_->UICamera = Handle<Camera>(cam_);
    bike_->MaxEngineRPM = 3000;
    bike_->EngineRedline = 2900;
    bike_->MinEngineRPM = 1000;
    bike_->GearRatio = {10, 6, 4};
    g->SetActive(true);
    Frames(1);
  }

  Vector2 ScreenOf(GameObject* zone) const {
    Vector3 p = cam_->WorldToScreenPoint(zone->transform()->position());
    return {p.x, p.y};
  }
  void Finger(int id, GameObject* zone, TouchPhase phase) { Input::SimulateTouch(id, ScreenOf(zone), phase); }

  Camera* cam_ = nullptr;
  GameObject* forward_ = nullptr;
  GameObject* lean_ = nullptr;
  Rigidbody* rb_ = nullptr;
  Pro_Bike* bike_ = nullptr;
};

// Each finger on a zone adds its step; lifting one of two fingers keeps the value growing, lifting
// every finger drops both inputs to 0 at once.
TEST_F(ProBikeTest, TwoFingersOnTheThrottleAddTwoStepsAndOnlyNoFingerClearsTheInputs) {
  MakeBike(false);
  Finger(0, forward_, TouchPhase::Began);
  Finger(1, forward_, TouchPhase::Began);
  Finger(2, lean_, TouchPhase::Began);
  Frames(1);
  EXPECT_NEAR(bike_->_vertical, 0.2f, 1e-5f);
  EXPECT_NEAR(bike_->_horizontal, -0.1f, 1e-5f);
  Frames(1);
  EXPECT_NEAR(bike_->_vertical, 0.4f, 1e-5f);
  Finger(1, forward_, TouchPhase::Ended);
  Frames(2);  // the ended touch is still listed in the first frame
  EXPECT_NEAR(bike_->_vertical, 0.7f, 1e-5f);
  EXPECT_NEAR(bike_->_horizontal, -0.4f, 1e-5f);
  Frames(10);
  EXPECT_FLOAT_EQ(bike_->_vertical, 1) << "capped at 1";
  EXPECT_FLOAT_EQ(bike_->_horizontal, -1) << "capped at -1";
  Finger(0, forward_, TouchPhase::Ended);
  Finger(2, lean_, TouchPhase::Ended);
  Frames(2);
  EXPECT_EQ(bike_->_vertical, 0);
  EXPECT_EQ(bike_->_horizontal, 0);
}

TEST_F(ProBikeTest, GearTable) {
  MakeBike(false);
  struct Row {
    int gearBefore;
    float wheelRpm;
    float engineRpm;  // after the step
    int gearAfter;
  };
  // Ratios 10, 6, 4; limits 1000, redline 2900, 3000.
  const Row rows[] = {
      {0, 250, 2500, 0},    // between the limits: no shift
      {0, 320, 3000, 1},    // 3200 is past the redline: reads as the top and shifts up at once
      {0, 295, 3000, 0},    // past the redline, yet gear 0 turns under the top: it stays
      {1, 500, 3000, 2},    // 3000 is the top itself: up to the first gear under it
      {0, 800, 3000, 0},    // no gear turns under the top: the gear stays
      {2, 200, 800, 1},     // under the bottom: down to the highest gear above it
      {2, 50, 200, 2},      // no gear turns over the bottom: the gear stays
      {0, 100, 1000, 0},    // the bottom itself, and no gear above it
      {1, -400, -2400, 1},  // rolling backwards reads under the bottom, and no gear turns over it
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << "gear " << row.gearBefore << " at " << row.wheelRpm);
    bike_->CurrentGear = row.gearBefore;
    bike_->UpdateEngine(row.wheelRpm);
    EXPECT_FLOAT_EQ(bike_->EngineRPM, row.engineRpm);
    EXPECT_EQ(bike_->CurrentGear, row.gearAfter);
  }
}

TEST_F(ProBikeTest, AnEmptyGearTableKeepsTheEngineStillAndTheGear) {
  MakeBike(false);
  LogCapture log;
  bike_->GearRatio.clear();
  bike_->CurrentGear = 0;
  bike_->UpdateEngine(500);
  bike_->UpdateEngine(500);
  EXPECT_EQ(bike_->EngineRPM, 0);
  EXPECT_EQ(bike_->CurrentGear, 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "gear ratios"), 1) << "logged once";
}

// On the ground the throttle nudges the velocity (the rear wheel turns green, the centre of mass
// shifts) and the motor torque keeps its value; in the air the motor takes the throttle instead.
TEST_F(ProBikeTest, ThrottleNudgesOnTheGroundAndDrivesTheMotorInTheAir) {
  MakeBike(true);
  ASSERT_TRUE(bike_->coll_rearWheel->isGrounded());
  bike_->coll_rearWheel->SetMotorTorque(77);
  Finger(0, forward_, TouchPhase::Began);
  Frames(1);
  EXPECT_GT(rb_->velocity().x, 0.05f);
  EXPECT_FLOAT_EQ(bike_->coll_rearWheel->motorTorque(), 77);
  EXPECT_EQ(bike_->MRWheelRenderer->material()->GetColor("_Color"), Color::green());
  EXPECT_EQ(bike_->MFWheelRenderer->material()->GetColor("_Color"), Color::black());
  EXPECT_NEAR(bike_->CoM->localPosition().z, 0.25f, 1e-5f);
  EXPECT_NEAR(rb_->centerOfMass().z, 0.25f, 1e-5f);
  Finger(0, forward_, TouchPhase::Ended);
  Frames(2);

  bike_->transform()->SetPosition({0, 5, 0});
  Frames(2);
  ASSERT_FALSE(bike_->coll_rearWheel->isGrounded());
  const float vx = rb_->velocity().x;
  Finger(0, forward_, TouchPhase::Began);
  Frames(3);
  EXPECT_NEAR(bike_->coll_rearWheel->motorTorque(), bike_->_vertical * 500, 1e-3f);
  EXPECT_GT(bike_->coll_rearWheel->motorTorque(), 0);
  EXPECT_NEAR(rb_->velocity().x, vx, 1e-4f) << "no nudge in the air";
}

TEST_F(ProBikeTest, ACrashedBikeGetsNoThrottle) {
  MakeBike(true);
  bike_->crashed = true;
  Finger(0, forward_, TouchPhase::Began);
  Frames(3);
  EXPECT_GT(bike_->_vertical, 0);
  EXPECT_NEAR(rb_->velocity().x, 0, 1e-4f);
}

TEST_F(ProBikeTest, ResetStandsTheBikeUpOnItsHeading) {
  MakeBike(false);
  LogCapture log;
  Transform* t = bike_->transform();
  t->SetPosition({3, 2, 0});
  t->SetRotation(Quaternion::Euler(30, 90, 20));
  rb_->SetVelocity({4, 1, 0});
  rb_->SetAngularVelocity({0, 0, 2});
  bike_->crashed = true;
  bike_->CoM->SetLocalPosition({0.1f, 0.3f, 0.25f});
  bike_->coll_rearWheel->SetMotorTorque(300);
  bike_->coll_frontWheel->SetBrakeTorque(200);
  bike_->ResetBike();
  EXPECT_FALSE(bike_->crashed);
  EXPECT_NEAR(t->position().y, 2.1f, 1e-4f);
  EXPECT_NEAR(t->position().x, 3, 1e-4f);
  EXPECT_NEAR(t->eulerAngles().x, 0, 1e-3f);
  EXPECT_NEAR(t->eulerAngles().z, 0, 1e-3f);
  EXPECT_NEAR(t->forward().x, 1, 1e-3f) << "the heading is kept";
  EXPECT_EQ(rb_->velocity(), Vector3::zero());
  EXPECT_EQ(rb_->angularVelocity(), Vector3::zero());
  EXPECT_EQ(bike_->CoM->localPosition(), Vector3(0, 0.3f, 0));
  EXPECT_EQ(rb_->centerOfMass(), Vector3(0, 0.3f, 0));
  EXPECT_EQ(bike_->coll_rearWheel->motorTorque(), 0);
  EXPECT_EQ(bike_->coll_frontWheel->brakeTorque(), 0);
  EXPECT_TRUE(log.Contains("bike got reset"));

  // Held R resets every step; with the right Shift the bike goes back to the start first.
  Input::SimulateKey(KeyCode::R, true);
  Frames(3);
  EXPECT_NEAR(t->position().y, 2.4f, 1e-3f);
  Input::SimulateKey(KeyCode::RightShift, true);
  Frames(1);
  EXPECT_NEAR(t->position().x, 0, 1e-4f);
  EXPECT_NEAR(t->position().y, 1.1f, 1e-4f);
  EXPECT_NEAR(t->position().z, -11, 1e-4f);
  Input::SimulateKey(KeyCode::RightShift, false);
  Input::SimulateKey(KeyCode::R, false);
}

// A knock on the rider's head stops the bike for good and shows the reset button.
TEST_F(ProBikeTest, AHeadKnockStopsTheBikeAndShowsTheResetButton) {
  MakeBike(false);
  LogCapture log;
  GameObject* button = GameObject::Create("resetbtn");
  button->SetActive(false);
  GameObject* rock = GameObject::Create("Rock");
  rock->transform()->SetPosition({20, 0, 0});
  rock->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
  GameObject* head = GameObject::Create("Head");
  head->transform()->SetPosition({20, 0.8f, 0});
  head->AddComponent<SphereCollider>()->SetRadius(0.2f);
  head->AddComponent<Rigidbody>()->SetMass(1);
  auto* trigger = head->AddComponent<PlayerTrigger>();
  trigger->resetButton = Handle<GameObject>(button);
  trigger->BikeRef = Handle<GameObject>(bike_->gameObject());
  ASSERT_TRUE(FramesUntil([&] { return !bike_->enabled(); }, 100));
  EXPECT_TRUE(log.Contains("head hitted Rock"));
  EXPECT_TRUE(button->activeSelf());
  Finger(0, forward_, TouchPhase::Began);
  Frames(3);
  EXPECT_EQ(bike_->_vertical, 0) << "a stopped bike reads no input";
}

// The visible wheel sits on the ground under its collider, or hangs at full travel in the air.
TEST_F(ProBikeTest, VisibleWheelsSitOnTheGroundOrHangInTheAir) {
  MakeBike(true);
  GameObject* mesh = bike_->meshFrontWheel.Get();
  auto* align = mesh->AddComponent<wheelalignment>();
  align->corresponding = bike_->coll_frontWheel;
  Frames(2);
  // Floor top at y -0.5, radius 0.3.
  EXPECT_NEAR(mesh->transform()->position().y, -0.2f, 1e-3f);
  EXPECT_FALSE(wheelalignment::isair);
  bike_->transform()->SetPosition({0, 5, 0});
  Frames(2);
  EXPECT_NEAR(mesh->transform()->position().y, 5 - 0.2f, 1e-3f);
  EXPECT_TRUE(wheelalignment::isair);
}

}  // namespace
}  // namespace classictest
