// Joints of the 3D layer: a body carried by a kinematic one and released, re-anchoring, hinge
// motor, limits and spring, configurable limits with springs, collisions between jointed
// bodies, and a ragdoll run twice for bit-identical results.
#include <cmath>
#include <cstring>
#include <vector>

#include "physics3d_test_support.h"

namespace phys3d_test {
namespace {

class JointsTest : public Physics3DTest {
 protected:
  // A kinematic carrier with a kinematic grip child that holds `load` by a hinge about z.
  struct Rig {
    Rigidbody* carrier;
    GameObject* grip;
    HingeJoint* hinge;
    Rigidbody* load;
  };
  static Rig MakeRig() {
    Rig r;
    r.carrier = Box("Carrier", Vector3(0, 5, 0));
    r.carrier->SetIsKinematic(true);
    r.grip = GameObject::Create("Grip");
    r.grip->transform()->SetParent(r.carrier->transform());
    r.grip->transform()->SetLocalPosition(Vector3(0, -1, 0));
    r.grip->AddComponent<Rigidbody>()->SetIsKinematic(true);
    r.load = Box("Load", Vector3(0, 2.5f, 0), 2, Vector3(0.5f, 0.5f, 0.5f));
    r.hinge = r.grip->AddComponent<HingeJoint>();
    r.hinge->SetAxis(Vector3(0, 0, 1));
    r.hinge->SetConnectedBody(r.load);
    // Settings made after AddComponent take effect (and anchor the joint) at the next step.
    Steps(1);
    return r;
  }
  static void MoveCarrier(Rigidbody* carrier, int steps, float dx) {
    for (int i = 0; i < steps; ++i) {
      carrier->transform()->Translate(Vector3(dx, 0, 0), Space::World);
      Steps(1);
    }
  }
};

TEST_F(JointsTest, KinematicCarrierDragsAHingedBodyUntilTheJointObjectIsSwitchedOff) {
  Rig r = MakeRig();
  ASSERT_TRUE(r.hinge->isBuilt());
  // The carrier moves at 2.5 m/s; its motion reaches the load through the joint.
  MoveCarrier(r.carrier, 100, 0.05f);
  Vector3 grip = r.grip->transform()->position();
  Vector3 load = r.load->transform()->position();
  EXPECT_NEAR(Vector3::Distance(grip, load), 1.5f, 0.005f);
  EXPECT_NEAR(r.load->velocity().x, 2.5f, 0.5f);
  EXPECT_GT(load.y, 2.3f);

  r.grip->SetActive(false);
  EXPECT_FALSE(r.hinge->isBuilt());
  float vx = r.load->velocity().x;
  MoveCarrier(r.carrier, 30, 0.05f);
  // Released: it falls and keeps the speed it had.
  EXPECT_LT(r.load->transform()->position().y, load.y - 1);
  EXPECT_NEAR(r.load->velocity().x, vx, 0.05f);

  // Switched on again, the joint holds the load where it is now rather than where it was.
  float released = Vector3::Distance(r.grip->transform()->position(), r.load->transform()->position());
  r.grip->SetActive(true);
  EXPECT_TRUE(r.hinge->isBuilt());
  r.load->SetVelocity(Vector3());
  Steps(60);
  float held = Vector3::Distance(r.grip->transform()->position(), r.load->transform()->position());
  EXPECT_NEAR(held, released, 0.03f);
  EXPECT_GT(released, 2.0f);
}

TEST_F(JointsTest, JointWaitsForAConnectedBodyAndIsRebuiltWhenItReturns) {
  Rig r = MakeRig();
  r.load->gameObject()->SetActive(false);
  EXPECT_FALSE(r.hinge->isBuilt());
  Steps(5);
  r.load->transform()->SetPosition(Vector3(0, 2, 0));
  r.load->gameObject()->SetActive(true);
  EXPECT_TRUE(r.hinge->isBuilt());
  Steps(50);
  // Re-anchored 2 m below the grip.
  EXPECT_NEAR(Vector3::Distance(r.grip->transform()->position(), r.load->transform()->position()), 2, 0.03f);
  // Destroying the connected body removes the joint for good.
  Object::Destroy(r.load->gameObject());
  Steps(1);
  EXPECT_FALSE(r.hinge->isBuilt());
}

TEST_F(JointsTest, AWaitingJointIsTriedAgainForANewConnectedBodyAndAfterEditsOnceBuilt) {
  Rig r = MakeRig();
  ASSERT_TRUE(r.hinge->isBuilt());
  Rigidbody* hidden = Box("Hidden", Vector3(3, 2.5f, 0));
  hidden->gameObject()->SetActive(false);
  // Pointed at a body out of the world, the joint lets go and waits through the steps.
  r.hinge->SetConnectedBody(hidden);
  Steps(3);
  EXPECT_FALSE(r.hinge->isBuilt());
  // Pointed back at a body in the world, the next step builds it.
  r.hinge->SetConnectedBody(r.load);
  Steps(1);
  EXPECT_TRUE(r.hinge->isBuilt());

  // Waiting again, then built between steps as its body joins the world: a later edit of the
  // joint still rebuilds it at the next step.
  r.hinge->SetConnectedBody(hidden);
  Steps(2);
  EXPECT_FALSE(r.hinge->isBuilt());
  hidden->gameObject()->SetActive(true);
  EXPECT_TRUE(r.hinge->isBuilt());
  r.hinge->SetAnchor(Vector3(0, -0.25f, 0));
  Steps(1);
  EXPECT_TRUE(r.hinge->isBuilt());
  Steps(30);
  EXPECT_TRUE(r.hinge->isBuilt());
}

TEST_F(JointsTest, HingeMotorTurnsThePositiveWayAndLimitsStopIt) {
  Rigidbody* wheel = FreeBall("Wheel", 1, 0.5f);
  auto* hinge = wheel->gameObject()->AddComponent<HingeJoint>();
  hinge->SetAxis(Vector3(0, 0, 1));
  hinge->SetUseMotor(true);
  hinge->SetMotor(JointMotor{90, 50, false});  // degrees per second, N·m
  Steps(50);                                   // one second
  EXPECT_NEAR(hinge->velocity(), 90, 2);
  EXPECT_NEAR(hinge->angle(), 90, 8);
  // Positive about +z: +x has turned toward +y.
  Vector3 x = wheel->transform()->rotation() * Vector3::right();
  EXPECT_GT(x.y, 0.9f);
  // With limits the motor stops at the upper one.
  hinge->SetUseLimits(true);
  hinge->SetLimits(JointLimits{-20, 120, 0});
  Steps(100);
  EXPECT_NEAR(hinge->angle(), 120, 3);
  hinge->SetMotor(JointMotor{-90, 50, false});
  Steps(150);
  EXPECT_NEAR(hinge->angle(), -20, 3);
}

TEST_F(JointsTest, HingeSpringSettlesAtItsTarget) {
  Rigidbody* flap = FreeBall("Flap", 1, 0.5f);
  auto* hinge = flap->gameObject()->AddComponent<HingeJoint>();
  hinge->SetAxis(Vector3(1, 0, 0));
  hinge->SetUseSpring(true);
  hinge->SetSpring(JointSpring{20, 2, 30});
  Steps(250);
  EXPECT_NEAR(hinge->angle(), 30, 1);
  EXPECT_NEAR(hinge->velocity(), 0, 1);
}

TEST_F(JointsTest, ConfigurableLimitsHoldHardOrSoftly) {
  struct Row {
    float spring;
    float expectedSag;  // metres below the anchor at rest
  };
  // A 1 kg weight hanging on a y axis limited to 0.2 m: a hard limit holds it at 0.2 m, a soft
  // one lets it sag further by m·g/spring.
  const Row rows[] = {{0, 0.2f}, {100, 0.2f + 9.81f / 100}, {50, 0.2f + 9.81f / 50}};
  float x = 0;
  for (const Row& r : rows) {
    Rigidbody* weight = Ball("Weight", Vector3(x, 10, 0), 0.25f);
    weight->SetAngularDrag(0);
    auto* j = weight->gameObject()->AddComponent<ConfigurableJoint>();
    j->SetXMotion(ConfigurableJointMotion::Locked);
    j->SetZMotion(ConfigurableJointMotion::Locked);
    j->SetYMotion(ConfigurableJointMotion::Limited);
    j->SetAngularXMotion(ConfigurableJointMotion::Locked);
    j->SetAngularYMotion(ConfigurableJointMotion::Locked);
    j->SetAngularZMotion(ConfigurableJointMotion::Locked);
    j->SetLinearLimit(SoftJointLimit{0.2f, 0});
    j->SetLinearLimitSpring(SoftJointLimitSpring{r.spring, r.spring > 0 ? 10.0f : 0.0f});
    Steps(200);
    SCOPED_TRACE("spring " + std::to_string(r.spring));
    EXPECT_NEAR(10 - weight->transform()->position().y, r.expectedSag, 0.01f);
    EXPECT_NEAR(weight->transform()->position().x, x, 1e-3f);
    x += 3;
  }
}

TEST_F(JointsTest, JointedBodiesDoNotCollideUnlessAllowed) {
  struct Row {
    bool joint, enableCollision, pushedApart;
  };
  const Row rows[] = {{false, false, true}, {true, false, false}, {true, true, true}};
  float z = 0;
  for (const Row& r : rows) {
    Rigidbody* a = FreeBall("A");
    Rigidbody* b = FreeBall("B");
    a->transform()->SetPosition(Vector3(0, 0, z));
    b->transform()->SetPosition(Vector3(0.5f, 0, z));
    if (r.joint) {
      auto* j = a->gameObject()->AddComponent<ConfigurableJoint>();  // every axis free
      j->SetEnableCollision(r.enableCollision);
      j->SetConnectedBody(b);
    }
    Steps(20);
    float d = Vector3::Distance(a->transform()->position(), b->transform()->position());
    SCOPED_TRACE("row " + std::to_string(z));
    EXPECT_EQ(d > 0.9f, r.pushedApart) << d;
    z += 5;
  }
}

// A small ragdoll falling onto a triangle mesh, recorded as raw pose bits.
std::vector<float> RunRagdoll() {
  GameObject* ground = GameObject::Create("Track");
  auto* mesh = ground->AddComponent<MeshCollider>();
  std::vector<Vector3> v;
  std::vector<uint32_t> t;
  const int n = 8;
  for (int i = 0; i <= n; ++i)
    for (int k = 0; k <= n; ++k) v.push_back(Vector3(i - n / 2.0f, 0.3f * std::sin(i * 0.7f + k), k - n / 2.0f));
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k) {
      uint32_t a = i * (n + 1) + k, b = a + 1, c = a + n + 1, d = c + 1;
      t.insert(t.end(), {a, b, d, a, d, c});
    }
  mesh->SetMesh(v, t);
  std::vector<Rigidbody*> parts;
  Rigidbody* prev = nullptr;
  for (int i = 0; i < 5; ++i) {
    GameObject* g = GameObject::Create("Bone");
    g->transform()->SetPosition(Vector3(0.1f * i, 3 + 0.6f * i, 0.05f * i));
    g->transform()->SetRotation(Quaternion::Euler(10.0f * i, 5, 20));
    auto* cap = g->AddComponent<CapsuleCollider>();
    cap->SetRadius(0.15f);
    cap->SetHeight(0.6f);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->SetMass(3);
    if (prev) {
      auto* hinge = g->AddComponent<HingeJoint>();
      hinge->SetConnectedBody(prev);
      hinge->SetAnchor(Vector3(0, -0.3f, 0));
      hinge->SetUseLimits(true);
      hinge->SetLimits(JointLimits{-45, 45, 0});
    }
    parts.push_back(rb);
    prev = rb;
  }
  for (int i = 0; i < 150; ++i) Runtime::Get().Frame();
  std::vector<float> out;
  for (Rigidbody* rb : parts) {
    Vector3 p = rb->transform()->position();
    Quaternion q = rb->transform()->rotation();
    out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
  }
  return out;
}

TEST_F(JointsTest, TheSameSceneSteppedTwiceEndsBitForBitTheSame) {
  std::vector<float> first = RunRagdoll();
  Runtime::Destroy();
  NewRuntime(0.02);
  std::vector<float> second = RunRagdoll();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  // It did fall and come to lie on the track.
  EXPECT_LT(first[1], 1.5f);
  EXPECT_GT(first[1], -0.5f);
}

}  // namespace
}  // namespace phys3d_test
