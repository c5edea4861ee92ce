// The free-running props: sine-driven swings, movers and rockers over their ends, steady and
// per-frame spinners, tweened spinners and swingers, and scrolling textures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/props/AnimObject.h"
#include "game/props/Forscrolling.h"
#include "game/props/MaterialMover.h"
#include "game/props/Pend.h"
#include "game/props/RopeJarAnimScript.h"
#include "game/props/Rotate.h"
#include "game/props/Rotateobj.h"
#include "game/props/objectRotation.h"
#include "game/props/pingPongMove.h"
#include "game/props/pingpongrot.h"
#include "game/props/tireRevolve.h"
#include "props_test_support.h"

using namespace eng;
using namespace propstest;

namespace {

// Signed angle (degrees) of a rotation about the world z axis.
float AngleAboutZ(const Quaternion& q) {
  Vector3 r = q * Vector3::right();
  return std::atan2(r.y, r.x) * Mathf::Rad2Deg;
}

class MotionProps : public PropsTest {};

// How far along its way a swinging or moving prop is, sampled over two whole swings.
struct Sweep {
  float lowest = 1e9f, highest = -1e9f;
  int atStart = 0, atEnd = 0, frames = 0;
  void Add(float blend) {
    lowest = std::min(lowest, blend);
    highest = std::max(highest, blend);
    atStart += blend < 1e-4f;
    atEnd += blend > 1 - 1e-4f;
    ++frames;
  }
};

struct FactorCase {
  float factor;
  float lowest, highest;  // the blend's range
  float restShare;        // share of the time spent resting at each end
};

class SineFactor : public MotionProps, public ::testing::WithParamInterface<FactorCase> {};

// A pendulum swinging ±40° about z and a mover going 10 m along x, both at speed 1.5 (a swing
// of 4.19 s): factor 1 reaches both ends, 2 rests at each end for a third of the time, 0.5
// covers only the middle half of the way.
TEST_P(SineFactor, PendulumAndMoverCoverTheirWayByFactor) {
  const FactorCase c = GetParam();
  GameObject* pendulum = Make("Pendulum");
  auto* pend = Add<Pend>(pendulum);
  pend->angle = 40;
  pend->Angles = Vector3(0, 0, 1);
  pend->factor = c.factor;
  GameObject* boat = Make("Boat", Vector3(5, 0, 0));
  auto* mover = Add<pingPongMove>(boat);
  mover->endPos = Vector3(10, 0, 0);
  mover->factor = c.factor;
  Activate(pendulum);
  Activate(boat);
  Frames();
  EXPECT_EQ(mover->qStart, Vector3(5, 0, 0));
  EXPECT_EQ(mover->qEnd, Vector3(15, 0, 0));

  Sweep swing, move;
  const int frames = static_cast<int>(2 * (2 * Mathf::PI / 1.5f) * 60);
  for (int i = 0; i < frames; ++i) {
    Frames();
    // +40° at the start, -40° at the end of the way.
    swing.Add((40 - AngleAboutZ(pendulum->transform()->rotation())) / 80);
    move.Add((boat->transform()->position().x - 5) / 10);
  }
  for (const Sweep* s : {&swing, &move}) {
    EXPECT_NEAR(s->lowest, c.lowest, 0.01f);
    EXPECT_NEAR(s->highest, c.highest, 0.01f);
    EXPECT_NEAR(static_cast<float>(s->atStart) / s->frames, c.restShare, 0.02f);
    EXPECT_NEAR(static_cast<float>(s->atEnd) / s->frames, c.restShare, 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Factors, SineFactor,
                         ::testing::Values(FactorCase{0.5f, 0.25f, 0.75f, 0}, FactorCase{1, 0, 1, 0},
                                           FactorCase{2, 0, 1, 1.0f / 3}));

TEST_F(MotionProps, TheRockerBlendsWorldAnglesAndTriggerControlledPropsStandStill) {
  GameObject* rocker = Make("Rocker");
  auto* rot = Add<pingpongrot>(rocker);
  rot->startPos = Vector3(0, 0, -20);
  rot->endPos = Vector3(0, 0, 20);
  rot->factor = 2;
  GameObject* frozen = Make("Frozen", Vector3(3, 1, 0));
  auto* still = Add<pingPongMove>(frozen);
  still->endPos = Vector3(10, 0, 0);
  still->isTriggerControled = true;
  Activate(rocker);
  Activate(frozen);
  float lowest = 1e9f, highest = -1e9f;
  for (int i = 0; i < 300; ++i) {
    Frames();
    float z = AngleAboutZ(rocker->transform()->rotation());
    lowest = std::min(lowest, z);
    highest = std::max(highest, z);
    ASSERT_EQ(frozen->transform()->position(), Vector3(3, 1, 0));
  }
  EXPECT_NEAR(lowest, -20, 0.01f);
  EXPECT_NEAR(highest, 20, 0.01f);
}

// `Rotate` turns by degrees per second of game time about the axis it names.
TEST_F(MotionProps, RotateTurnsBySpeedTimesFrameTimeAboutItsAxis) {
  const Rotate::myEnum axes[] = {Rotate::myEnum::x, Rotate::myEnum::y, Rotate::myEnum::z};
  const Vector3 axis[] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
  GameObject* g[3];
  for (int i = 0; i < 3; ++i) {
    g[i] = Make("Pump" + std::to_string(i));
    auto* r = Add<Rotate>(g[i]);
    r->_myAxis = axes[i];
    r->speed = 60;
    Activate(g[i]);
  }
  RunFor(0.5f);  // every frame turns, the first one too
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Quaternion expected = Quaternion::AngleAxis(60 * Time::time(), axis[i]);
    EXPECT_NEAR(60 * Time::time(), 30, 0.01f);
    EXPECT_LT(Quaternion::Angle(g[i]->transform()->rotation(), expected), 0.05f);
  }
}

// The per-frame spinners turn by their degrees every frame, whatever the frame time and time
// scale, and not at all while the game is paused.
TEST_F(MotionProps, PerFrameSpinnersCountFramesAndStandStillWhilePaused) {
  GameObject* wheel = Make("Wheel");
  Add<tireRevolve>(wheel)->_z = 2;
  GameObject* gear = Make("Gear");
  Add<objectRotation>(gear)->Z_axsis = -3;
  Activate(wheel);
  Activate(gear);
  Frames();  // both start and turn once
  SetDelta(0.02);
  Frames(9);
  Time::SetTimeScale(0.5f);
  Frames(5);
  EXPECT_NEAR(AngleAboutZ(wheel->transform()->rotation()), 2 * 15, 0.01f);
  EXPECT_NEAR(AngleAboutZ(gear->transform()->rotation()), -3 * 15, 0.01f);
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(AngleAboutZ(wheel->transform()->rotation()), 2 * 15, 0.01f);
  EXPECT_NEAR(AngleAboutZ(gear->transform()->rotation()), -3 * 15, 0.01f);
}

TEST_F(MotionProps, RotateobjSpinsAboutTheDefaultAxisZWhateverItsCase) {
  GameObject* spinner = Make("Spinner");
  auto* r = Add<Rotateobj>(spinner);
  ASSERT_EQ(r->Axisname, "Z");
  r->Isrotate = true;
  r->Value = 1;         // one turn ...
  r->Timetofinish = 2;  // ... every 2 s
  Activate(spinner);
  Frames();
  RunFor(0.5f);
  EXPECT_NEAR(AngleAboutZ(spinner->transform()->rotation()), 90, 1.0f);
  RunFor(2.0f);  // the spin loops
  EXPECT_NEAR(AngleAboutZ(spinner->transform()->rotation()), 90, 1.0f);
}

// The swing goes to +Value, and Timetofinish + 0.25 s after its start it sets off for -Value
// from wherever the ping-pong has brought it back to.
TEST_F(MotionProps, RotateobjSwingsToValueAndThenToMinusValue) {
  GameObject* sign = Make("Sign");
  auto* r = Add<Rotateobj>(sign);
  r->Value = 30;
  r->Timetofinish = 1;
  Activate(sign);
  Frames();
  RunFor(1.0f);
  EXPECT_NEAR(AngleAboutZ(sign->transform()->rotation()), 30, 1.0f);
  RunFor(0.25f);  // on its way back: 30 − 30 × 0.25
  EXPECT_NEAR(AngleAboutZ(sign->transform()->rotation()), 22.5f, 1.5f);
  RunFor(1.0f);
  EXPECT_NEAR(AngleAboutZ(sign->transform()->rotation()), -30, 1.0f);
}

TEST_F(MotionProps, AnimObjectPingPongsAMoveByItsValueAfterEachDelay) {
  GameObject* balloon = Make("Balloon", Vector3(0, 4, 0));
  auto* a = Add<AnimObject>(balloon);
  a->_animationType = AnimObject::AnimType::movement;
  a->direction = AnimObject::Direction::y;
  a->_easeType = AnimObject::easeType::easeInOutSine;
  a->Value = 2;
  a->_time = 1;
  a->_delay = 0.5f;
  Activate(balloon);
  Frames();
  EXPECT_EQ(a->DirStr, "y");
  RunFor(0.5f);
  EXPECT_NEAR(balloon->transform()->position().y, 4, 0.01f);
  RunFor(1.0f);
  EXPECT_NEAR(balloon->transform()->position().y, 6, 0.02f);
  // Each pass of the loop waits its delay again.
  RunFor(0.5f);
  EXPECT_NEAR(balloon->transform()->position().y, 6, 0.02f);
  RunFor(1.0f);
  EXPECT_NEAR(balloon->transform()->position().y, 4, 0.02f);
}

TEST_F(MotionProps, RopeJarSwingsBetweenMinusAndPlusEightyDegrees) {
  GameObject* rope = Make("Rope");
  auto* j = Add<RopeJarAnimScript>(rope);
  j->axis = "z";
  j->time = 1;
  Activate(rope);
  Frames();
  RunFor(1.0f);
  EXPECT_NEAR(AngleAboutZ(rope->transform()->rotation()), -80, 1.0f);
  RunFor(1.0f);
  EXPECT_NEAR(AngleAboutZ(rope->transform()->rotation()), 80, 1.0f);
  RunFor(1.0f);
  EXPECT_NEAR(AngleAboutZ(rope->transform()->rotation()), -80, 1.0f);
}

// In move mode the jar goes to `movefrom`, waits there one more `movetime` and then shuttles.
TEST_F(MotionProps, RopeJarInMoveModeWaitsOneMoveTimeAtTheFirstEnd) {
  GameObject* jar = Make("Jar");
  auto* j = Add<RopeJarAnimScript>(jar);
  j->ismoveto = true;
  j->moveaxis = "X";
  j->movefrom = 2;
  j->moveto = 6;
  j->movetime = 1;
  Activate(jar);
  Frames();
  const float expected[] = {2, 2, 6, 2, 6};
  for (float x : expected) {
    RunFor(1.0f);
    EXPECT_NEAR(jar->transform()->position().x, x, 0.05f) << "at " << Time::time();
  }
}

TEST_F(MotionProps, MaterialMoverShiftsOneFullWidthPerSecondOnTheRenderersOwnCopy) {
  auto water = std::make_shared<Material>("water");
  GameObject* pool = Make("Pool");
  auto* renderer = Add<MeshRenderer>(pool);
  renderer->SetSharedMaterials({water});
  auto* mover = Add<MaterialMover>(pool);
  Activate(pool);
  RunFor(1.0f);
  EXPECT_NEAR(mover->uvOffset.x, 1, 1e-3f);
  EXPECT_NEAR(renderer->materials()[0]->mainTextureOffset.x, 1, 1e-3f);
  EXPECT_EQ(water->mainTextureOffset, Vector2(0, 0)) << "the shared material must stay as it is";
  // A switched-off renderer keeps its offset while the count goes on.
  renderer->SetEnabled(false);
  RunFor(0.5f);
  EXPECT_NEAR(mover->uvOffset.x, 1.5f, 1e-3f);
  EXPECT_NEAR(renderer->materials()[0]->mainTextureOffset.x, 1, 1e-3f);
}

TEST_F(MotionProps, MaterialMoverWithAMaterialIndexBeyondTheRendererChangesNothing) {
  LogCapture log;
  GameObject* pool = Make("Pool");
  auto* renderer = Add<MeshRenderer>(pool);
  renderer->SetSharedMaterials({std::make_shared<Material>("water")});
  Add<MaterialMover>(pool)->materialIndex = 1;
  Activate(pool);
  RunFor(0.5f);
  EXPECT_EQ(renderer->sharedMaterials()[0]->mainTextureOffset, Vector2(0, 0));
  EXPECT_EQ(log.Count("has no material 1"), 1);
}

TEST_F(MotionProps, ForscrollingSetsTheOffsetFromGameTime) {
  GameObject* haze = Make("Haze");
  auto* renderer = Add<MeshRenderer>(haze);
  renderer->SetSharedMaterials({std::make_shared<Material>("haze")});
  Add<Forscrolling>(haze)->speed = 0.25f;
  Activate(haze);
  RunFor(2.0f);
  EXPECT_NEAR(renderer->material()->mainTextureOffset.x, Time::time() * 0.25f, 1e-5f);
  EXPECT_NEAR(renderer->material()->mainTextureOffset.x, 0.5f, 0.01f);
  float before = renderer->material()->mainTextureOffset.x;
  Time::SetTimeScale(0);
  Frames(20);
  EXPECT_EQ(renderer->material()->mainTextureOffset.x, before);
}

}  // namespace
