// Level 1 ridden at full throttle with 60 frames a second over 50 physics steps a second, as a
// window runs it. What is drawn must move every frame: the bike, a wheel, the rider and the follow
// camera each advance along x in every frame once the bike is up to speed, with no frame that
// repeats the last one's pose and no frame that makes up for one (a step above 1.5 times the
// median step).
#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/render/backends/null/null_backend.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "game/core/MenuSession.h"
#include "game/ride/GameController.h"
#include "game/ride/LevelsManager.h"
#include "game/ride/RBike.h"
#include "game/ride/SmoothFollowCs.h"
#include "support/runtime_test.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kRunUpFrames = 150;   // 2.5 s: the bike is at its top speed
constexpr int kMeasureFrames = 90;  // 1.5 s of riding on level 1's flat run

class SmoothMotionTest : public testsupport::RuntimeTest {
 protected:
  double FrameDelta() const override { return kFrame; }
  void BeforeRuntime() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    UseProjectAssets();
  }
  void SetUp() override {
    testsupport::RuntimeTest::SetUp();
    if (HasFatalFailure()) return;
    Runtime::Get().t.fixedDeltaTime = 0.02;
  }
  void TearDown() override {
    Time::SetTimeScale(1);
    testsupport::RuntimeTest::TearDown();
    MenuSession::selectedWorld = 3;
    MenuSession::SelectedLevel = 0;
    MenuSession::goingtoFail = false;
    LevelsManager::levelToLoad = 1;
    GameController::isLevelCompleted = false;
    Prefs::Close();
  }

  // The world x at which the mesh of `object` was drawn in the last frame by the level camera,
  // or nothing when it was not drawn.
  static bool DrawnX(const GameObject* object, float& x) {
    NullRenderBackend* record = Runtime::Get().GetModule<RenderModule>()->nullBackend();
    if (!record || !object) return false;
    for (const NullRenderBackend::DrawRecord* d : record->DrawsOf("Main Camera"))
      if (d->source && d->source->gameObject() == object) {
        x = d->source->transform()->position().x;
        return true;
      }
    return false;
  }
};

struct Track {
  const char* what;
  std::vector<float> xs;
};

TEST_F(SmoothMotionTest, WhatIsDrawnAdvancesEveryFrameAtFullThrottle) {
  MenuSession::selectedWorld = 1;
  MenuSession::SelectedLevel = 1;
  LevelsManager::levelToLoad = 0;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
  RBike* bike = RBike::obj.Get();
  ASSERT_NE(bike, nullptr);
  SmoothFollowCs* cam = SmoothFollowCs::mee.Get();
  ASSERT_NE(cam, nullptr);
  ASSERT_NE(Camera::main(), nullptr);
  ASSERT_EQ(Camera::main()->gameObject(), cam->gameObject());

  // Drawn pieces of the bike: its tank, the front tyre and the rider's hips.
  auto find = [&](const char* path) {
    Transform* t = bike->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  };
  GameObject* tank = find("Body/Tank");
  GameObject* tyre = find("FrontWheel/Visual/Tyre");
  GameObject* rider = find("AnChar/Hips/HipsMesh");
  ASSERT_NE(tank, nullptr);
  ASSERT_NE(tyre, nullptr);
  ASSERT_NE(rider, nullptr);

  ridetest::Autopilot::Tuning throttleOnly;
  throttleOnly.lean = false;
  ridetest::Autopilot pilot(throttleOnly);
  std::vector<Track> tracks = {{"bike", {}}, {"front wheel", {}}, {"rider", {}}, {"camera", {}}};
  for (int frame = 0; frame < kRunUpFrames + kMeasureFrames; ++frame) {
    pilot.Drive(RBike::obj.Get());
    Runtime::Get().Frame();
    ASSERT_EQ(bike->holded, 0) << "crashed in frame " << frame;
    ASSERT_FALSE(GameController::isLevelCompleted) << "finished in frame " << frame;
    if (frame < kRunUpFrames) continue;
    const GameObject* drawn[] = {tank, tyre, rider};
    for (size_t i = 0; i < 3; ++i) {
      float x = 0;
      ASSERT_TRUE(DrawnX(drawn[i], x)) << tracks[i].what << " not drawn in frame " << frame;
      tracks[i].xs.push_back(x);
    }
    tracks[3].xs.push_back(cam->transform()->position().x);
  }
  pilot.Stop();
  EXPECT_GT(bike->body->velocity().x, 12.0f) << "the bike is not up to speed";

  for (const Track& t : tracks) {
    SCOPED_TRACE(t.what);
    std::vector<float> steps;
    for (size_t i = 1; i < t.xs.size(); ++i) steps.push_back(t.xs[i] - t.xs[i - 1]);
    std::vector<float> sorted = steps;
    std::sort(sorted.begin(), sorted.end());
    const float median = sorted[sorted.size() / 2];
    ASSERT_GT(median, 0.1f) << "hardly moving";
    int repeats = 0, jumps = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
      if (steps[i] <= 0.0f) ++repeats;
      if (steps[i] > 1.5f * median) ++jumps;
    }
    EXPECT_EQ(repeats, 0) << "frames that show the last frame's x again; median step " << median;
    EXPECT_EQ(jumps, 0) << "frames that move more than 1.5 times the median step " << median << " (largest "
                        << sorted.back() << ")";
  }
}

}  // namespace
