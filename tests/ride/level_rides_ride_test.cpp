// Every level of worlds 1 and 2 ridden to the finish on the real level scene, by the test autopilot
// working the on-screen controls. A crash, a stall or the frame limit fails the ride; so does a
// finish that is not the level's own finish line. On the way the ride must also set off what the
// level puts in its path: its long views, its boosters, and at least one of its coins.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/physics2d/collider2d.h"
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

constexpr double kStep = 0.02;          // one physics step per frame
constexpr int kFrameLimit = 3000;       // 60 s of game time; the longest level takes under 30
constexpr int kStallFrames = 250;       // 5 s without a metre of progress is a stall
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
  if (auto* finish = level->GetComponentInChildren<LevelFinishTrigger>(true)) c.finishX = finish->transform()->position().x;
  c.coins = static_cast<int>(level->GetComponentsInChildren<GainCoinScript>(true).size());
  for (Checkcamtrigger* t : level->GetComponentsInChildren<Checkcamtrigger>(true)) {
    const std::string& tag = t->gameObject()->tag;
    if (tag == "Booster") ++c.boosters;
    if (tag.rfind("Longview", 0) == 0) ++c.longViews;
  }
  return c;
}

class LevelRide : public ::testing::TestWithParam<LevelId> {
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
};

TEST_P(LevelRide, AutopilotRidesToTheFinish) {
  const LevelId id = GetParam();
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
  const LevelContents contents = Survey(builder->gob.Get());
  ASSERT_GT(contents.finishX, 20.0f) << "the finish must lie ahead of the start";

  const int coinsBefore = StoreManager::GetCoins();
  ridetest::Autopilot pilot;
  bool sawLongView = false, sawBooster = false;
  float best = -1e9f;
  int bestFrame = 0, frame = 0;
  for (; frame < kFrameLimit && !GameController::isLevelCompleted; ++frame) {
    RBike* bike = RBike::obj.Get();
    ASSERT_NE(bike, nullptr) << "no current bike at frame " << frame;
    ASSERT_EQ(bike->holded, 0) << "crashed at x " << bike->transform()->position().x << ", frame " << frame;
    pilot.Drive(bike);
    Runtime::Get().Frame();

    if (SmoothFollowCs* cam = SmoothFollowCs::mee.Get())
      sawLongView = sawLongView || cam->Islongview || cam->Islongview2 || cam->Islongview3;
    if (RBike* b = RBike::obj.Get()) {
      sawBooster = sawBooster || b->Isbooster;
      float x = b->transform()->position().x;
      if (x > best + 1.0f) {
        best = x;
        bestFrame = frame;
      }
    }
    ASSERT_LT(frame - bestFrame, kStallFrames) << "stalled at x " << best;
  }
  pilot.Stop();
  ASSERT_TRUE(GameController::isLevelCompleted) << "not finished after " << frame << " frames, at x " << best;
  RBike* bike = RBike::obj.Get();
  ASSERT_NE(bike, nullptr);
  EXPECT_EQ(bike->holded, 0);
  // The bike's body completes the level on entering the finish trigger, a metre wide.
  EXPECT_NEAR(bike->transform()->position().x, contents.finishX, 3.0f);

  const int coins = (StoreManager::GetCoins() - coinsBefore) / GainCoinScript::kCoins;
  if (contents.coins > 0) {
    EXPECT_GE(coins, 1) << "the ride passed none of the level's coins";
  }
  EXPECT_LE(coins, contents.coins);
  if (contents.longViews > 0) {
    EXPECT_TRUE(sawLongView) << "no long-view trigger switched the camera";
  }
  if (contents.boosters > 0) {
    EXPECT_TRUE(sawBooster) << "no booster pushed the bike";
  }

  std::printf("[ride] %s finished in %d frames (%.2f s of game time), %d of %d coins, %d full releases\n",
              Name(id).c_str(), frame, frame * kStep, coins, contents.coins, pilot.fullReleases());
}

INSTANTIATE_TEST_SUITE_P(Worlds, LevelRide, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<LevelId>& info) { return Name(info.param); });

}  // namespace
