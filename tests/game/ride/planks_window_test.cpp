// The plank span of level 1-5 drawn through OpenGL (under Xvfb): the test autopilot rides over it
// at 60 frames per second, and the planks drop into the water behind the bike while it rides on.
// For the frame with the planks on their way down the follow camera is held and turned back over
// the span (it would show the bike, by then well past it); the frame is written to the test's
// temporary folder as planks_window_test.png.
#include <algorithm>

#include "autopilot.h"
#include "engine/core/project.h"
#include "engine/core/scene_manager.h"
#include "engine/io/prefs.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/render_test_support.h"
#include "engine/render/screen_capture.h"
#include "game/core/MenuSession.h"
#include "game/props/Enablegravity.h"
#include "game/ride/GameController.h"
#include "game/ride/LevelsManager.h"
#include "game/ride/RBike.h"
#include "game/ride/SmoothFollowCs.h"

namespace {

using namespace eng;

class PlanksWindowTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    eng::RuntimeOptions o = render_test::Options(1280, 720);
    o.options["screenshot"] = ::testing::TempDir() + "planks_window_test_first.png";  // draws through GL
    Start(o);
    if (!Module().hasPixels()) GTEST_SKIP() << "no display with OpenGL 3.3 here";
    Project::Load(std::string(VELTRANO_SOURCE_DIR) + "/assets");
    ASSERT_TRUE(SceneManager::LoadBuildList());
  }
  void TearDown() override {
    render_test::RenderTest::TearDown();
    Prefs::Close();
    GameController::isLevelCompleted = false;
  }
};

TEST_F(PlanksWindowTest, ThePlanksDropBehindTheBikeAndShowMidDrop) {
  MenuSession::selectedWorld = 1;
  MenuSession::SelectedLevel = 5;
  LevelsManager::levelToLoad = 4;
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
  auto* span = FindObjectOfType<Enablegravity>();
  ASSERT_NE(span, nullptr);
  std::vector<Transform*> planks = span->transform()->children();
  ASSERT_GE(planks.size(), 2u);
  const float top = planks.front()->position().y;
  const float farEnd = planks.back()->position().x;
  // The highest plank's drop below the span's top.
  auto drop = [&] {
    float least = 1e9f;
    for (Transform* p : planks) least = std::min(least, top - p->position().y);
    return least;
  };
  ridetest::Autopilot pilot;
  bool shot = false;
  for (int f = 0; f < 4000 && !GameController::isLevelCompleted && !shot; ++f) {
    RBike* bike = RBike::obj.Get();
    ASSERT_TRUE(bike && bike->holded == 0) << "crashed at frame " << f;
    pilot.Drive(bike);
    Runtime::Get().Frame();
    if (drop() > 0.8f) {
      // Every plank on its way down, none yet at the pool's floor, the bike on the far bank.
      EXPECT_LT(drop(), 2.0f);
      EXPECT_GT(bike->transform()->position().x, farEnd);
      for (Transform* p : planks)
        EXPECT_LT(p->gameObject()->GetComponent<Rigidbody2D>()->velocity().y, -1.0f) << p->gameObject()->name;
      Camera* camera = Camera::main();
      ASSERT_NE(camera, nullptr);
      if (auto* follow = camera->GetComponent<SmoothFollowCs>()) follow->SetEnabled(false);
      const float spanMiddle = (planks.front()->position().x + farEnd) / 2;
      Vector3 at = camera->transform()->position();
      camera->transform()->SetPosition(Vector3(spanMiddle - 4, at.y - 1.5f, at.z));
      ScreenCapture::Capture(::testing::TempDir() + "planks_window_test.png");
      Runtime::Get().Frame();
      shot = true;
    }
  }
  EXPECT_TRUE(shot) << "the planks never dropped";
}

}  // namespace
