// The menu backdrop's two road pieces: road 1 comes forward only from behind its stretch and
// wraps at its end; road 2 advances one unit a frame and starts again beside road 1.
#include "game/menu/menuCartRide.h"
#include "menu_test_support.h"

namespace menutest {
namespace {

class MenuCartRideTest : public MenuTest {
 protected:
  menuCartRide* Make(Vector3 road1, Vector3 road2) {
    GameObject* r1 = GameObject::Create("Road1");
    GameObject* r2 = GameObject::Create("Road2");
    r1->transform()->SetPosition(road1);
    r2->transform()->SetPosition(road2);
    auto* ride = GameObject::Create("MenuRoads")->AddComponent<menuCartRide>();
    ride->mainRoad1 = r1;
    ride->mainRoad2 = r2;
    return ride;
  }
};

TEST_F(MenuCartRideTest, RoadOneMovesOnlyFromBehindItsStretchAndWrapsAtItsEnd) {
  const struct {
    float z, afterOneFrame;
  } cases[] = {
      {-5000, -4999},        // behind the stretch: one unit forward
      {-3174.6f, -3173.6f},  // just behind
      {-3000, -3000},        // inside the stretch it stays
      {0, 0},
      {447, 447},
      {447.2114f, 0},  // at the end: back to 0
      {900, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.z);
    TearDown();
    SetUp();
    menuCartRide* ride = Make(Vector3(-34, 1, c.z), Vector3(5, 2, 0));
    Frames();
    EXPECT_NEAR(ride->mainRoad1->transform()->position().z, c.afterOneFrame, 1e-3f);
    EXPECT_FLOAT_EQ(ride->mainRoad1->transform()->position().x, -34);
  }
}

TEST_F(MenuCartRideTest, RoadTwoAdvancesAUnitAFrameAndStartsAgainBesideRoadOne) {
  menuCartRide* ride = Make(Vector3(-34, 1, 60), Vector3(5, 2, 440.5f));
  Transform* road2 = ride->mainRoad2->transform();
  Frames();
  EXPECT_NEAR(road2->position().z, 441.5f, 1e-3f);
  Frames(6);  // 447.5: past the end
  EXPECT_EQ(road2->position(), Vector3(-34, 2, 0)) << "road 1's x, its own y, z 0";
  Frames(10);
  EXPECT_NEAR(road2->position().z, 10, 1e-3f);
  EXPECT_FLOAT_EQ(ride->mainRoad1->transform()->position().z, 60) << "road 1 inside its stretch stays";
}

}  // namespace
}  // namespace menutest
