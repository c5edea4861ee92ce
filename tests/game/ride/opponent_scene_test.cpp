// The multiplayer opponent: kept apart from the player by the physics layers, dormant and hidden in
// single player, standing at its start in a multiplayer level with its pointer at the start, posing
// only its own rider and leaving the player's rider, hip and camera as they would be without it.
#include <cmath>

#include "engine/core/project.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/ride/CharController.h"
#include "game/ride/GameController.h"
#include "game/ride/LevelsManager.h"
#include "game/ride/RBikeOpponent.h"
#include "game/ride/SmoothFollowCs.h"
#include "ride_test_support.h"

using namespace ridetest;

namespace {

// The tests load a level through LoadLevel, step it with Frames and compare the opponent with the
// player's bike, rider and camera. The player's side is reached through the statics RBike::obj,
// CharController::obj and SmoothFollowCs::mee, the opponent through BikeUpgrade and
// RBikeOpponent::Instance(). Much of the checking is that the second bike never takes over those
// player statics. The level choice is static as well, so TearDown restores it before the runtime
// goes away.
class OpponentTest : public RideTest {
 protected:
  void TearDown() override {
    MenuSession::selectedWorld = 3;
    LevelsManager::levelToLoad = 1;
    GameController::isLevelCompleted = false;
    RideTest::TearDown();
  }
  // Loads the level scene with the first multiplayer level (or level 1 of world 1 in single player).
  static void LoadLevel(bool multiplayer) {
    // All three statics must be set before the load. The ASSERT below leaves only this helper and
    // not the calling test, so tests still check their objects for null.
    MenuSession::IsMultiPlayer = multiplayer;
    MenuSession::selectedWorld = multiplayer ? 3 : 1;
    LevelsManager::levelToLoad = 0;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
  }
  static GameObject* Opponent() { return BikeUpgrade::Instance ? BikeUpgrade::Instance->OpponentBike.Get() : nullptr; }
  // Each layer has one row of bits, and a set bit means that the pair collides. For b on layer 22
  // the mask is 1 << 22, and a zero result means ignored. Both names must exist, since a negative
  // layer number would make the index and the shift invalid.
  static bool Ignored2D(const char* a, const char* b) {
    return (Project::collisionMatrix2D()[Project::NameToLayer(a)] & (1u << Project::NameToLayer(b))) == 0;
  }
  static bool Ignored3D(const char* a, const char* b) {
    return (Project::collisionMatrix3D()[Project::NameToLayer(a)] & (1u << Project::NameToLayer(b))) == 0;
  }
};

TEST_F(OpponentTest, TheLayersKeepTheOpponentFromThePlayerButNotFromTheTrack) {
  // The multiplayer test compares each part's layer with the literal 22, so the number is pinned
  // here.
  ASSERT_EQ(Project::NameToLayer("Opponent"), 22);
  const struct {
    const char* other;
    bool ignored;
  } cases[] = {{"Bike", true},   {"Rider", true},    {"Opponent", true}, {"Ground", false},
               {"Props", false}, {"Default", false}, {"Water", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.other);
    ASSERT_GE(Project::NameToLayer(c.other), 0);
    // The 2D matrix is read from both rows, because a bit cleared in one row alone would leave the
    // two directions disagreeing.
    EXPECT_EQ(Ignored2D("Opponent", c.other), c.ignored);
    EXPECT_EQ(Ignored2D(c.other, "Opponent"), c.ignored);
    EXPECT_EQ(Ignored3D("Opponent", c.other), c.ignored);
  }
  EXPECT_TRUE(Ignored2D("Bike", "Rider")) << "the player's own pairs stay as they were";
  EXPECT_FALSE(Ignored3D("Bike", "Rider"));
  EXPECT_TRUE(Project::IsTagDefined("bg"));
  EXPECT_EQ(Project::NameToLayer("MenuOverlay"), 13);
}

TEST_F(OpponentTest, InSinglePlayerTheOpponentIsHiddenAndDoesNothing) {
  LoadLevel(false);
  GameObject* opponent = Opponent();
  ASSERT_NE(opponent, nullptr);
  const Vector3 at = opponent->transform()->position();
  // At 50 frames a second this is 2 s, enough for a bike that was wrongly awake to move.
  Frames(100);
  EXPECT_FALSE(opponent->activeInHierarchy());
  EXPECT_EQ(opponent->transform()->position(), at);
  EXPECT_EQ(RBikeOpponent::Instance(), nullptr) << "no opponent rides";
  ASSERT_TRUE(CharController::obj);
  EXPECT_NE(CharController::obj->gameObject()->tag, "Opponent");
}

TEST_F(OpponentTest, InAMultiplayerLevelItStandsAtItsStartWithItsPointerThere) {
  BikeUpgrade::current_bike = 3;  // the opponent wears outfit 3, whatever the player wears
  LoadLevel(true);
  GameObject* opponent = Opponent();
  ASSERT_NE(opponent, nullptr);
  ASSERT_TRUE(opponent->activeInHierarchy());
  RBikeOpponent* bike = RBikeOpponent::Instance();
  ASSERT_NE(bike, nullptr);
  EXPECT_EQ(bike->gameObject(), opponent);
  // Every part is the opponent's.
  for (Transform* t : opponent->GetComponentsInChildren<Transform>(true)) {
    EXPECT_EQ(t->gameObject()->tag, "Opponent") << t->gameObject()->name;
    EXPECT_EQ(t->gameObject()->layer(), 22) << t->gameObject()->name;
  }
  // Beside the player's bike: the same start x, 1.5 behind.
  GameObject* player = BikeUpgrade::Instance->Bike.Get();
  ASSERT_NE(player, nullptr);
  EXPECT_NEAR(opponent->transform()->position().x, player->transform()->position().x, 1e-4f);
  EXPECT_NEAR(opponent->transform()->position().z, player->transform()->position().z + 1.5f, 1e-4f);
  EXPECT_TRUE(BikeUpgrade::Instance->MultiPlayerMap->activeSelf());
  ASSERT_TRUE(bike->oppPic);
  EXPECT_FALSE(bike->oppPic->enabled()) << "the marker is hidden";
  // The opponent's rider is its own and pushes its own hip; the player's rider stays the current one.
  for (const auto* part : {&bike->anim_helmet, &bike->ragdoll_jacket, &bike->anim_pant}) {
    ASSERT_FALSE(part->empty());
    const Material* m = (*part)[0]->DrawMaterial(0);
    ASSERT_TRUE(m && m->mainTexture);
    EXPECT_NE(m->mainTexture->name.find('3'), std::string::npos) << m->mainTexture->name;
  }
  CharController* rider = bike->Rider();
  ASSERT_NE(rider, nullptr);
  const float startX = opponent->transform()->position().x;
  Frames(500);  // 10 s
  // Checked after 10 s of running, so a rider that took over the other's hip or the static obj
  // during an update would show up here.
  EXPECT_EQ(rider->hip.Get(), bike->Hipp.Get());
  ASSERT_TRUE(CharController::obj);
  EXPECT_NE(CharController::obj.Get(), rider);
  // Accepts either layout: the bike below the rider's parent, or the rider below the bike.
  EXPECT_TRUE(player->transform()->IsChildOf(CharController::obj->transform()->parent()) ||
              CharController::obj->transform()->IsChildOf(player->transform()));
  EXPECT_LT(std::fabs(opponent->transform()->position().x - startX), 0.05f) << "nothing drives it";
  BikeUpgrade* holder = BikeUpgrade::Instance.Get();
  Vector3 pointer = holder->PointerOpponent->transform()->localPosition();
  EXPECT_NEAR(pointer.x, holder->PointerInitialPosition.x, 1.0f) << "the pointer stays at the start of the bar";
  // rfind with position 0 can match only at the start, so this is a prefix test. The text after
  // WAITING is free to vary.
  EXPECT_EQ(holder->StartText->text.rfind("WAITING", 0), 0u);
}

TEST_F(OpponentTest, ThePlayersRiderHipAndCameraAreAsWithoutTheOpponent) {
  struct Run {
    int pose = -1;
    Vector3 hip;
    bool views[3] = {};
  } runs[2];
  // Pass 0 is the baseline with the opponent switched off, pass 1 has it active. Both load the
  // same multiplayer level, so the opponent is the only intended difference.
  for (int withOpponent = 0; withOpponent < 2; ++withOpponent) {
    SCOPED_TRACE(withOpponent ? "with the opponent" : "without");
    // gtest has already run SetUp before the body, so each pass closes the current runtime and
    // opens a new one. The runtime of the last pass is closed by the fixture's normal TearDown.
    TearDown();
    SetUp();
    LoadLevel(true);
    GameObject* opponent = Opponent();
    ASSERT_NE(opponent, nullptr);
    // Must happen before the first frame, or the opponent would already have updated once in the
    // baseline.
    if (!withOpponent) opponent->SetActive(false);
    Frames();
    ASSERT_TRUE(SmoothFollowCs::mee);
    ASSERT_TRUE(CharController::obj);
    ASSERT_TRUE(RBike::obj);
    // A camera trigger asked for the long views, and the player's rider leans forward.
    SmoothFollowCs::mee->Islongview = SmoothFollowCs::mee->Islongview2 = SmoothFollowCs::mee->Islongview3 = true;
    CharController::obj->LeanForward();
    Frames(150);
    runs[withOpponent].pose = CharController::obj->currentPose;
    runs[withOpponent].hip = RBike::obj->Hipp->transform()->position();
    runs[withOpponent].views[0] = SmoothFollowCs::mee->Islongview;
    runs[withOpponent].views[1] = SmoothFollowCs::mee->Islongview2;
    runs[withOpponent].views[2] = SmoothFollowCs::mee->Islongview3;
  }
  EXPECT_EQ(runs[1].pose, runs[0].pose);
  // Equality alone would also hold if neither rider had moved. Pose 1 shows that the lean took
  // effect, and with the line above it covers both runs.
  EXPECT_EQ(runs[1].pose, 1);
  EXPECT_LT(Vector3::Distance(runs[1].hip, runs[0].hip), 1e-4f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(runs[1].views[i], runs[0].views[i]) << "long view " << i;
    // The flags were set to true before the 150 frames, so this catches them being cleared in both
    // runs alike.
    EXPECT_TRUE(runs[1].views[i]) << "long view " << i;
  }
}

TEST_F(OpponentTest, RidingThroughTheOpponentNeverCrashesThePlayer) {
  LoadLevel(true);
  GameObject* opponent = Opponent();
  ASSERT_NE(opponent, nullptr);
  Frames();
  // A multiplayer load leaves the game paused while connecting, so the test lifts the pause itself
  // before pressing any input.
  BikeUpgrade::IsGamePaused = false;  // the race has started
  RBike* player = RBike::obj.Get();
  ASSERT_NE(player, nullptr);
  const float opponentX = opponent->transform()->position().x;
  // Back into the opponent first (both stand on the same x), then through it at full throttle.
  Press(player, "BackwardInput");
  // About 1.2 s backwards, then 3 s forwards below, so the player's bike meets the opponent's x
  // from both sides.
  Frames(60);
  Release();
  Frames();
  Press(player, "ForwardInput");
  Frames(150);
  Release();
  Frames();
  EXPECT_EQ(player->holded, 0);
  EXPECT_FALSE(player->crashStarted());
  // Without this, the crash checks above would also pass for a bike that never got moving.
  EXPECT_GT(player->transform()->position().x, opponentX + 5) << "the player rode on past the opponent";
  EXPECT_LT(std::fabs(opponent->transform()->position().x - opponentX), 0.05f) << "nor was the opponent pushed";
}

// Works on bare objects with no level loaded. A is found and kept, then destroyed while _instance
// is left untouched, so Instance() has to notice by itself that the kept object is gone and search
// again to return B.
TEST_F(OpponentTest, TheInstanceIsFoundAgainOnceTheKeptOneIsGone) {
  auto make = [](const char* name) {
    GameObject* g = GameObject::Create(name);
    return g->AddComponent<RBikeOpponent>();
  };
  // Clears whatever an earlier test left in the static, so the first lookup has to search.
  RBikeOpponent::_instance = nullptr;
  RBikeOpponent* a = make("A");
  EXPECT_EQ(RBikeOpponent::Instance(), a);
  Object::DestroyImmediate(a->gameObject());
  RBikeOpponent* b = make("B");
  EXPECT_EQ(RBikeOpponent::Instance(), b);
  // B is still alive here, so the static is cleared to keep it from reaching the next test.
  RBikeOpponent::_instance = nullptr;
}

}  // namespace
