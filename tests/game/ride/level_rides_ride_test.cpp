// Every level of worlds 1 and 2 and of the multiplayer world ridden to the finish on the real level
// scene, by the test autopilot working the on-screen controls. A crash, a stall or the frame limit
// fails the ride; so does a finish that is not the level's own finish line. On the way the ride
// must also set off what the level puts in its path: its long views, its boosters, and at least
// one of its coins. A looser rider must finish every level too, and a rider who never leans must
// finish the first levels of each world but not the last.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "engine/physics3d/rigidbody.h"
#include "game/props/AngleRotateTrigger.h"
#include "game/props/TrackFill.h"
#include "game/props/TrackFill2.h"
#include "game/props/TrackFill3.h"
#include "game/props/circleComponent1.h"
#include "level_ride_support.h"

using namespace eng;
using namespace leveltest;

namespace {

class LevelRide : public LevelRideBase, public ::testing::WithParamInterface<LevelId> {
 protected:
  // What a finished ride must have set off on its way.
  void ExpectPropsSetOff(const RideResult& r) {
    // The fillers, spans and drawbridges on the way were set off and stand in line with the banks.
    auto inLine = [](const Handle<GameObject>& piece, const Handle<GameObject>& ref) {
      return piece && ref && std::fabs(piece->transform()->position().y - ref->transform()->position().y) < 0.02f;
    };
    for (auto* f : level_->GetComponentsInChildren<TrackFill>(true))
      EXPECT_TRUE(inLine(f->objectToMove, f->refObject)) << f->gameObject()->name;
    for (auto* f : level_->GetComponentsInChildren<TrackFill2>(true))
      EXPECT_TRUE(inLine(f->objectToMove, f->refObject)) << f->gameObject()->name;
    for (auto* f : level_->GetComponentsInChildren<TrackFill3>(true))
      for (size_t i = 0; i < f->objectToMove.size(); ++i)
        EXPECT_TRUE(inLine(f->objectToMove[i], f->refObject[i])) << f->gameObject()->name << " " << i;
    for (auto* h : level_->GetComponentsInChildren<circleComponent1>(true))
      EXPECT_LT((h->transform()->parent()->position() - h->targetObj->position()).magnitude(), 0.02f)
          << h->gameObject()->name;
    for (auto* a : level_->GetComponentsInChildren<AngleRotateTrigger>(true)) {
      EXPECT_TRUE(a->canRotate) << a->gameObject()->name;
      EXPECT_LT(Quaternion::Angle(a->objectToMove->transform()->rotation(), a->targetObj->rotation()), 0.5f);
    }
    // The props in its path were set off: every relay zone fired, every wall blasted, every truck
    // delivered the bike through its front gate.
    EXPECT_EQ(r.zonesFired, static_cast<int>(contents_.zones.size())) << "relay zones the ride did not fire";
    for (const auto& wall : contents_.walls) {
      ASSERT_TRUE(wall && wall->blastobj);
      for (Transform* brick : wall->blastobj->children())
        EXPECT_NE(brick->gameObject()->GetComponent<Rigidbody>(), nullptr)
            << brick->gameObject()->name << " never blasted";
    }
    for (const auto& truck : contents_.trucks) {
      ASSERT_TRUE(truck);
      EXPECT_TRUE(truck->frontGateOpen) << "the truck did not deliver the bike";
    }
  }
};

TEST_P(LevelRide, AutopilotRidesToTheFinish) {
  const LevelId id = GetParam();
  ASSERT_NO_FATAL_FAILURE(Load(id));
  RideResult r = Ride();
  ASSERT_TRUE(r.finished) << Describe(r);
  // The bike's body completes the level on entering the finish trigger, a metre wide.
  EXPECT_NEAR(r.endX, contents_.finishX, 3.0f);
  if (contents_.coins > 0) {
    EXPECT_GE(r.coins, 1) << "the ride passed none of the level's coins";
  }
  EXPECT_LE(r.coins, contents_.coins);
  if (contents_.longViews > 0) {
    EXPECT_TRUE(r.sawLongView) << "no long-view trigger switched the camera";
  }
  if (contents_.boosters > 0) {
    EXPECT_TRUE(r.sawBooster) << "no booster pushed the bike";
  }
  ExpectPropsSetOff(r);
  std::printf(
      "[ride] %s finished in %d frames (%.2f s of game time), %d of %d coins, %d full releases, "
      "%d frames waiting at %d pendulums\n",
      Name(id).c_str(), r.frames, r.frames * kStep, r.coins, contents_.coins, r.fullReleases, r.heldBackFrames,
      r.pendulums);
}

// A rider who turns the bike in the air only half as briskly, and aims it flat instead of rear
// wheel first: no level may depend on one precise way of riding it.
TEST_P(LevelRide, ALooserRiderFinishesToo) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  ridetest::Autopilot::Tuning loose;
  loose.gain = 1.5f;
  loose.noseUpLanding = 0;
  RideResult r = Ride(loose);
  EXPECT_TRUE(r.finished) << Describe(r);
}

// The same at 60 frames per second (a fixed step in most frames, none in some): the props that
// move per frame or by the frame's time must not depend on one frame time either, and the ride
// sets off the same relays, walls and trucks.
TEST_P(LevelRide, AutopilotFinishesAtSixtyFramesPerSecond) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  Runtime::Get().testClock()->SetDelta(1.0 / 60);
  RideResult r = Ride();
  ASSERT_TRUE(r.finished) << Describe(r);
  EXPECT_NEAR(r.endX, contents_.finishX, 3.0f);
  ExpectPropsSetOff(r);
}

INSTANTIATE_TEST_SUITE_P(Worlds, LevelRide, ::testing::ValuesIn(AllLevels()), CaseName);

// The difficulty curve at its two ends: each world's first levels forgive a rider who only holds
// the throttle; its last level throws such a rider off. The lean controls are what it asks for.
class DifficultyCurve : public LevelRideBase {};

TEST_F(DifficultyCurve, ThrottleAloneFinishesTheFirstLevels) {
  for (int world = 1; world <= 2; ++world)
    for (int level = 1; level <= 2; ++level) {
      SCOPED_TRACE(Name({world, level}));
      ASSERT_NO_FATAL_FAILURE(Load({world, level}));
      ridetest::Autopilot::Tuning throttleOnly;
      throttleOnly.lean = false;
      RideResult r = Ride(throttleOnly);
      EXPECT_TRUE(r.finished) << Describe(r);
    }
}

TEST_F(DifficultyCurve, ThrottleAloneCrashesInTheLastLevel) {
  for (int world = 1; world <= 2; ++world) {
    SCOPED_TRACE(Name({world, kLevelsPerWorld}));
    ASSERT_NO_FATAL_FAILURE(Load({world, kLevelsPerWorld}));
    ridetest::Autopilot::Tuning throttleOnly;
    throttleOnly.lean = false;
    RideResult r = Ride(throttleOnly);
    EXPECT_TRUE(r.crashed) << Describe(r);
  }
}

}  // namespace
