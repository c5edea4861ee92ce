// The classic bike jointed together rides a flat track tagged "Ground" with the throttle held.
#include "classic_test_support.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace classictest {
namespace {

class ClassicBikeRide : public ClassicTest {};

TEST_F(ClassicBikeRide, ThrottleCarriesTheBikeAlongAFlatTrackUpright) {
  GameObject* track = GameObject::Create("track");
  track->tag = "Ground";
  track->transform()->SetPosition({40, -0.5f, 0});
  track->AddComponent<BoxCollider>()->SetSize({100, 1, 6});
  Motorcycle_Controller* bike = MakeBike({0, 0.4f, 0}, true);
  RunFor(1);  // settle on the wheels
  EXPECT_TRUE(Motorcycle_Controller::onGround);
  const float startX = bike->body->position().x;
  const Vector2 accel(0.9f * Screen::width(), 0.1f * Screen::height());
  Input::SimulateTouch(0, accel, TouchPhase::Began);
  RunFor(3);
  EXPECT_TRUE(bike->accelerate);
  const float ridden = bike->body->position().x - startX;
  EXPECT_GT(ridden, 5) << "the throttle drives the bike forward";
  EXPECT_GT(bike->body->velocity().x, 1);
  const float z = bike->body->transform()->eulerAngles().z;
  EXPECT_TRUE(z < 60 || z > 300) << "the bike stays on its wheels, z " << z;
  EXPECT_NEAR(bike->body->position().z, 0, 1e-3) << "the bike keeps its plane";
  EXPECT_FALSE(Motorcycle_Controller::crashed);
  // The rider is still held on by its hands and feet.
  EXPECT_NE(bike->leftHand->GetComponent<HingeJoint>(), nullptr);
  EXPECT_LT((bike->leftHand->position() - bike->body->position()).magnitude(), 2);
}

}  // namespace
}  // namespace classictest
