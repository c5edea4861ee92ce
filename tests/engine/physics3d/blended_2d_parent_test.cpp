// 3D bodies below a 2D body whose pose is blended for drawing (60 frames a second over 50 steps):
// the blend is for drawing only. Fixed steps see the 2D body's own pose, so a kinematic 3D child
// rides on that pose, and a dynamic 3D child keeps its own pose instead of being dragged along
// by the blend as if code had moved it.
#include <cmath>
#include <functional>

#include "engine/physics2d/physics2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "physics3d_test_support.h"

namespace phys3d_test {
namespace {

constexpr float kStep = 0.02f;
constexpr float kSpeed = 6;  // m/s of the 2D carrier

class StepProbe : public MonoBehaviour {
  ENG_COMPONENT(StepProbe)
 public:
  std::function<void()> hook;
  void FixedUpdate() override {
    if (hook) hook();
  }
};
ENG_CLASS(StepProbe, MonoBehaviour)
ENG_END()

class Blended2DParentTest : public Physics3DTest {
 protected:
  void SetUp() override {
    Physics3DTest::SetUp();
    Runtime::Get().testClock()->SetDelta(1.0 / 60.0);
    Physics2D::SetGravity(Vector2(0, 0));
    GameObject* g = GameObject::Create("Carrier");
    g->AddComponent<BoxCollider2D>()->SetSize(Vector2(1, 1));
    carrier = g->AddComponent<Rigidbody2D>();
    carrier->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
    carrier->SetVelocity(Vector2(kSpeed, 0));
  }

  // A 3D body below the carrier, `offset` from it, with no gravity.
  Rigidbody* Child(const char* name, Vector3 offset, bool kinematic) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(carrier->transform(), false);
    g->transform()->SetLocalPosition(offset);
    g->AddComponent<BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetIsKinematic(kinematic);
    return rb;
  }

  Rigidbody2D* carrier = nullptr;
};

TEST_F(Blended2DParentTest, FixedStepsSeeTheBodysOwnPose) {
  Rigidbody* rider = Child("Rider", Vector3(0, 1, 0), true);
  float worst = 0, worstRider = 0;
  int steps = 0;
  StepProbe* probe = GameObject::Create("Probe")->AddComponent<StepProbe>();
  probe->hook = [&] {
    ++steps;
    const float x = carrier->position().x;
    worst = std::max(worst, std::fabs(carrier->transform()->position().x - x));
    // The kinematic child is pushed to where its transform stands now: on the carrier's body.
    worstRider = std::max(worstRider, std::fabs(rider->position().x - x));
  };
  Steps(60);
  ASSERT_GE(steps, 45);
  EXPECT_LT(worst, 1e-4f) << "a fixed step saw the drawn blend instead of the body";
  EXPECT_LT(worstRider, 1e-4f) << "the kinematic child would ride on the drawn blend";
  // Between steps the carrier is still drawn blended.
  const Runtime::TimeState& t = Runtime::Get().t;
  float alpha = static_cast<float>(t.accumulator / t.fixedDeltaTime);
  EXPECT_NEAR(carrier->transform()->position().x, carrier->position().x - kSpeed * kStep * (1 - alpha), 1e-4);
}

TEST_F(Blended2DParentTest, DynamicChildKeepsItsOwnPose) {
  Rigidbody* loose = Child("Loose", Vector3(0, 3, 0), false);
  Steps(1);
  const Vector3 start = loose->position();
  for (int i = 0; i < 60; ++i) {
    Steps(1);
    ASSERT_NEAR(loose->position().x, start.x, 1e-4) << "frame " << i << ": the blend dragged the body";
    ASSERT_NEAR(loose->transform()->position().x, start.x, 1e-4) << "frame " << i;
  }
  // Code that moves the carrier still takes its children along.
  carrier->transform()->SetPosition(Vector3(carrier->transform()->position().x + 10, 0, 0));
  const float moved = loose->transform()->position().x;
  Steps(1);
  EXPECT_NEAR(loose->position().x, moved, 1e-3);
}

}  // namespace
}  // namespace phys3d_test
