// The fixed-step hot path of the 3D layer allocates nothing once a scene has warmed up: the
// push, the step (wheels, joints, contacts) and the contact dispatch, with pairs starting and
// ending all the time.
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <new>

#include "engine/physics3d/internal/physics3d_module.h"
#include "physics3d_test_support.h"
#include "support/counting_new.h"

namespace phys3d_test {
namespace {

// Counts contact callbacks without allocating.
class QuietCounter : public MonoBehaviour {
  ENG_COMPONENT(QuietCounter)
 public:
  int enters = 0, stays = 0, exits = 0;
  void OnCollisionEnter(const Collision&) override { ++enters; }
  void OnCollisionStay(const Collision&) override { ++stays; }
  void OnCollisionExit(const Collision&) override { ++exits; }
  void OnTriggerEnter(Collider*) override { ++enters; }
  void OnTriggerStay(Collider*) override { ++stays; }
  void OnTriggerExit(Collider*) override { ++exits; }
};
}  // namespace
}  // namespace phys3d_test

namespace phys3d_test {
ENG_CLASS(QuietCounter, eng::MonoBehaviour)
ENG_END()

namespace {

TEST_F(Physics3DTest, FixedStepAndDispatchDoNotAllocateOnceWarm) {
  Ground()->AddComponent<QuietCounter>();
  // A kinematic paddle sweeping through a row of boxes keeps contacts starting and ending.
  Rigidbody* paddle = Box("Paddle", Vector3(-6, 0.5f, 0), 1, Vector3(0.5f, 1, 3));
  paddle->SetIsKinematic(true);
  for (int i = 0; i < 5; ++i) Box("Crate", Vector3(-3.0f + 1.5f * i, 0.5f, 0));
  GameObject* zone = GameObject::Create("Zone");
  zone->transform()->SetPosition(Vector3(0, 0.5f, 0));
  auto* trigger = zone->AddComponent<BoxCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetSize(Vector3(2, 1, 4));
  auto* counter = zone->AddComponent<QuietCounter>();
  paddle->gameObject()->AddComponent<QuietCounter>();
  // A hinged pair and a wheel.
  Rigidbody* arm = Box("Arm", Vector3(0, 4, 5));
  auto* hinge = arm->gameObject()->AddComponent<HingeJoint>();
  hinge->SetAnchor(Vector3(0, 0.5f, 0));
  hinge->SetAxis(Vector3(0, 0, 1));
  Rigidbody* cart = Box("Cart", Vector3(0, 0.7f, -5), 50, Vector3(0.5f, 0.2f, 0.5f));
  cart->SetFreezeRotation(true);
  GameObject* w = GameObject::Create("Wheel");
  w->transform()->SetParent(cart->transform());
  w->transform()->SetLocalPosition(Vector3());
  w->AddComponent<WheelCollider>()->SetMotorTorque(20);
  arm->SetVelocity(Vector3(3, 0, 0));

  auto sweep = [&](int frame) {
    float x = -6 + 12 * std::fabs(std::fmod(frame / 120.0f, 2.0f) - 1.0f);
    paddle->transform()->SetPosition(Vector3(x, 0.5f, 0));
  };
  for (int f = 0; f < 600; ++f) {
    sweep(f);
    Runtime::Get().Frame();
  }
  auto* module = Runtime::Get().GetModule<Physics3DModule>();
  ASSERT_NE(module, nullptr);
  int entersBefore = counter->enters, exitsBefore = counter->exits;
  long allocations = 0;
  for (int f = 600; f < 900; ++f) {
    sweep(f);
    testsupport::alloc::count = 0;
    testsupport::alloc::counting = true;
    module->OnStep(FrameStep::FixedPushTransforms);
    module->OnStep(FrameStep::FixedStep3D);
    testsupport::alloc::counting = false;
    // Writing poses back goes through Transform, which is outside this layer.
    module->OnStep(FrameStep::FixedWriteBack);
    testsupport::alloc::counting = true;
    module->OnStep(FrameStep::FixedDispatch3D);
    testsupport::alloc::counting = false;
    allocations += testsupport::alloc::count;
  }
  EXPECT_EQ(allocations, 0);
  // Contacts were indeed coming and going meanwhile.
  EXPECT_GT(counter->enters, entersBefore);
  EXPECT_GT(counter->exits, exitsBefore);
}

}  // namespace
}  // namespace phys3d_test
