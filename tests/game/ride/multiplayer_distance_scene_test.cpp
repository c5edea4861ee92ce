// In multiplayer the level builder measures the race from the shown bike to the level's finish
// line for the progress pointers.
#include <cmath>

#include "engine/core/invariant.h"
#include "engine/core/log.h"
#include "game/ride/LevelsManager.h"
#include "ride_test_support.h"

using namespace ridetest;

namespace {

// Both tests load the first level of world 1, run one frame and read the distance kept by
// BikeUpgrade. They differ in MenuSession::IsMultiPlayer, which decides whether anything is
// measured and whether the game starts paused.
class MultiplayerDistanceTest : public RideTest {
 protected:
  void TearDown() override {
    MenuSession::selectedWorld = 3;
    LevelsManager::levelToLoad = 1;
    RideTest::TearDown();
  }
};

TEST_F(MultiplayerDistanceTest, TheBuilderMeasuresFromTheBikeToTheFinishOnItsFirstFrame) {
  MenuSession::IsMultiPlayer = true;
  // World 1 rather than 3, so it is the multiplayer flag and not the world number that brings
  // about the measuring.
  MenuSession::selectedWorld = 1;
  LevelsManager::levelToLoad = 0;
  LogCapture log;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
  BikeUpgrade* holder = BikeUpgrade::Instance.Get();
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(BikeUpgrade::IsGamePaused);  // connecting
  Frames(1);
  GameObject* finish = GameObject::Find("FinishTrigger");
  ASSERT_NE(finish, nullptr);
  EXPECT_EQ(holder->FinalPosition, finish->transform()->position());
  // Only x counts, and its sign is dropped: a start at -5 and a finish at 120 would give 125.
  float expected = std::fabs(holder->StartPosition.x - finish->transform()->position().x);
  // Keeps the next check from passing on an unset distance, which stays 0 in single player.
  EXPECT_GT(expected, 10.0f);
  EXPECT_FLOAT_EQ(holder->distance, expected);
  EXPECT_EQ(log.Count(" multiplayer Distance is " + FormatFloat(expected)), 1);
}

TEST_F(MultiplayerDistanceTest, SinglePlayerMeasuresNothing) {
  MenuSession::selectedWorld = 1;
  LevelsManager::levelToLoad = 0;
  LogCapture log;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
  Frames(1);
  ASSERT_TRUE(BikeUpgrade::Instance);
  EXPECT_EQ(BikeUpgrade::Instance->distance, 0.0f);
  EXPECT_EQ(log.Count("multiplayer Distance"), 0);
  EXPECT_FALSE(BikeUpgrade::IsGamePaused);
}

}  // namespace
