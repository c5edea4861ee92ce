// The bike-testing scene ridden as a player would: the throttle (and the lean keys) through the
// touch zones, over the ramps and the crate table to the helmet, which restarts the scene.
#include <algorithm>

#include "classic_test_support.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/classic/ride/Pro_Bike.h"
#include "game/classic/ride/camControlKran.h"

namespace classictest {
namespace {

// Loads BikeTestingScene and steps it one frame at a time at 60 frames a second. The ride test
// holds the simulated ForwardInput control and watches the bike through a handle; the scene
// restart destroys that bike, so the handle going empty is the sign of success. What the last
// frames recorded is then compared with the helmet's position. The other test only loads the scene
// and compares the layer held by camControlKran with the main camera's.
class BikeTestingRide : public ClassicTest {
 protected:
  double FrameDelta() const override { return 1.0 / 60.0; }
  static Pro_Bike* Bike() {
    GameObject* g = GameObject::Find("Pro_Bike");
    return g ? g->GetComponent<Pro_Bike>() : nullptr;
  }
};

TEST_F(BikeTestingRide, TheThrottleAloneTakesTheBikeOverTheRampsToTheHelmet) {
  LogCapture log;
  ASSERT_TRUE(SceneManager::LoadSceneNow("BikeTestingScene"));
  Frames(2);
  // A handle, not a raw pointer: the restart destroys this bike, and the loop has to notice that
  // instead of reading a dead object.
  Handle<Pro_Bike> bike(Bike());
  ASSERT_TRUE(bike);
  GameObject* helmet = GameObject::Find("helmet");
  ASSERT_NE(helmet, nullptr);
  const float helmetX = helmet->transform()->position().x;
  Input::SimulateControl("ForwardInput", true);
  float lastX = 0;
  int frames = 0, airFrames = 0;
  int topGear = 0;
  // 3600 frames of 1/60 s cap the ride at one simulated minute, so a stuck bike ends the loop.
  for (; frames < 60 * 60 && bike; ++frames) {
    Frames(1);
    // The restart can happen inside Frames(1), so the handle is tested again before it is used.
    if (!bike) break;
    ASSERT_TRUE(bike->enabled()) << "the rider's head hit something at x " << bike->transform()->position().x;
    lastX = bike->transform()->position().x;
    topGear = std::max(topGear, bike->CurrentGear);
    if (!bike->coll_frontWheel->isGrounded() && !bike->coll_rearWheel->isGrounded()) ++airFrames;
  }
  Input::SimulateControl("ForwardInput", false);
  EXPECT_FALSE(bike) << "no restart; the bike stopped at x " << lastX;
  // The ride runs toward smaller x, so the last position must be at most 2 m short of the helmet.
  EXPECT_LT(lastX, helmetX + 2) << "restarted before the helmet";
  EXPECT_GT(airFrames, 20) << "the ramps threw the bike in the air";
  EXPECT_GE(topGear, 1) << "the gearbox shifted up";
  EXPECT_TRUE(log.Contains("came")) << "the track sensor saw the bike";
  // The restarted scene brings a fresh bike at the start.
  Frames(1);
  Pro_Bike* fresh = Bike();
  ASSERT_NE(fresh, nullptr);
  EXPECT_GT(fresh->transform()->position().x, 1390);
  testsupport::ExpectNoErrors(log);
}

TEST_F(BikeTestingRide, TheCraneControlHoldsTheMainCamerasGuiLayer) {
  LogCapture log;
  ASSERT_TRUE(SceneManager::LoadSceneNow("BikeTestingScene"));
  Frames(1);
  auto* kran = FindObjectOfType<camControlKran>();
  ASSERT_NE(kran, nullptr);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_NE(kran->gl.Get(), nullptr);
  EXPECT_EQ(kran->gl.Get(), Camera::main()->GetComponent<GuiLayer>());
  EXPECT_EQ(log.Count(LogLevel::Warning, "camControlKran"), 0);
}

}  // namespace
}  // namespace classictest
