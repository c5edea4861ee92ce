// The current bike's physics step on a flat track: control ramps, the speed cap, drive limits,
// lean rules, the in-air wheel spin and the booster and bounce sequences.
#include <cmath>
#include <functional>

#include "game/ride/CharController.h"
#include "game/ride/CollisionTester2D.h"
#include "ride_test_support.h"

using namespace ridetest;

namespace {

// Runs a hook in the fixed phase just before (order −100) or just after (order 100) the bike's
// own step, so that tests see what the step itself did before physics moves anything.
class BeforeBikeStep : public eng::MonoBehaviour {
  ENG_COMPONENT(BeforeBikeStep)
 public:
  std::function<void()> hook;
  void FixedUpdate() override {
    if (hook) hook();
  }
};
class AfterBikeStep : public eng::MonoBehaviour {
  ENG_COMPONENT(AfterBikeStep)
 public:
  std::function<void()> hook;
  void FixedUpdate() override {
    if (hook) hook();
  }
};
ENG_CLASS(BeforeBikeStep, eng::MonoBehaviour)
ENG_ORDER(-100)
ENG_END()
ENG_CLASS(AfterBikeStep, eng::MonoBehaviour)
ENG_ORDER(100)
ENG_END()

// Hosts sequences that a prop would run, such as the bounce pad's.
class SequenceHost : public eng::MonoBehaviour {
  ENG_COMPONENT(SequenceHost)
};
ENG_CLASS(SequenceHost, eng::MonoBehaviour)
ENG_END()

class BikeDrivingTest : public RideTest {
 protected:
  static BeforeBikeStep* Before() { return GameObject::Create("Before")->AddComponent<BeforeBikeStep>(); }
  static AfterBikeStep* After() { return GameObject::Create("After")->AddComponent<AfterBikeStep>(); }
};

TEST_F(BikeDrivingTest, ControlsRampByATenthPerStepAndHoldUntilTheLastTouchEnds) {
  struct Row {
    const char* control;
    bool lean;   // _horizontal, else _vertical
    float sign;  // direction of the ramp
  };
  const Row rows[] = {
      {"ForwardInput", false, 1}, {"BackwardInput", false, -1}, {"RightLean", true, 1}, {"LeftLean", true, -1}};
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.control);
    auto value = [&] { return r.lean ? bike->_horizontal : bike->_vertical; };
    Press(bike, r.control);
    for (int step = 1; step <= 12; ++step) {
      Frames(1);
      float expected = r.sign * 0.1f * static_cast<float>(std::min(step, 10));
      EXPECT_NEAR(value(), expected, 1e-5f) << "step " << step;
    }
    EXPECT_EQ(value(), r.sign * 1.0f);  // the clamp lands exactly on the end
    // Sliding off the control keeps the value while the finger stays down.
    Input::SimulateTouch(0, Vector2(Screen().x / 2, Screen().y / 2), TouchPhase::Moved);
    Frames(5);
    EXPECT_EQ(value(), r.sign * 1.0f);
    Release();
    Frames(2);
    EXPECT_EQ(bike->_horizontal, 0.0f);
    EXPECT_EQ(bike->_vertical, 0.0f);
  }
  // Two fingers on one control ramp twice as fast.
  Press(bike, "ForwardInput", 0);
  Press(bike, "ForwardInput", 1);
  Frames(3);
  EXPECT_NEAR(bike->_vertical, 0.6f, 1e-5f);
}

TEST_F(BikeDrivingTest, ThrottleReachesTheCapOf17AndTheStepNeverLeavesMore) {
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  float highest = 0;
  After()->hook = [&] { highest = std::max(highest, bike->body->velocity().x); };
  Press(bike, "ForwardInput");
  Frames(150);
  EXPECT_EQ(highest, 17.0f);
  // The step's own push comes after the cap, so physics may leave a little more for one step.
  EXPECT_GT(bike->body->velocity().x, 16.5f);
  EXPECT_GT(bike->transform()->position().x, 30.0f);
}

TEST_F(BikeDrivingTest, NoDriveForceOutsideTheSpeedWindow) {
  struct Row {
    float vx;  // frame speed set before the bike's step
    const char* control;
    bool pushes;
  };
  const Row rows[] = {
      {18.5f, "ForwardInput", false},  {17.5f, "ForwardInput", true}, {-16.0f, "BackwardInput", false},
      {-14.0f, "BackwardInput", true}, {5.0f, "BackwardInput", true},
  };
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.vx);
    Press(bike, r.control);
    Frames(12);  // full throttle or brake
    // The wheels already roll at what the frame will have after the cap, so only a push changes
    // the speed within the step.
    float start = std::min(r.vx, 17.0f);
    auto* before = Before();
    before->hook = [&] { SetSpeed(bike, start, r.vx); };
    auto* after = After();
    float capped = 0;
    after->hook = [&] { capped = bike->body->velocity().x; };
    Frames(1);
    float change = bike->body->velocity().x - start;
    EXPECT_FLOAT_EQ(capped, start);
    if (r.pushes)
      EXPECT_GT(std::fabs(change), 0.2f) << "the step should push";
    else
      EXPECT_LT(std::fabs(change), 0.08f) << "the step should not push";
    Object::Destroy(before->gameObject());
    Object::Destroy(after->gameObject());
    Release();
    Frames(2);
    ASSERT_EQ(bike->holded, 0);
  }
}

TEST_F(BikeDrivingTest, InTheAirThrottleSpinsOnlyTheRearWheel) {
  ASSERT_NE(Holder(Vector3(0, 40, 0)), nullptr);  // no track: the bike falls for seconds
  Frames(2);
  RBike* bike = RBike::obj.Get();
  ASSERT_NE(bike, nullptr);
  float frontSpin = bike->frontwheel->angularVelocity();
  Press(bike, "ForwardInput");
  Frames(30);
  EXPECT_FALSE(bike->rayHit_back.collider);
  EXPECT_LT(bike->backwheel->angularVelocity(), -1000.0f);  // degrees per second, turning forward
  EXPECT_NEAR(bike->frontwheel->angularVelocity(), frontSpin, 1.0f);
  EXPECT_NEAR(bike->body->velocity().x, 0.0f, 0.05f);
}

TEST_F(BikeDrivingTest, LeanRulesOnTheGroundAndInTheAir) {
  struct Row {
    const char* name;
    bool air;
    const char* lean;
    float vx;       // kept on the frame before each bike step (ground rows)
    bool setsSpin;  // the step sets the frame's angular velocity from the lean
  };
  const Row rows[] = {
      {"back on the ground", false, "LeftLean", 3, true}, {"back in the air", true, "LeftLean", 0, true},
      {"forward, fast", false, "RightLean", 5, false},    {"forward, standing", false, "RightLean", 0, true},
      {"forward in the air", true, "RightLean", 0, true},
  };
  constexpr float kSentinel = 1.5f;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Runtime::Destroy();
    Runtime::Create(RuntimeOptions{});
    Runtime::Get().testClock()->SetDelta(0.02);
    Runtime::Get().SetActiveScene(Runtime::Get().CreateScene("Game_Main", "", 2));
    if (!r.air) Track();
    ASSERT_NE(Holder(Vector3(0, r.air ? 40.0f : 0.0f, 0)), nullptr);
    Frames(r.air ? 2 : 30);
    RBike* bike = RBike::obj.Get();
    ASSERT_NE(bike, nullptr);
    Before()->hook = [&] {
      bike->body->SetAngularVelocity(kSentinel);
      if (!r.air) bike->body->SetVelocity(Vector2(r.vx, bike->body->velocity().y));
    };
    float spin = 0;
    After()->hook = [&] { spin = bike->body->angularVelocity(); };
    Press(bike, r.lean);
    Frames(12);
    float full = std::string(r.lean) == "LeftLean" ? 80.0f : -80.0f;
    EXPECT_EQ(bike->angvel, full);
    if (r.setsSpin)
      EXPECT_FLOAT_EQ(spin, full);
    else
      EXPECT_FLOAT_EQ(spin, kSentinel);
  }
}

TEST_F(BikeDrivingTest, LeaningForwardOnTheGroundPushesWith1500WhateverTheMovingForce) {
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  // Speed gained over one step from 5 m/s with full throttle, leaning forward or not.
  auto gain = [&](int force, bool leanForward) {
    bike->movingforce = force;
    Press(bike, "ForwardInput", 0);
    if (leanForward) Press(bike, "RightLean", 1);
    Frames(12);
    auto* before = Before();
    before->hook = [&] { SetSpeed(bike, 5); };
    Frames(1);
    Object::Destroy(before->gameObject());
    float g = bike->body->velocity().x - 5;
    Release(0);
    if (leanForward) Release(1);
    Frames(3);
    return g;
  };
  float plain1500 = gain(1500, false), plain4500 = gain(4500, false);
  float lean1500 = gain(1500, true), lean4500 = gain(4500, true);
  EXPECT_GT(plain4500, 2 * plain1500);
  EXPECT_NEAR(lean4500, lean1500, 0.02f);
  EXPECT_GT(lean1500, 0.2f);
}

TEST_F(BikeDrivingTest, ExtraForceLastsForItsDelay) {
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  bike->AddExtraForce(3000, 0.5f);
  EXPECT_EQ(bike->movingforce, 3000);
  Frames(20);  // 0.4 s
  EXPECT_EQ(bike->movingforce, 3000);
  Frames(10);
  EXPECT_EQ(bike->movingforce, 1500);
}

TEST_F(BikeDrivingTest, BoosterPushesOnlyOnStepsWithTheRearWheelDown) {
  Track();
  ASSERT_NE(Holder(Vector3(0, 2.5f, 0)), nullptr);
  Frames(2);
  RBike* bike = RBike::obj.Get();
  ASSERT_NE(bike, nullptr);
  ASSERT_FALSE(bike->rayHit_back.collider);
  bike->SetBoosterForce();
  Frames(5);
  EXPECT_FALSE(bike->Isbooster) << "no push while airborne";
  int landedAt = -1;
  for (int f = 0; f < 120 && landedAt < 0; ++f) {
    Frames(1);
    if (bike->Isbooster) landedAt = f;
  }
  ASSERT_GE(landedAt, 0) << "the booster never pushed";
  Frames(200 - 6 - landedAt - 2);
  EXPECT_TRUE(bike->Isbooster);
  EXPECT_GT(bike->body->velocity().x, 10.0f);  // pushed along the bike with no throttle held
  Frames(4);                                   // the 200th step has passed
  EXPECT_FALSE(bike->Isbooster);
}

TEST_F(BikeDrivingTest, BounceSequenceLiftsABikeOnTheGroundAndNotOneInTheAir) {
  for (bool air : {false, true}) {
    SCOPED_TRACE(air ? "in the air" : "on the ground");
    Runtime::Destroy();
    Runtime::Create(RuntimeOptions{});
    Runtime::Get().testClock()->SetDelta(0.02);
    Runtime::Get().SetActiveScene(Runtime::Get().CreateScene("Game_Main", "", 2));
    if (!air) Track();
    ASSERT_NE(Holder(Vector3(0, air ? 40.0f : 0.0f, 0)), nullptr);
    Frames(air ? 2 : 30);
    RBike* bike = RBike::obj.Get();
    ASSERT_NE(bike, nullptr);
    float vyBefore = bike->body->velocity().y;
    auto* pad = GameObject::Create("Pad")->AddComponent<SequenceHost>();
    pad->StartCoroutine(bike->Addangularforce());
    Frames(3);
    float lift = bike->body->velocity().y - vyBefore;
    if (air)
      EXPECT_LT(lift, 0.0f);  // only gravity
    else
      EXPECT_GT(lift, 1.5f);
    // The sequence belongs to the pad: destroying the bike ends it quietly.
    LogCapture log;
    Object::Destroy(bike->gameObject());
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
  }
}

TEST_F(BikeDrivingTest, WithoutLeanInputThePoseFollowsTheFramesAngle) {
  struct Row {
    float angle;  // the frame's z angle, degrees
    int pose;     // CharPoseNo: 0 neutral, 1 forward, 2 back, 3 riding
  };
  const Row rows[] = {{0, 0},   {5, 0},   {10, 0},  {30, 3},  {45, 0},  {60, 1}, {90, 0},
                      {200, 0}, {270, 0}, {300, 2}, {315, 0}, {340, 0}, {357, 3}};
  ASSERT_NE(Holder(Vector3(0, 40, 0)), nullptr);
  Frames(2);
  RBike* bike = RBike::obj.Get();
  ASSERT_NE(bike, nullptr);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.angle);
    auto* before = Before();
    before->hook = [&] { bike->transform()->SetEulerAngles(Vector3(0, 0, r.angle)); };
    int pose = -1;
    auto* after = After();
    after->hook = [&] { pose = CharController::obj->currentPose; };
    Frames(1);
    EXPECT_EQ(pose, r.pose);
    Object::Destroy(before->gameObject());
    Object::Destroy(after->gameObject());
  }
  // A lean input wins over the angle while a touch is down.
  auto* before = Before();
  before->hook = [&] { bike->transform()->SetEulerAngles(Vector3(0, 0, 30)); };
  Press(bike, "LeftLean");
  Frames(2);
  EXPECT_EQ(CharController::obj->currentPose, 2);
}

TEST_F(BikeDrivingTest, WheelContactFlags) {
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  CollisionTester2D::rear_collided = false;
  Frames(2);
  // Both wheels rest on the track; the front flag is cleared every frame, the rear one is not.
  EXPECT_TRUE(CollisionTester2D::rear_collided);
  EXPECT_FALSE(CollisionTester2D::front_collided);
  EXPECT_TRUE(bike->rayHit_front.collider);
  EXPECT_TRUE(bike->rayHit_back.collider);
}

TEST_F(BikeDrivingTest, ControlsSitLikeAPhoneGameAndBindingsPressThem) {
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  auto at = [&](const char* name) {
    GameObject* g = GameObject::Find(name);
    EXPECT_NE(g, nullptr) << name;
    if (!g) return Vector3();
    return bike->UICamera->WorldToScreenPoint(g->GetComponent<Collider>()->bounds().center);
  };
  Vector2 screen = Screen();
  Vector3 throttle = at("ForwardInput"), brake = at("BackwardInput");
  Vector3 back = at("LeftLean"), forward = at("RightLean");
  EXPECT_GT(throttle.x, brake.x);
  EXPECT_GT(brake.x, screen.x / 2);
  EXPECT_LT(back.x, forward.x);
  EXPECT_LT(forward.x, screen.x / 2);
  for (const Vector3& p : {throttle, brake, back, forward}) {
    EXPECT_LT(p.y, screen.y / 3);
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, screen.x);
  }
  // Only the controls' layer is drawn by the control camera, far from any level.
  EXPECT_EQ(bike->UICamera->cullingMask, 1 << 12);
  EXPECT_LT(bike->UICamera->transform()->position().y, -1000.0f);

  // A key binding holds a touch on its control, found through the control camera.
  Input::SimulateControl("ForwardInput", true);
  Frames(5);
  EXPECT_NEAR(bike->_vertical, 0.5f, 1e-5f);
  Input::SimulateControl("ForwardInput", false);
  Input::SimulateControl("LeftLean", true);
  Frames(4);
  // The throttle keeps its value while another finger is down.
  EXPECT_GE(bike->_vertical, 0.5f);
  EXPECT_LT(bike->_horizontal, -0.1f);
  Input::SimulateControl("LeftLean", false);
  Frames(2);
  EXPECT_EQ(bike->_vertical, 0.0f);
  EXPECT_EQ(bike->_horizontal, 0.0f);
}

}  // namespace
