// Dragging the showroom bike: a press on the bike and a drag turn it, it coasts out after the
// release, and a press beside it stops it at once.
#include <cmath>

#include "engine/input/input.h"
#include "engine/physics3d/collider.h"
#include "game/menu/ObjectOrbitRotator.h"
#include "showroom_test_support.h"

namespace showroomtest {
namespace {

class OrbitTest : public ShowroomTest {
 protected:
  void SetUp() override {
    ShowroomTest::SetUp();
    LoadShowroom();
    Page().Open();
    RunFor(1.1f);  // the opening choice's turn back to zero has ended
    bike_ = Page().bikeObjectRef.Get();
    rotator_ = bike_->GetComponent<ObjectOrbitRotator>();
    ASSERT_NE(rotator_, nullptr);
    Vector3 s = Camera::main()->WorldToScreenPoint(bike_->GetComponent<Collider>()->bounds().center);
    onBike_ = Vector2(s.x, s.y);
  }
  float Yaw() const { return bike_->transform()->eulerAngles().y; }
  // Signed change of the yaw since `from`, in (−180, 180].
  float TurnedSince(float from) const {
    float d = std::fmod(Yaw() - from + 540.0f, 360.0f) - 180.0f;
    return d;
  }
  static void PointerTo(Vector2 p) { Input::SimulateMousePosition(p); }
  static void Button(bool down) { Input::SimulateMouseButton(0, down); }

  GameObject* bike_ = nullptr;
  ObjectOrbitRotator* rotator_ = nullptr;
  Vector2 onBike_;
};

TEST_F(OrbitTest, ADragOnTheBikeTurnsItAndItCoastsAfterTheRelease) {
  float start = Yaw();
  PointerTo(onBike_);
  Button(true);
  Frames();
  for (int i = 1; i <= 10; ++i) {
    PointerTo(onBike_ + Vector2(20.0f * i, 0));
    Frames();
  }
  // 200 px to the right: 200 × 0.04 degrees, turning the other way round.
  EXPECT_NEAR(TurnedSince(start), -8.0f, 0.05f);
  Button(false);
  Frames();
  float atRelease = Yaw();
  Frames();
  float step1 = TurnedSince(atRelease);
  atRelease = Yaw();
  Frames();
  float step2 = TurnedSince(atRelease);
  EXPECT_LT(step1, 0.0f);  // still turning after the release
  EXPECT_NEAR(step2, step1 * 0.97f, 1e-3f);
  float coasting = Yaw();
  Frames(60);
  EXPECT_LT(TurnedSince(coasting), -10.0f);  // one second of coasting from 0.8° a frame
}

TEST_F(OrbitTest, APressBesideTheBikeStopsTheCoastingAtOnce) {
  PointerTo(onBike_);
  Button(true);
  Frames();
  PointerTo(onBike_ + Vector2(150, 0));
  Frames();
  Button(false);
  Frames(5);
  ASSERT_NE(rotator_->offsetX(), 0.0f);
  PointerTo(Vector2(5, 5));  // the corner of the screen: no bike there
  Button(true);
  Frames();
  float stopped = Yaw();
  Frames(30);
  EXPECT_NEAR(TurnedSince(stopped), 0.0f, 1e-4f);
  Button(false);
  Frames(30);
  EXPECT_NEAR(TurnedSince(stopped), 0.0f, 1e-4f);
}

TEST_F(OrbitTest, ADragStartedBesideTheBikeDoesNotTurnIt) {
  float start = Yaw();
  PointerTo(Vector2(5, 5));
  Button(true);
  Frames();
  for (int i = 1; i <= 10; ++i) {
    PointerTo(Vector2(5 + 30.0f * i, 5));
    Frames();
  }
  Button(false);
  Frames(10);
  EXPECT_NEAR(TurnedSince(start), 0.0f, 1e-4f);
}

TEST_F(OrbitTest, TheClosedPageLeavesTheBikeAlone) {
  Page().Close();
  float start = Yaw();
  PointerTo(onBike_);
  Button(true);
  Frames();
  PointerTo(onBike_ + Vector2(200, 0));
  Frames(3);
  Button(false);
  Frames(3);
  EXPECT_NEAR(TurnedSince(start), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace showroomtest
