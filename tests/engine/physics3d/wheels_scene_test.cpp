// The layer's own wheel collider: suspension rest, motor and brake, free spin in the air.
#include <cmath>

#include "physics3d_test_support.h"

namespace phys3d_test {
namespace {

class WheelsTest : public Physics3DTest {
 protected:
  // A 100 kg body on one wheel. The body keeps its rotation; a box around the wheel's centre
  // checks that the wheel's ray ignores its own body.
  static WheelCollider* Cart(float target, float y = 1) {
    Rigidbody* body = Box("Cart", Vector3(0, y, 0), 100, Vector3(0.5f, 0.2f, 0.5f));
    body->SetFreezeRotation(true);
    body->SetAngularDrag(0);
    GameObject* w = GameObject::Create("Wheel");
    w->transform()->SetParent(body->transform());
    w->transform()->SetLocalPosition(Vector3());
    auto* wheel = w->AddComponent<WheelCollider>();
    JointSpring spring = wheel->suspensionSpring();
    spring.targetPosition = target;
    wheel->SetSuspensionSpring(spring);
    return wheel;
  }
  static Rigidbody* BodyOf(WheelCollider* w) { return w->attachedRigidbody(); }
};

TEST_F(WheelsTest, RestsWhereSpringForceCarriesTheLoad) {
  struct Row {
    float target;
  };
  // With the target at full extension the wheel rests at its suspension length less the sag.
  const Row rows[] = {{0.5f}, {1.0f}, {0.8f}};
  for (const Row& r : rows) {
    Ground();
    WheelCollider* wheel = Cart(r.target);
    Steps(250);
    const float load = 100 * 9.81f;
    float compression = wheel->suspensionDistance() * (1 - r.target) + load / wheel->suspensionSpring().spring;
    float expectedY = wheel->radius() + wheel->suspensionDistance() - compression;
    SCOPED_TRACE("target " + std::to_string(r.target));
    EXPECT_NEAR(BodyOf(wheel)->transform()->position().y, expectedY, 0.005f);
    ASSERT_TRUE(wheel->isGrounded());
    WheelHit hit;
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    EXPECT_NEAR(hit.force, load, load * 0.02f);
    EXPECT_EQ(hit.collider->gameObject()->name, "Ground");
    EXPECT_GT(hit.normal.y, 0.999f);
    Vector3 pos;
    Quaternion rot;
    wheel->GetWorldPose(pos, rot);
    EXPECT_NEAR(pos.y, wheel->radius(), 0.005f);  // the wheel sits on the ground
    Runtime::Destroy();
    NewRuntime(0.02);
  }
}

TEST_F(WheelsTest, MotorTorqueDrivesAndBrakeTorqueStopsWithoutReversing) {
  Ground();
  WheelCollider* wheel = Cart(0.5f, 0.65f);
  Rigidbody* body = BodyOf(wheel);
  Steps(50);
  wheel->SetMotorTorque(150);
  Steps(100);
  float speed = body->velocity().z;
  EXPECT_GT(speed, 1.0f);
  EXPECT_NEAR(body->velocity().x, 0, 0.01f);
  // Rolling: the wheel's rim speed is close to the ground speed.
  float rimSpeed = wheel->rpm() / 60 * 2 * Mathf::PI * wheel->radius();
  EXPECT_NEAR(rimSpeed, speed, 0.15f * speed);
  WheelHit hit;
  ASSERT_TRUE(wheel->GetGroundHit(hit));
  EXPECT_GT(hit.forwardSlip, 0);

  wheel->SetMotorTorque(0);
  wheel->SetBrakeTorque(500);
  Steps(200);
  EXPECT_NEAR(body->velocity().z, 0, 0.02f);
  EXPECT_FLOAT_EQ(wheel->rpm(), 0);
  float z = body->transform()->position().z;
  Steps(50);
  EXPECT_NEAR(body->transform()->position().z, z, 0.01f);
}

TEST_F(WheelsTest, InTheAirMotorAndBrakeOnlyChangeTheSpin) {
  WheelCollider* wheel = Cart(0.5f, 10);
  BodyOf(wheel)->SetUseGravity(false);
  const float inertia = 0.5f * wheel->mass() * wheel->radius() * wheel->radius();
  wheel->SetMotorTorque(10);
  Steps(25);
  EXPECT_FALSE(wheel->isGrounded());
  float omega = 10 / inertia * 0.02f * 25;
  EXPECT_NEAR(wheel->rpm(), omega * 60 / (2 * Mathf::PI), 1e-2f);
  EXPECT_EQ(BodyOf(wheel)->velocity(), Vector3());
  // A brake slows the spin to zero and no further.
  wheel->SetMotorTorque(0);
  wheel->SetBrakeTorque(1000);
  Steps(1);
  EXPECT_FLOAT_EQ(wheel->rpm(), 0);
  // Fully extended without ground.
  Vector3 pos;
  Quaternion rot;
  wheel->GetWorldPose(pos, rot);
  EXPECT_NEAR(pos.y, 10 - wheel->suspensionDistance(), 1e-3f);
}

}  // namespace
}  // namespace phys3d_test
