// The classic rigid-body bike on a free-floating rig: what one physics step does to the body for
// each lean and brake case, the ground test, flip scoring, the crash and the next attempt.
#include <cmath>

#include "classic_test_support.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace classictest {
namespace {

constexpr float kDt = 0.02f;

class MotorcycleControllerTest : public ClassicTest {
 protected:
  void SetUp() override {
    ClassicTest::SetUp();
    Motorcycle_Controller::onGround = false;
  }
};

struct LeanRow {
  bool throttle;
  bool air;
  float vx;
  Vector3 force;  // on the body, in newtons (mass 1), lean and throttle pushes together
  float spin;     // z angular velocity after the step; start value 0.5 when unchanged
};

// Lean back with and without throttle, on the ground and in the air, below and above 10 m/s.
// `onGround` follows `inAir`, so the throttle adds (230, 0) on the ground and (10, -100) in the air.
TEST_F(MotorcycleControllerTest, LeanBackRowsPushAndSpinTheBody) {
  const LeanRow rows[] = {
      {true, false, 5, {230 + 300, 0, 0}, 1.1f},
      {true, false, 12, {230 - 200, 100, 0}, 1.1f},
      {true, true, 5, {10 + 50, -100 + 100, 0}, 3},
      {true, true, 12, {10 - 100, -100 + 100, 0}, 1.1f},
      {false, false, -1, {2300, -500, 0}, 0.5f},
      {false, false, 5, {0, 0, 0}, 0.5f},
      {false, true, 5, {10, 100, 0}, 2},
  };
  Motorcycle_Controller* bike = MakeBike({0, 20, 0}, false);
  Rigidbody* body = bike->body.Get();
  for (const LeanRow& row : rows) {
    SCOPED_TRACE(::testing::Message() << "throttle " << row.throttle << " air " << row.air << " vx " << row.vx);
    body->SetVelocity({row.vx, 0, 0});
    body->SetAngularVelocity({0, 0, 0.5f});
    bike->accelerate = row.throttle;
    bike->left = true;
    bike->right = true;  // lean back wins
    bike->brake = false;
    bike->inAir = row.air;
    Motorcycle_Controller::onGround = !row.air;
    // The controller's step with these flags; the frame's own step then only integrates it.
    bike->FixedUpdate();
    Motorcycle_Controller::isControllable = false;
    OneFixedStep();
    Motorcycle_Controller::isControllable = true;
    Vector3 v = body->velocity();
    EXPECT_NEAR(v.x, row.vx + row.force.x * kDt, 1e-3);
    EXPECT_NEAR(v.y, row.force.y * kDt, 1e-3);
    EXPECT_NEAR(body->angularVelocity().z, row.spin, 1e-3);
  }
}

// Brake: above 3 m/s and below 0 the speed moves 0.4 toward zero and both wheels lock; between 0
// and 3 nothing happens.
TEST_F(MotorcycleControllerTest, BrakeSlowsOutsideZeroToThreeAndLocksTheWheels) {
  struct Row {
    float vx, after;
    bool locked;
  };
  const Row rows[] = {{5, 4.6f, true}, {2, 2, false}, {-1, -0.6f, true}};
  Motorcycle_Controller* bike = MakeBike({0, 20, 0}, false);
  Rigidbody* body = bike->body.Get();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.vx);
    RbOf(bike->rearWheel)->SetFreezeRotation(false);
    RbOf(bike->frontWheel)->SetFreezeRotation(false);
    body->SetVelocity({row.vx, 0, 0});
    bike->accelerate = bike->left = bike->right = false;
    bike->brake = true;
    bike->FixedUpdate();
    Motorcycle_Controller::isControllable = false;
    OneFixedStep();
    Motorcycle_Controller::isControllable = true;
    EXPECT_NEAR(body->velocity().x, row.after, 1e-4);
    EXPECT_EQ(RbOf(bike->rearWheel)->freezeRotation(), row.locked);
    EXPECT_EQ(RbOf(bike->frontWheel)->freezeRotation(), row.locked);
    EXPECT_TRUE(HasFlag(RbOf(bike->rearWheel)->constraints(), RigidbodyConstraints::FreezePositionZ));
  }
}

// The wheel bodies the brake locks are the ones the wheel fields name now: after a field names
// another wheel, and after a wheel loses its body and gets a new one.
TEST_F(MotorcycleControllerTest, TheBrakeFollowsTheWheelsBodiesWhenTheyChange) {
  Motorcycle_Controller* bike = MakeBike({0, 20, 0}, false);
  Rigidbody* body = bike->body.Get();
  auto brakeStep = [&] {
    RbOf(bike->rearWheel)->SetFreezeRotation(false);
    RbOf(bike->frontWheel)->SetFreezeRotation(false);
    body->SetVelocity({5, 0, 0});
    bike->accelerate = bike->left = bike->right = false;
    bike->brake = true;
    bike->FixedUpdate();
  };
  brakeStep();
  ASSERT_TRUE(RbOf(bike->rearWheel)->freezeRotation());

  // Another rear wheel, built as the first one was.
  Rigidbody* oldRear = RbOf(bike->rearWheel);
  GameObject* spare = Part("spare wheel", {-0.8f, 0, 0}, bike->transform(), "Motorcycle");
  spare->tag = "Rearwheel";
  spare->AddComponent<SphereCollider>()->SetRadius(0.35f);
  Body(spare, false);
  bike->rearWheel = Handle<Transform>(spare->transform());
  oldRear->SetFreezeRotation(false);
  brakeStep();
  EXPECT_TRUE(RbOf(bike->rearWheel)->freezeRotation()) << "the wheel the field names now";
  EXPECT_FALSE(oldRear->freezeRotation());

  // The rear wheel without a body: the step does nothing; with a new one, it brakes again.
  Object::DestroyImmediate(RbOf(bike->rearWheel));
  ASSERT_EQ(RbOf(bike->rearWheel), nullptr);
  body->SetVelocity({5, 0, 0});
  bike->FixedUpdate();
  EXPECT_FLOAT_EQ(body->velocity().x, 5);
  Body(spare, false);
  brakeStep();
  EXPECT_TRUE(RbOf(bike->rearWheel)->freezeRotation()) << "the wheel's new body";
  EXPECT_NEAR(body->velocity().x, 4.6f, 1e-4);
}

// The rear-wheel ray: a "Ground" collider sets both flags for the ground, an untagged one is
// ground for leaning but not for the throttle, nothing under the wheel is the air.
TEST_F(MotorcycleControllerTest, GroundTestTellsGroundUntaggedAndAir) {
  struct Row {
    const char* tag;  // null: nothing under the wheel
    bool onGround, inAir;
  };
  const Row rows[] = {{"Ground", true, false}, {"Untagged", false, false}, {nullptr, false, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.tag ? row.tag : "none");
    NewRuntime(0.02);
    if (row.tag) {
      GameObject* ground = GameObject::Create("ground");
      ground->tag = row.tag;
      ground->transform()->SetPosition({-0.8f, 19.5f, 0});
      ground->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 4});
    }
    Motorcycle_Controller* bike = MakeBike({0, 20, 0}, false);
    OneFixedStep();
    EXPECT_EQ(Motorcycle_Controller::onGround, row.onGround);
    EXPECT_EQ(bike->inAir, row.inAir);
  }
}

// A flip is armed between 210 and 220 degrees; above 320 it scores 100, below 30 it scores 150,
// and an unarmed turn scores nothing.
TEST_F(MotorcycleControllerTest, FlipsScoreOnlyOnceArmed) {
  struct Row {
    float from, to;
    int score;
  };
  const Row rows[] = {{215, 330, 100}, {215, 20, 150}, {200, 330, 0}};
  Motorcycle_Controller* bike = MakeBike({0, 20, 0}, false);
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.from << " -> " << row.to);
    Motorcycle_Controller::score = 0;
    bike->flip = false;
    bike->ScoreFlip(row.from);
    bike->ScoreFlip(row.to);
    bike->ScoreFlip(row.to);  // one arming scores once
    EXPECT_EQ(Motorcycle_Controller::score, row.score);
  }
}

// Buttons are legacy textures hit by touches; each hit moves the level-1 help one step from its own.
TEST_F(MotorcycleControllerTest, TouchesOnTheButtonsSetTheFlagsAndStepTheHelp) {
  Motorcycle_Controller* bike = MakeBike({0, 20, 0}, false);
  const Vector2 accel(0.9f * Screen::width(), 0.1f * Screen::height());
  Input::SimulateTouch(0, accel, TouchPhase::Began);
  Frames(1);
  EXPECT_TRUE(bike->accelerate);
  EXPECT_FALSE(bike->brake);
  EXPECT_EQ(Leveltarget::count, 1);
  Input::SimulateTouch(0, accel, TouchPhase::Ended);
  Frames(1);
  EXPECT_FALSE(bike->accelerate);
}

// The crash lets the rider go (hinges on hands and feet destroyed), ends the Motorcycle-Ragdoll
// ignore, frees every movement constraint, stops the controls and 0.4 s later moves the controls
// off screen and counts the level as paused.
TEST_F(MotorcycleControllerTest, CrashReleasesTheRiderAndOpensTheFailWait) {
  GameObject* controls = GameObject::Create("Controls");
  Motorcycle_Controller* bike = MakeBike({0, 20, 0}, false);
  const int moto = Layer("Motorcycle"), rag = Layer("Ragdoll");
  ASSERT_TRUE(Physics::GetIgnoreLayerCollision(moto, rag));
  Motorcycle_Controller::crash = true;
  Frames(1);
  EXPECT_TRUE(Motorcycle_Controller::crashed);
  EXPECT_FALSE(Motorcycle_Controller::isControllable);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(moto, rag));
  for (auto* limb : {&bike->leftHand, &bike->rightHand, &bike->leftFoot, &bike->rightFoot})
    EXPECT_EQ((*limb)->GetComponent<HingeJoint>(), nullptr) << (*limb)->gameObject()->name;
  for (Rigidbody* rb : {bike->body.Get(), RbOf(bike->hips), RbOf(bike->frontWheel), RbOf(bike->rearWheel),
                        RbOf(bike->frontFork), RbOf(bike->rearFork)})
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::None) << rb->gameObject()->name;
  EXPECT_FALSE(Leveltarget::ispaused);
  RunFor(0.45f);
  EXPECT_TRUE(Leveltarget::ispaused);
  EXPECT_FLOAT_EQ(controls->transform()->position().x, 10);
}

// In the editor scenes the fail wait ends without the page: the buttons stay and nothing pauses.
TEST_F(MotorcycleControllerTest, TheEditorScenesSkipTheFailPage) {
  struct Row {
    const char* scene;
    bool page;
  };
  const Row rows[] = {{"LevelEditor", false}, {"TutorialScene", false}, {"LEVEL_USERS", false}, {"LEVEL1", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.scene);
    NewRuntime(0.02);
    Leveltarget::ispaused = false;
    rt().SetActiveScene(rt().CreateScene(row.scene, "", 1));
    GameObject* controls = GameObject::Create("Controls");
    MakeBike({0, 20, 0}, false);
    Motorcycle_Controller::crash = true;
    RunFor(0.5f);
    EXPECT_TRUE(Motorcycle_Controller::crashed);
    EXPECT_EQ(Leveltarget::ispaused, row.page);
    EXPECT_FLOAT_EQ(controls->transform()->position().x, row.page ? 10 : 0);
  }
}

TEST_F(MotorcycleControllerTest, A2DCrashKeepsTheConstraints) {
  Motorcycle_Controller* bike = MakeBike({0, 20, 0}, false);
  bike->is2D = true;
  Motorcycle_Controller::crash = true;
  Frames(1);
  EXPECT_TRUE(Motorcycle_Controller::crashed);
  EXPECT_EQ(bike->body->constraints(), RigidbodyConstraints::FreezePositionZ);
}

// The layer matrix outlives the scene: after a crash the next attempt's bike puts the
// Motorcycle-Ragdoll ignore back, so the rider's limbs do not collide with their bike.
TEST_F(MotorcycleControllerTest, ASecondAttemptKeepsTheRiderClearOfTheBike) {
  MakeBike({0, 20, 0}, false);
  Motorcycle_Controller::crash = true;
  Frames(1);
  const int moto = Layer("Motorcycle"), rag = Layer("Ragdoll");
  ASSERT_FALSE(Physics::GetIgnoreLayerCollision(moto, rag));
  Object::Destroy(root_);
  Frames(1);
  MakeBike({0, 20, 0}, false);
  EXPECT_FALSE(Motorcycle_Controller::crashed);
  EXPECT_TRUE(Motorcycle_Controller::isControllable);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(moto, rag));
}

}  // namespace
}  // namespace classictest
