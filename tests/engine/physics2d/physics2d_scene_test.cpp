// A bike prefab on a chain track, read from files: references between bodies and joints,
// copies, and a ride stepped twice from the same start giving the same poses bit for bit.
#include <cstring>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/scene_loader.h"
#include "physics2d_fixture.h"

namespace p2t {
namespace {

// Loads a track and a bike from prefab files, steps the runtime and checks the joints, the bodies
// and the ride. SetUp points Resources at the physics2d fixture folder before Spawn loads from it;
// Spawn gives null when a load fails. Poses flattens the bodies into floats, which lets the second
// test compare two rides made in separate runtimes.
class BikeSceneTest : public Physics2DTest {
 protected:
  void SetUp() override {
    Physics2DTest::SetUp();
    ASSERT_TRUE(Resources::Init(std::string(VELTRANO_FIXTURES) + "/physics2d"));
  }
  static GameObject* Spawn(const char* prefab, Vector2 at) {
    auto p = Resources::Load<Prefab>(std::string("prefabs/") + prefab);
    if (!p) return nullptr;
    return Instantiate(p, Vector3(at.x, at.y, 0), Quaternion::identity());
  }
  // Position and angle of every body, as raw floats.
  static std::vector<float> Poses() {
    std::vector<float> out;
    // The floats carry no names, so two results match only if the bodies are also listed in the
    // same order.
    for (Rigidbody2D* rb : FindObjectsOfType<Rigidbody2D>()) {
      out.push_back(rb->position().x);
      out.push_back(rb->position().y);
      out.push_back(rb->rotation());
      // The transform's x stands beside the body's, so a difference in write-back shows as well as
      // one in the simulation.
      out.push_back(rb->transform()->position().x);
    }
    return out;
  }
};

TEST_F(BikeSceneTest, PrefabBikeRidesTheChainTrack) {
  ASSERT_TRUE(Spawn("track2d", Vector2(0, 0)));
  GameObject* bike = Spawn("bike2d", Vector2(0, 0.86f));
  ASSERT_TRUE(bike);
  auto* frame = bike->GetComponent<Rigidbody2D>();
  auto joints = bike->GetComponents<WheelJoint2D>();
  ASSERT_EQ(joints.size(), 2u);
  GameObject* rear = bike->transform()->Find("RearWheel")->gameObject();
  EXPECT_EQ(joints[0]->connectedBody(), rear->GetComponent<Rigidbody2D>());
  EXPECT_TRUE(joints[0]->isBuilt());
  EXPECT_TRUE(joints[1]->isBuilt());
  EXPECT_TRUE(bike->transform()->Find("Rider")->gameObject()->GetComponent<HingeJoint2D>()->isBuilt());
  EXPECT_EQ(rear->GetComponent<Collider2D>()->attachedRigidbody(), rear->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(frame->mass(), 6, 1e-5);
  EXPECT_NEAR(frame->centerOfMass().y, -0.2f, 1e-6);

  // A copy's joints hold the copy's wheels.
  GameObject* copy = Instantiate(bike, Vector3(0, 20, 0), Quaternion::identity());
  auto copyJoints = copy->GetComponents<WheelJoint2D>();
  ASSERT_EQ(copyJoints.size(), 2u);
  EXPECT_EQ(copyJoints[0]->connectedBody(),
            copy->transform()->Find("RearWheel")->gameObject()->GetComponent<Rigidbody2D>());
  EXPECT_TRUE(copyJoints[0]->useMotor());
  // Removing the copy before a frame runs keeps it out of the ride.
  Object::DestroyImmediate(copy);

  // 250 frames of 0.02 s are 5 s, so passing x = 8 takes an average above 1.6 units per second.
  Frames(250);
  EXPECT_GT(frame->position().x, 8);
  EXPECT_LT(std::fabs(frame->rotation()), 45);
  float r = rear->GetComponent<CircleCollider2D>()->radius();
  // Starting 0.01 beyond the radius keeps the ray from beginning inside the wheel's own circle.
  RaycastHit2D ground =
      Physics2D::Raycast(rear->GetComponent<Rigidbody2D>()->position() - Vector2(0, r + 0.01f), Vector2(0, -1), 0.2f);
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground.collider->gameObject()->name, "Track(Clone)");
}

TEST_F(BikeSceneTest, TheSameRideTwiceGivesTheSamePosesBitForBit) {
  auto ride = [this] {
    Spawn("track2d", Vector2(0, 0));
    GameObject* bike = Spawn("bike2d", Vector2(0, 0.86f));
    Rigidbody2D* frame = bike->GetComponent<Rigidbody2D>();
    // Both pushes are tied to a frame index, so they fall on the same step in each ride.
    for (int i = 0; i < 300; ++i) {
      if (i == 100) frame->AddForce(Vector2(0, 300), ForceMode2D::Impulse);
      if (i == 150) frame->SetAngularVelocity(120);
      Frames(1);
    }
    return Poses();
  };
  std::vector<float> first = ride();
  Runtime::Destroy();
  NewRuntime(0.02);
  std::vector<float> second = ride();
  ASSERT_EQ(first.size(), second.size());
  // Two empty results would pass the size check and leave nothing to compare.
  ASSERT_FALSE(first.empty());
  // Comparing bytes is stricter than comparing values: 0.0 and -0.0 would differ here.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace p2t
