// The props that change their pose because something touched them: homing after a contact (for a
// while or for good), the step that slides once, the pendulums and their sensor, and, on a small
// rig of loose wheels, the tilting track pieces.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/quaternion.h"
#include "game/props/AngleRotateTrigger.h"
#include "game/props/Pend.h"
#include "game/props/Rotatethistrack.h"
#include "game/props/Rotatetrack.h"
#include "game/props/circleComponent1.h"
#include "game/props/pendulumTrigger.h"
#include "game/props/steps.h"
#include "props_test_support.h"

using namespace eng;
using namespace propstest;

namespace {

// Signed angle (degrees) of a transform's rotation about the world z axis.
float AngleOf(const Transform* t) {
  Vector3 r = t->rotation() * Vector3::right();
  return std::atan2(r.y, r.x) * 57.29578f;
}

class SwingHomingProps : public PropsTest {
 protected:
  void TearDown() override {
    pendulumTrigger::canMovePend = false;
    PropsTest::TearDown();
  }
};

// ---- homing -------------------------------------------------------------------------------------

struct HomingCase {
  float delay;
  float from, to;  // seconds after the contact
};

class HomingWindow : public SwingHomingProps, public ::testing::WithParamInterface<HomingCase> {};

// A span (the sensor's parent) lowered 4 m below its place homes up for `delay` + 3 seconds,
// starting `delay` seconds after a ball drops into the sensor, and then stays where it got to.
TEST_P(HomingWindow, ASingleContactHomesFromDelayToTwiceDelayPlusThree) {
  const HomingCase c = GetParam();
  GameObject* place = Make("Place", Vector3(10, 0, 0));
  GameObject* goal = Make("Goal", Vector3(10, 0, 0), place->transform());
  GameObject* span = Make("Span", Vector3(10, -4, 0));
  GameObject* sensor = Make("Sensor", Vector3(10, -4, 0), span->transform());
  sensor->tag = "Untagged";  // so the goal is the target's parent
  Sensor2D(sensor);
  auto* homing = Add<circleComponent1>(sensor);
  homing->delay = c.delay;
  homing->duration = 2;
  homing->targetObj = Handle<Transform>(goal->transform());
  place->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
  Activate(place);
  Activate(span);
  Ball2D(Vector3(10, -4, 0));  // inside the sensor: the entry comes with the first step
  Frames();
  const float contact = Time::time();
  auto y = [&] { return span->transform()->position().y; };

  RunFor(c.from - 0.05f);
  EXPECT_FALSE(homing->canRotate);
  EXPECT_FLOAT_EQ(y(), -4);
  RunFor(0.1f);
  EXPECT_TRUE(homing->canRotate);
  EXPECT_GT(y(), -4);
  RunFor(c.to - c.from - 0.1f);
  EXPECT_TRUE(homing->canRotate) << "at " << Time::time() - contact << " s";
  RunFor(0.1f);
  EXPECT_FALSE(homing->canRotate) << "at " << Time::time() - contact << " s";
  const float stopped = y();
  // The rate is a share of the remaining way per second: 2 per second for (delay + 3) s leaves
  // about e^(−2 (delay + 3)) of it.
  EXPECT_NEAR(stopped, -4 * std::exp(-2 * (c.delay + 3)), 0.02f);
  EXPECT_LT(Quaternion::Angle(span->transform()->rotation(), place->transform()->rotation()), 1.0f);
  RunFor(1);
  EXPECT_EQ(y(), stopped);
}

INSTANTIATE_TEST_SUITE_P(Delays, HomingWindow,
                         ::testing::Values(HomingCase{0, 0, 3}, HomingCase{0.5f, 0.5f, 4}, HomingCase{1, 1, 5}));

// `duration` is a rate: with 1 per second the parent has not arrived after one second of homing
// (about 1/e of the way is left), and a sensor tagged "moveObj" homes to the target itself.
TEST_F(SwingHomingProps, DurationIsARateAndMoveObjHomesToTheTargetItself) {
  GameObject* target = Make("Target", Vector3(0, 6, 0));
  GameObject* holder = Make("Holder", Vector3(0, 100, 0));
  target->transform()->SetParent(holder->transform());
  GameObject* arm = Make("Arm");
  GameObject* sensor = Make("Sensor", Vector3(0, 0, 0), arm->transform());
  sensor->tag = "moveObj";
  Sensor2D(sensor);
  auto* homing = Add<circleComponent1>(sensor);
  homing->targetObj = Handle<Transform>(target->transform());
  Activate(holder);
  Activate(arm);
  Ball2D(Vector3(0, 0, 0));
  Frames();
  RunFor(1.0f);
  float left = (6 - arm->transform()->position().y) / 6;
  EXPECT_NEAR(left, std::pow(1 - 1.0f / 60, 60), 0.02f);
}

TEST_F(SwingHomingProps, HomingWithoutAParentOrAGoalLogsOnceAndMovesNothing) {
  LogCapture log;
  GameObject* target = Make("Target", Vector3(0, 6, 0));  // a root: it has no parent to be the goal
  GameObject* span = Make("Span", Vector3(0, -2, 0));
  GameObject* sensor = Make("Sensor", Vector3(), span->transform());
  Sensor2D(sensor);
  Add<circleComponent1>(sensor)->targetObj = Handle<Transform>(target->transform());
  GameObject* orphan = Make("Orphan", Vector3(5, 0, 0));  // tagged, but nothing above it to move
  orphan->tag = "moveObj";
  Sensor2D(orphan);
  Add<circleComponent1>(orphan)->targetObj = Handle<Transform>(target->transform());
  Activate(target);
  Activate(span);
  Activate(orphan);
  Ball2D(Vector3(0, 0, 0));
  Ball2D(Vector3(5, 0, 0));
  RunFor(2);
  EXPECT_EQ(span->transform()->position(), Vector3(0, -2, 0));
  EXPECT_EQ(orphan->transform()->position(), Vector3(5, 0, 0));
  EXPECT_EQ(log.Count("the target has no parent"), 1);
  EXPECT_EQ(log.Count("no parent to move"), 1);
}

// After its delay the drawbridge homes for good, whatever touched the sensor (a 3D rock here).
TEST_F(SwingHomingProps, AngleRotateTriggerHomesForGoodAfterItsDelay) {
  LogCapture log;
  GameObject* up = Make("Drawbridge", Vector3(0, 3, 0));
  up->transform()->SetRotation(Quaternion::Euler(0, 0, 80));
  GameObject* down = Make("Down", Vector3(2, 0, 0));
  GameObject* sensor = Make("Sensor", Vector3(0, -10, 0));
  Solid3D(sensor);
  auto* trigger = Add<AngleRotateTrigger>(sensor);
  trigger->delay = 0.5f;
  trigger->duration = 3;
  trigger->objectToMove = Handle<GameObject>(up);
  trigger->targetObj = Handle<Transform>(down->transform());
  Activate(up);
  Activate(down);
  Activate(sensor);
  Ball3D(Vector3(0, -9.2f, 0), "Rock");
  ASSERT_TRUE(FramesUntil([&] { return log.Contains("col.gameObject.nameRock"); }));
  RunFor(0.45f);
  EXPECT_FALSE(trigger->canRotate);
  EXPECT_EQ(up->transform()->position(), Vector3(0, 3, 0));
  RunFor(6);
  EXPECT_TRUE(trigger->canRotate);
  EXPECT_LT((up->transform()->position() - Vector3(2, 0, 0)).magnitude(), 0.01f);
  EXPECT_LT(Quaternion::Angle(up->transform()->rotation(), Quaternion::identity()), 0.1f);
}

// ---- the sliding step -----------------------------------------------------------------------

TEST_F(SwingHomingProps, AStepTaggedMoveObjSlidesOnceAndAnUntaggedOneNever) {
  LogCapture log;
  GameObject* slab[2];
  for (int i = 0; i < 2; ++i) {
    float x = i * 20.0f;
    slab[i] = Make("Slab" + std::to_string(i), Vector3(x, 0, 0));
    GameObject* step = Make("Step" + std::to_string(i), Vector3(x, 0, 0));
    step->tag = i == 0 ? "moveObj" : "Untagged";
    Sensor2D(step, {4, 1}, false);
    auto* s = Add<steps>(step);
    s->objectToMove = Handle<GameObject>(slab[i]);
    s->xPos = 3;
    Activate(slab[i]);
    Activate(step);
    Ball2D(Vector3(x, 2, 0));
    Ball2D(Vector3(x + 1, 4, 0));  // a second contact later
  }
  RunFor(2);
  EXPECT_FLOAT_EQ(slab[0]->transform()->position().x, 3);
  EXPECT_FLOAT_EQ(slab[1]->transform()->position().x, 20);
  EXPECT_EQ(log.Count("move once"), 1);
}

// ---- pendulums ----------------------------------------------------------------------------------

// A gated pendulum hangs still until a wheel named "front wheel" or "rear wheel" touches a
// pendulum sensor; then every gated pendulum swings, free ones swing all along, and the sensor's
// flag stays set.
TEST_F(SwingHomingProps, GatedPendulumsWaitForAWheelOnAnySensor) {
  GameObject* sensor = Make("PendSensor", Vector3(0, -10, 0));
  Solid3D(sensor);
  Add<pendulumTrigger>(sensor);
  GameObject* pend[3];
  for (int i = 0; i < 3; ++i) {
    pend[i] = Make("Pend" + std::to_string(i), Vector3(i * 5.0f, 5, 0));
    auto* p = Add<Pend>(pend[i]);
    p->angle = 40;
    p->Angles = Vector3(0, 0, 1);
    if (i < 2) p->pendTrigger = Handle<GameObject>(sensor);
    Activate(pend[i]);
  }
  Activate(sensor);
  GameObject* stranger = Ball3D(Vector3(0, -9.2f, 0), "wheel");  // not a wheel's name
  RunFor(1);
  EXPECT_FALSE(pendulumTrigger::canMovePend);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(pend[i]->transform()->rotation(), Quaternion::identity());
  EXPECT_NE(pend[2]->transform()->rotation(), Quaternion::identity());
  Object::Destroy(stranger);
  Ball3D(Vector3(1, -9.2f, 0), "rear wheel");
  ASSERT_TRUE(FramesUntil([] { return pendulumTrigger::canMovePend; }));
  RunFor(0.5f);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(pend[i]->transform()->rotation(), pend[i]->GetComponent<Pend>()->RotationAt(Time::time()));
    EXPECT_NE(pend[i]->transform()->rotation(), Quaternion::identity());
  }
}

// ---- the rig: tilting pieces under a loose rear wheel ------------------------------------------

class TiltRig : public SwingHomingProps {
 protected:
  // A flat piece with a rear wheel (a loose box named and tagged as the classic bike's) resting
  // on it.
  void Build(bool group) {
    piece_ = Make("Piece", Vector3(0, 0, 0));
    Solid3D(piece_, {6, 1, 6});
    if (group) {
      parts_ = Make("Parts");
      for (int i = 0; i < 2; ++i) {
        GameObject* part = Make("Part" + std::to_string(i), Vector3(i * 4.0f, 3, 0), parts_->transform());
        part->transform()->SetRotation(Quaternion::Euler(0, 0, i == 0 ? 10.0f : -5.0f));
      }
      auto* t = Add<Rotatetrack>(piece_);
      t->parent = Handle<Transform>(parts_->transform());
      t->axisname = "z";
      t->rotationvalue = 20;
      t->tweentime = 0.5f;
      Activate(parts_);
    } else {
      auto* t = Add<Rotatethistrack>(piece_);
      t->axisname = "x";
      t->rotationvalue = 4;
      t->tweentime = 0.5f;
    }
    Activate(piece_);
    wheel_ = GameObject::Create("rear wheel");
    wheel_->tag = "Rearwheel";
    wheel_->SetLayer(8);
    wheel_->transform()->SetPosition(Vector3(0, 0.9f, 0));
    wheel_->AddComponent<Rigidbody>();
    wheel_->AddComponent<BoxCollider>()->SetSize(Vector3(0.6f, 0.6f, 0.6f));
  }
  void Lift() { wheel_->transform()->SetPosition(Vector3(0, 30, 0)); }
  void PutBack() {
    wheel_->transform()->SetPosition(Vector3(0, 0.9f, 0));
    wheel_->GetComponent<Rigidbody>()->SetVelocity(Vector3());
  }
  GameObject* piece_ = nullptr;
  GameObject* parts_ = nullptr;
  GameObject* wheel_ = nullptr;
};

// A second touch within the 10 seconds does not delay the snap back of the first exit.
TEST_F(TiltRig, APieceSnapsBackTenSecondsAfterTheFirstExitEvenWithTheWheelOnItAgain) {
  Build(false);
  RunFor(1);
  EXPECT_NEAR(piece_->transform()->eulerAngles().x, 4, 0.01f);
  Lift();
  Frames(2);
  const float exit = Time::time();
  RunFor(3);
  PutBack();
  RunFor(1);  // back on the piece, which stays tilted meanwhile
  EXPECT_NEAR(piece_->transform()->eulerAngles().x, 4, 0.01f);
  RunFor(exit + 10 - Time::time() - 0.1f);
  EXPECT_NEAR(piece_->transform()->eulerAngles().x, 4, 0.01f);
  RunFor(0.2f);
  EXPECT_EQ(piece_->transform()->rotation(), Quaternion::identity());
}

TEST_F(TiltRig, AGroupTiltsTogetherAndReturnsToTheLastChildsStartRotation) {
  Build(true);
  RunFor(1);
  for (Transform* part : parts_->transform()->children()) EXPECT_NEAR(AngleOf(part), 20, 0.01f);
  Lift();
  RunFor(10.2f);
  for (Transform* part : parts_->transform()->children()) EXPECT_NEAR(AngleOf(part), -5, 0.01f);
}

}  // namespace
