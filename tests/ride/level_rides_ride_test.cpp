// Every level of worlds 1 and 2 ridden to the finish on the real level scene, by the test autopilot
// working the on-screen controls. A crash, a stall or the frame limit fails the ride; so does a
// finish that is not the level's own finish line. On the way the ride must also set off what the
// level puts in its path: its long views, its boosters, and at least one of its coins. A looser
// rider must finish every level too, and a rider who never leans must finish the first levels of
// each world but not the last.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "autopilot.h"
#include "engine/core/game_object.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "game/core/GainCoinScript.h"
#include "game/core/MenuSession.h"
#include "game/core/StoreManager.h"
#include "game/ride/Checkcamtrigger.h"
#include "game/ride/GameController.h"
#include "game/ride/LevelFinishTrigger.h"
#include "game/ride/LevelsManager.h"
#include "game/ride/RBike.h"
#include "game/ride/SmoothFollowCs.h"

using namespace eng;

namespace {

constexpr double kStep = 0.02;     // one physics step per frame
constexpr int kFrameLimit = 3000;  // 60 s of game time; the longest level takes under 30
constexpr int kStallFrames = 250;  // 5 s without a metre of progress is a stall
constexpr int kLevelsPerWorld = 15;

struct LevelId {
  int world;
  int level;
};

std::string Name(const LevelId& id) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "W%d_L%02d", id.world, id.level);
  return buf;
}

// Names the case in test listings ("W1_L03") instead of the parameter's bytes.
void PrintTo(const LevelId& id, std::ostream* os) { *os << Name(id); }

std::vector<LevelId> AllLevels() {
  std::vector<LevelId> out;
  for (int w = 1; w <= 2; ++w)
    for (int l = 1; l <= kLevelsPerWorld; ++l) out.push_back({w, l});
  return out;
}

// What the built level holds in the bike's path, found in the level copy itself.
struct LevelContents {
  float finishX = 0;
  int coins = 0;
  int boosters = 0;
  int longViews = 0;
};

LevelContents Survey(GameObject* level) {
  LevelContents c;
  if (auto* finish = level->GetComponentInChildren<LevelFinishTrigger>(true))
    c.finishX = finish->transform()->position().x;
  c.coins = static_cast<int>(level->GetComponentsInChildren<GainCoinScript>(true).size());
  for (Checkcamtrigger* t : level->GetComponentsInChildren<Checkcamtrigger>(true)) {
    const std::string& tag = t->gameObject()->tag;
    if (tag == "Booster") ++c.boosters;
    if (tag.rfind("Longview", 0) == 0) ++c.longViews;
  }
  return c;
}

// How a ride ended, and what it set off on the way.
struct RideResult {
  bool finished = false;
  bool crashed = false;
  bool stalled = false;
  int frames = 0;
  float endX = 0;  // where the bike was when the ride ended
  int coins = 0;
  bool sawLongView = false;
  bool sawBooster = false;
  int fullReleases = 0;
};

class LevelRideBase : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    ASSERT_TRUE(Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets"));
    Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets");
    ASSERT_TRUE(SceneManager::LoadBuildList());
    Runtime::Create(RuntimeOptions{});
    Runtime::Get().testClock()->SetDelta(kStep);
  }
  void TearDown() override {
    Runtime::Destroy();
    Time::SetTimeScale(1);
    MenuSession::selectedWorld = 3;
    MenuSession::SelectedLevel = 0;
    MenuSession::goingtoFail = false;
    LevelsManager::levelToLoad = 1;
    GameController::isLevelCompleted = false;
    Prefs::Close();
  }

  // Loads the level scene on level `id`, as the upgrade page does, and checks what was built.
  void Load(const LevelId& id) {
    Time::SetTimeScale(1);  // a crash in an earlier ride may have left the slow motion on
    MenuSession::selectedWorld = id.world;
    MenuSession::SelectedLevel = id.level;
    LevelsManager::levelToLoad = id.level - 1;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
    LevelsManager* builder = FindObjectOfType<LevelsManager>();
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(builder->gob) << "no level built";
    char expected[32];
    std::snprintf(expected, sizeof expected, "W%d_Level%02d(Clone)", id.world, id.level);
    ASSERT_EQ(builder->gob->name, expected);
    contents_ = Survey(builder->gob.Get());
    ASSERT_GT(contents_.finishX, 20.0f) << "the finish must lie ahead of the start";
    ASSERT_NE(RBike::obj.Get(), nullptr) << "the level scene has no current bike";
  }

  // Rides the loaded level until it is complete, the bike crashes, stalls or runs out of frames.
  RideResult Ride(ridetest::Autopilot::Tuning tuning = {}) {
    RideResult r;
    const int coinsBefore = StoreManager::GetCoins();
    ridetest::Autopilot pilot(tuning);
    float best = -1e9f;
    int bestFrame = 0;
    for (; r.frames < kFrameLimit && !GameController::isLevelCompleted; ++r.frames) {
      RBike* bike = RBike::obj.Get();
      if (!bike || bike->holded != 0) {
        r.crashed = true;
        break;
      }
      if (r.frames - bestFrame >= kStallFrames) {
        r.stalled = true;
        break;
      }
      pilot.Drive(bike);
      Runtime::Get().Frame();
      if (SmoothFollowCs* cam = SmoothFollowCs::mee.Get())
        r.sawLongView = r.sawLongView || cam->Islongview || cam->Islongview2 || cam->Islongview3;
      if (RBike* b = RBike::obj.Get()) {
        r.sawBooster = r.sawBooster || b->Isbooster;
        r.endX = b->transform()->position().x;
        if (r.endX > best + 1.0f) {
          best = r.endX;
          bestFrame = r.frames;
        }
      }
    }
    pilot.Stop();
    r.finished = GameController::isLevelCompleted && RBike::obj && RBike::obj->holded == 0;
    r.coins = (StoreManager::GetCoins() - coinsBefore) / GainCoinScript::kCoins;
    r.fullReleases = pilot.fullReleases();
    return r;
  }

  static std::string Describe(const RideResult& r) {
    std::string how = r.finished ? "finished" : r.crashed ? "crashed" : r.stalled ? "stalled" : "ran out of frames";
    return how + " at x " + std::to_string(r.endX) + " after " + std::to_string(r.frames) + " frames";
  }

  LevelContents contents_;
};

class LevelRide : public LevelRideBase, public ::testing::WithParamInterface<LevelId> {};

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
  std::printf("[ride] %s finished in %d frames (%.2f s of game time), %d of %d coins, %d full releases\n",
              Name(id).c_str(), r.frames, r.frames * kStep, r.coins, contents_.coins, r.fullReleases);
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

INSTANTIATE_TEST_SUITE_P(Worlds, LevelRide, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<LevelId>& info) { return Name(info.param); });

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
