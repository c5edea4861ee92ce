// Every level has ends: a bike reversing from the start for a long while stops against the wall
// behind it, a bike ridden on at full throttle after the finish stops against the wall at the
// end of the run-out, and a bike that still gets below the track crashes into the water that lies
// under the whole level and fails the level through the fail page, instead of falling for ever.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/input/input.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/physics2d.h"
#include "game/ride/BikeUpgrade.h"
#include "level_ride_support.h"

using namespace eng;
using namespace leveltest;

namespace {

constexpr int kReverseFrames = 1000;  // 20 s of game time
constexpr int kRunOnFrames = 500;     // 10 s
constexpr float kMinRunOut = 40.0f;   // flat ground from the finish line to the end wall

class LevelEnds : public LevelRideBase, public ::testing::WithParamInterface<LevelId> {
 protected:
  void SetUp() override {
    LevelRideBase::SetUp();
    failHandler_ = GameController::levelFailEvent.Add([this] { ++fails_; });
  }
  void TearDown() override {
    GameController::levelFailEvent.Remove(failHandler_);
    LevelRideBase::TearDown();
  }

  // The first solid face met going from `from` along x by `dx`; NaN when there is none.
  static float SolidAlong(Vector2 from, float dx) {
    RaycastHit2D hit = ridetest::Autopilot::GroundHit(from, from + Vector2(dx, 0));
    return hit ? hit.point.x : std::numeric_limits<float>::quiet_NaN();
  }
  // Height of the ground within `depth` below `p`; NaN over nothing.
  static float GroundBelow(Vector2 p, float depth = 40.0f) {
    RaycastHit2D hit = ridetest::Autopilot::GroundHit(p, p - Vector2(0, depth));
    return hit ? hit.point.y : std::numeric_limits<float>::quiet_NaN();
  }
  // Holds (or lifts) a finger on an on-screen control, as a thumb would.
  static void Hold(const char* control, int finger, bool on) {
    auto at = Input::LocateControl(control, "UICamera(Controls)");
    ASSERT_TRUE(at) << control << " is not on the screen";
    Input::SimulateTouch(finger, *at, on ? TouchPhase::Began : TouchPhase::Ended);
  }
  static Vector2 FramePosition() { return RBike::obj->body->position(); }

  // The lowest point of the level's solid ground.
  float LowestGround() const {
    float low = std::numeric_limits<float>::infinity();
    for (EdgeCollider2D* c : level_->GetComponentsInChildren<EdgeCollider2D>(true)) {
      if (c->isTrigger()) continue;
      for (const Vector2& p : c->points()) low = std::min(low, c->transform()->TransformPoint(Vector3(p.x, p.y, 0)).y);
    }
    return low;
  }

  int fails_ = 0;
  int failHandler_ = 0;
};

TEST_P(LevelEnds, ReversingFromTheStartStopsAtTheWallBehindIt) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  Runtime::Get().Frame();  // the bike makes its controls
  const float wall = SolidAlong(Vector2(0, 1), -60);
  ASSERT_FALSE(std::isnan(wall)) << "no wall behind the start";
  ASSERT_NO_FATAL_FAILURE(Hold("BackwardInput", 0, true));
  float rearmost = 0;
  for (int f = 0; f < kReverseFrames; ++f) {
    Runtime::Get().Frame();
    ASSERT_TRUE(RBike::obj);
    Vector2 p = FramePosition();
    rearmost = std::min(rearmost, p.x);
    // Always over the start's flat ground, in front of the wall.
    ASSERT_GT(p.x, wall) << "frame " << f;
    ASSERT_NEAR(GroundBelow(p + Vector2(0, 1)), 0.0f, 0.01f) << "frame " << f << " x " << p.x << " y " << p.y;
    ASSERT_LT(p.y, 2.0f) << "frame " << f << " x " << p.x;
  }
  ASSERT_NO_FATAL_FAILURE(Hold("BackwardInput", 0, false));
  RBike* bike = RBike::obj.Get();
  EXPECT_EQ(bike->holded, 0) << "the rider came off";
  EXPECT_LT(rearmost, wall + 3.0f) << "the bike never reached the wall";
  EXPECT_NEAR(FramePosition().y, bike->wheelradius, 0.3f) << "the bike is not standing on its wheels";
  EXPECT_EQ(fails_, 0);
}

TEST_P(LevelEnds, RidingOnPastTheFinishStopsAtTheEndWall) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  ridetest::Autopilot pilot;
  RideResult r = Ride(pilot);
  ASSERT_TRUE(r.finished) << Describe(r);
  const float runOut = GroundBelow(Vector2(contents_.finishX, 30), 80);
  ASSERT_FALSE(std::isnan(runOut));
  const float wall = SolidAlong(Vector2(contents_.finishX, runOut + 1), 200);
  ASSERT_FALSE(std::isnan(wall)) << "no wall after the finish";
  EXPECT_GE(wall - contents_.finishX, kMinRunOut);

  // Full throttle for another 10 s: the bike hits the wall and stays on the run-out.
  float furthest = -1e9f;
  for (int f = 0; f < kRunOnFrames; ++f) {
    ASSERT_TRUE(RBike::obj);
    pilot.Drive(RBike::obj.Get());
    Runtime::Get().Frame();
    Vector2 p = FramePosition();
    furthest = std::max(furthest, p.x);
    ASSERT_LT(p.x, wall) << "frame " << f;
    ASSERT_NEAR(GroundBelow(p + Vector2(0, 1)), runOut, 0.01f) << "frame " << f << " x " << p.x << " y " << p.y;
    ASSERT_LT(p.y, runOut + 5.0f) << "frame " << f << " x " << p.x;
  }
  pilot.Stop();
  EXPECT_GT(furthest, wall - 3.0f) << "the bike never reached the end wall";
  Vector2 p = FramePosition();
  EXPECT_GT(p.x, contents_.finishX);
  EXPECT_LT(p.y, runOut + 1.5f) << "the bike is not down on the run-out";
  EXPECT_EQ(fails_, 0) << "a finished level failed";
}

TEST_P(LevelEnds, ABikeBelowTheTrackCrashesIntoTheWaterBelowIt) {
  ASSERT_NO_FATAL_FAILURE(Load(GetParam()));
  Runtime::Get().Frame();
  ASSERT_TRUE(BikeUpgrade::Instance);
  const float below = LowestGround() - 1.0f;
  // Half way along, under the lowest ground: nothing but the water below is left to meet.
  BikeUpgrade::Instance->transform()->SetPosition(Vector3(contents_.finishX / 2, below, 0));
  int f = 0;
  for (; f < 150 && RBike::obj && RBike::obj->holded == 0; ++f) Runtime::Get().Frame();
  ASSERT_TRUE(RBike::obj);
  ASSERT_NE(RBike::obj->holded, 0) << "no crash after " << f << " frames; the frame is at y " << FramePosition().y
                                   << ", the ground's lowest point at " << below + 1.0f;
  EXPECT_TRUE(MenuSession::goingtoFail);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the water crash runs no slow motion";
  // The level fails two seconds after the hand-over, and the controller shows its fail page.
  ASSERT_TRUE(GameController::Instance);
  Behaviour* page = GameController::Instance->levelFailRef.Get();
  ASSERT_NE(page, nullptr) << "the level scene has no fail page";
  EXPECT_FALSE(page->gameObject()->activeInHierarchy());
  for (int i = 0; i < 125; ++i) Runtime::Get().Frame();
  EXPECT_EQ(fails_, 1);
  EXPECT_TRUE(page->gameObject()->activeInHierarchy()) << "the fail page is not shown";
}

INSTANTIATE_TEST_SUITE_P(Worlds, LevelEnds, ::testing::ValuesIn(AllLevels()), CaseName);

}  // namespace
