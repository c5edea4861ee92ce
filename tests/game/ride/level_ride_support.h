#pragma once
// Shared by the tests that ride whole levels on the real level scene: the table of levels (worlds
// 1 and 2 and the multiplayer world 3), a fixture that loads one the way the upgrade page does, a
// survey of what the built level holds, and a ride with the test autopilot until the level is
// complete, the bike crashes, stalls or runs out of frames.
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
#include "game/props/Checktriggeraction.h"
#include "game/props/enablerigids.h"
#include "game/props/truckCarrier.h"
#include "game/ride/Checkcamtrigger.h"
#include "game/ride/GameController.h"
#include "game/ride/LevelFinishTrigger.h"
#include "game/ride/LevelsManager.h"
#include "game/ride/RBike.h"
#include "game/ride/SmoothFollowCs.h"
#include "support/runtime_test.h"

namespace leveltest {

using namespace eng;

constexpr double kStep = 0.02;     // one physics step per frame
constexpr int kFrameLimit = 3000;  // 60 s of game time; the longest level takes under 30
constexpr int kStallFrames = 250;  // 5 s without a metre of progress is a stall
constexpr int kLevelsPerWorld = 15;
constexpr int kMultiplayerWorld = 3;
constexpr int kMultiplayerLevels = 2;

struct LevelId {
  int world;
  int level;
};

inline std::string Name(const LevelId& id) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "W%d_L%02d", id.world, id.level);
  return buf;
}

// The name of the level's template ("W1_Level03", "MP_Level01").
inline std::string TemplateName(const LevelId& id) {
  char buf[32];
  if (id.world == kMultiplayerWorld)
    std::snprintf(buf, sizeof buf, "MP_Level%02d", id.level);
  else
    std::snprintf(buf, sizeof buf, "W%d_Level%02d", id.world, id.level);
  return buf;
}

// Names the case in test listings ("W1_L03") instead of the parameter's bytes.
inline void PrintTo(const LevelId& id, std::ostream* os) { *os << Name(id); }

// Every level the builder can build: both single-player worlds and the multiplayer world.
inline std::vector<LevelId> AllLevels() {
  std::vector<LevelId> out;
  for (int w = 1; w <= 2; ++w)
    for (int l = 1; l <= kLevelsPerWorld; ++l) out.push_back({w, l});
  for (int l = 1; l <= kMultiplayerLevels; ++l) out.push_back({kMultiplayerWorld, l});
  return out;
}

inline std::string CaseName(const ::testing::TestParamInfo<LevelId>& info) { return Name(info.param); }

// What the built level holds in the bike's path, found in the level copy itself.
struct LevelContents {
  float finishX = 0;
  int coins = 0;
  int boosters = 0;
  int longViews = 0;
  std::vector<Handle<Checktriggeraction>> zones;  // the relay zones ahead of the finish
  std::vector<Handle<enablerigids>> walls;        // the blasting walls ahead of the finish
  std::vector<Handle<truckCarrier>> trucks;
};

inline LevelContents Survey(GameObject* level) {
  LevelContents c;
  if (auto* finish = level->GetComponentInChildren<LevelFinishTrigger>(true))
    c.finishX = finish->transform()->position().x;
  c.coins = static_cast<int>(level->GetComponentsInChildren<GainCoinScript>(true).size());
  for (Checkcamtrigger* t : level->GetComponentsInChildren<Checkcamtrigger>(true)) {
    const std::string& tag = t->gameObject()->tag;
    if (tag == "Booster") ++c.boosters;
    if (tag.rfind("Longview", 0) == 0) ++c.longViews;
  }
  for (Checktriggeraction* z : level->GetComponentsInChildren<Checktriggeraction>(true))
    if (z->transform()->position().x < c.finishX) c.zones.emplace_back(z);
  for (enablerigids* w : level->GetComponentsInChildren<enablerigids>(true))
    if (w->transform()->position().x < c.finishX) c.walls.emplace_back(w);
  for (truckCarrier* t : level->GetComponentsInChildren<truckCarrier>(true)) c.trucks.emplace_back(t);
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
  int heldBackFrames = 0;  // frames the pilot waited for a pendulum
  int pendulums = 0;       // pendulums the pilot watched
  int zonesFired = 0;      // relay zones that fired at some time during the ride
};

class LevelRideBase : public testsupport::RuntimeTest {
 protected:
  double FrameDelta() const override { return kStep; }
  void BeforeRuntime() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    UseProjectAssets();
  }
  void TearDown() override {
    testsupport::RuntimeTest::TearDown();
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
    ASSERT_EQ(builder->gob->name, TemplateName(id) + "(Clone)");
    level_ = builder->gob.Get();
    contents_ = Survey(level_);
    ASSERT_GT(contents_.finishX, 20.0f) << "the finish must lie ahead of the start";
    ASSERT_NE(RBike::obj.Get(), nullptr) << "the level scene has no current bike";
    gateOpenedAt_ = -1;
  }

  // Rides the loaded level until it is complete, the bike crashes, stalls or runs out of frames.
  // The pilot is left holding its controls, so a test may ride on with it.
  RideResult Ride(ridetest::Autopilot& pilot) {
    RideResult r;
    const int coinsBefore = StoreManager::GetCoins();
    std::vector<bool> fired(contents_.zones.size(), false);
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
      pilot.Drive(bike, Carried());
      Runtime::Get().Frame();
      for (size_t i = 0; i < fired.size(); ++i)
        if (Checktriggeraction* z = contents_.zones[i].Get()) fired[i] = fired[i] || z->Isaction;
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
    r.finished = GameController::isLevelCompleted && RBike::obj && RBike::obj->holded == 0;
    r.coins = (StoreManager::GetCoins() - coinsBefore) / GainCoinScript::kCoins;
    r.fullReleases = pilot.fullReleases();
    r.heldBackFrames = pilot.heldBackFrames();
    r.pendulums = pilot.pendulums();
    for (bool f : fired) r.zonesFired += f;
    return r;
  }
  RideResult Ride(ridetest::Autopilot::Tuning tuning = {}) {
    ridetest::Autopilot pilot(tuning);
    RideResult r = Ride(pilot);
    pilot.Stop();
    return r;
  }

  // A truck has loaded the bike and not yet let it out (or only just: its gate is still going down).
  bool Carried() {
    for (const auto& t : contents_.trucks) {
      truckCarrier* truck = t.Get();
      if (!truck || !truck->collidedOnce) continue;
      if (!truck->frontGateOpen) return true;
      if (gateOpenedAt_ < 0) gateOpenedAt_ = Time::time();
      if (Time::time() < gateOpenedAt_ + 0.3f) return true;
    }
    return false;
  }

  static std::string Describe(const RideResult& r) {
    std::string how = r.finished ? "finished" : r.crashed ? "crashed" : r.stalled ? "stalled" : "ran out of frames";
    return how + " at x " + std::to_string(r.endX) + " after " + std::to_string(r.frames) + " frames";
  }

  GameObject* level_ = nullptr;
  LevelContents contents_;
  float gateOpenedAt_ = -1;
};

}  // namespace leveltest
