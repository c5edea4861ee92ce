// Development trace (temporary).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "autopilot.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/project.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/render/renderer.h"
#include "game/core/MenuSession.h"
#include "game/core/StoreManager.h"
#include "game/ride/GameController.h"
#include "game/ride/LevelsManager.h"

using namespace eng;

// Rides one level under the autopilot and prints the bike's state along the way. Only the set-up
// is asserted, so a crash or a ride that runs out of frames still passes; without DEV_LEVEL the
// test is skipped.
TEST(Dev, Trace) {
  const char* env = std::getenv("DEV_LEVEL");
  if (!env) GTEST_SKIP();
  // The first character is the world digit and the level number starts at the third, with the
  // second ignored: "2-07" gives world 2, level 7.
  int world = env[0] - '0';
  int level = std::atoi(env + 2);
  int every = std::getenv("DEV_EVERY") ? std::atoi(std::getenv("DEV_EVERY")) : 10;
  Prefs::OpenInMemory();
  ASSERT_TRUE(Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets"));
  Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets");
  ASSERT_TRUE(SceneManager::LoadBuildList());
  Runtime::Create(RuntimeOptions{});
  Runtime::Get().testClock()->SetDelta(0.02);
  MenuSession::selectedWorld = world;
  MenuSession::SelectedLevel = level;
  // SelectedLevel counts from 1 and levelToLoad from 0, so level 7 is loaded as 6.
  LevelsManager::levelToLoad = level - 1;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
  ridetest::Autopilot::Tuning tune;
  // An unset variable leaves that tuning value at its default.
  if (const char* g = std::getenv("DEV_GAIN")) tune.gain = std::atof(g);
  if (const char* g = std::getenv("DEV_NOSE")) tune.noseUpLanding = std::atof(g);
  if (const char* g = std::getenv("DEV_AHEAD")) tune.lookAhead = std::atof(g);
  // Only the variable's presence counts, so DEV_NOLEAN=0 turns leaning off too.
  if (std::getenv("DEV_NOLEAN")) tune.lean = false;
  ridetest::Autopilot pilot(tune);
  int f = 0;
  // At 0.02 s a frame, 6000 frames cap the ride at 120 seconds of game time.
  for (; f < 6000; ++f) {
    RBike* bike = RBike::obj.Get();
    if (bike) pilot.Drive(bike);
    Runtime::Get().Frame();
    // Looked up again because the frame just run may have changed which bike exists, or left none.
    bike = RBike::obj.Get();
    if (!bike) continue;
    auto* b = bike->body.Get();
    // A held bike is printed off the sampling step as well: with a step of 10, a crash at frame
    // 137 prints 130 and then 137.
    if (f % every == 0 || bike->holded)
      printf("f%5d x %7.2f y %6.2f v (%6.2f %6.2f) p %7.1f w %7.1f h %5.2f t %4.2f F%d R%d want %5.2f\n", f,
             b->position().x, b->position().y, b->velocity().x, b->velocity().y,
             ridetest::Autopilot::Wrap(b->rotation()), b->angularVelocity(), bike->_horizontal, bike->_vertical,
             bike->rayHit_front.collider != nullptr, bike->rayHit_back.collider != nullptr, pilot.lastWanted());
    if (bike->holded) {
      printf("CRASH at frame %d\n", f);
      break;
    }
    // Tested after the crash, so a frame that shows both is reported as a crash. The 0.02 in the
    // printed time must match the clock's delta above.
    if (GameController::isLevelCompleted) {
      printf("DONE at frame %d (%.2f s) coins %d releases %d\n", f, f * 0.02, StoreManager::GetCoins(),
             pilot.fullReleases());
      break;
    }
  }
  Runtime::Destroy();
}

// Prints how many objects and renderers the running scene holds, in total and under the level's
// own root. It takes DEV_LEVEL in the same form as the trace.
TEST(Dev, Count) {
  const char* env = std::getenv("DEV_LEVEL");
  if (!env) GTEST_SKIP();
  Prefs::OpenInMemory();
  ASSERT_TRUE(Resources::Init(std::string(VELTRANO_SOURCE_DIR) + "/assets"));
  Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets");
  ASSERT_TRUE(SceneManager::LoadBuildList());
  Runtime::Create(RuntimeOptions{});
  Runtime::Get().testClock()->SetDelta(0.02);
  MenuSession::selectedWorld = env[0] - '0';
  MenuSession::SelectedLevel = std::atoi(env + 2);
  LevelsManager::levelToLoad = MenuSession::SelectedLevel - 1;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
  // The counts come after two frames, so they include what the scene creates during them.
  Runtime::Get().Frame();
  Runtime::Get().Frame();
  int all = 0, active = 0, renderers = 0;
  Runtime::Get().ForEachObject([&](GameObject*) { ++all; });
  Runtime::Get().ForEachActive([&](GameObject* g) {
    ++active;
    // This counts objects, not components: one with several renderers adds one.
    if (g->GetComponent<Renderer>()) ++renderers;
  });
  LevelsManager* lm = FindObjectOfType<LevelsManager>();
  int level = 0, levelRenderers = 0;
  lm->gob->VisitPreOrder(true, [&](const GameObject* g) {
    ++level;
    if (g->GetComponent<Renderer>()) ++levelRenderers;
    return true;
  });
  printf("objects %d active %d active renderers %d; level objects %d renderers %d\n", all, active, renderers, level,
         levelRenderers);
  Runtime::Destroy();
}
