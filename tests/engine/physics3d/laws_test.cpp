// Laws of the 3D layer on single bodies: drag, the angular clamp, force modes, explosions,
// rotation sense, teleports, kinematic switching, freezes and the centre of mass.
#include <cmath>

#include "physics3d_test_support.h"

namespace phys3d_test {
namespace {

constexpr float kDt = 0.02f;

TEST_F(Physics3DTest, DragLawTable) {
  struct Row {
    float drag, angularDrag;
    int steps;
  };
  const Row rows[] = {{0, 0, 5}, {1, 0.05f, 5}, {10, 2, 3}, {50, 50, 1}, {80, 120, 2}};
  for (const Row& r : rows) {
    Rigidbody* rb = FreeBall("Dragged");
    rb->SetDrag(r.drag);
    rb->SetAngularDrag(r.angularDrag);
    rb->SetVelocity(Vector3(3, 0, -4));
    rb->SetAngularVelocity(Vector3(0, 2, 0));
    Steps(r.steps);
    float k = std::pow(std::max(0.0f, 1 - r.drag * kDt), static_cast<float>(r.steps));
    float ka = std::pow(std::max(0.0f, 1 - r.angularDrag * kDt), static_cast<float>(r.steps));
    SCOPED_TRACE("drag " + std::to_string(r.drag));
    EXPECT_NEAR(rb->velocity().x, 3 * k, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, -4 * k, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 2 * ka, 1e-4f);
    Object::DestroyImmediate(rb->gameObject());
  }
}

TEST_F(Physics3DTest, AngularVelocityIsClampedToItsMaximum) {
  struct Row {
    float maxAngular, set, expected;
  };
  // The default cap of 7 rad/s; caps above and below the set value.
  const Row rows[] = {{7, 20, 7}, {50, 20, 20}, {3, -10, -3}, {0, 5, 0}};
  for (const Row& r : rows) {
    Rigidbody* rb = FreeBall("Spinner");
    rb->SetMaxAngularVelocity(r.maxAngular);
    rb->SetAngularVelocity(Vector3(0, 0, r.set));
    Steps(2);
    SCOPED_TRACE("cap " + std::to_string(r.maxAngular));
    EXPECT_NEAR(rb->angularVelocity().z, r.expected, 1e-3f);
    Object::DestroyImmediate(rb->gameObject());
  }
  EXPECT_FLOAT_EQ(GameObject::Create("Fresh")->AddComponent<Rigidbody>()->maxAngularVelocity(), 7);
}

TEST_F(Physics3DTest, ForceModesTable) {
  const float mass = 2, radius = 0.5f;
  const float inertia = 0.4f * mass * radius * radius;  // solid sphere
  struct Row {
    ForceMode mode;
    float dv;  // per unit of the value, m/s
    float dw;  // per unit of torque, rad/s
  };
  const Row rows[] = {
      {ForceMode::Force, kDt / mass, kDt / inertia},
      {ForceMode::Acceleration, kDt, kDt},
      {ForceMode::Impulse, 1 / mass, 1 / inertia},
      {ForceMode::VelocityChange, 1, 1},
  };
  for (const Row& r : rows) {
    Rigidbody* rb = FreeBall("Pushed", mass, radius);
    rb->AddForce(Vector3(4, 0, 0), r.mode);
    rb->AddTorque(Vector3(0, 0.5f, 0), r.mode);
    // Nothing changes before the step.
    EXPECT_EQ(rb->velocity(), Vector3());
    Steps(1);
    SCOPED_TRACE("mode " + std::to_string(static_cast<int>(r.mode)));
    EXPECT_NEAR(rb->velocity().x, 4 * r.dv, 1e-4f);
    EXPECT_NEAR(rb->angularVelocity().y, 0.5f * r.dw, 1e-3f);
    // Forces last one step only.
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 4 * r.dv, 1e-4f);
    Object::DestroyImmediate(rb->gameObject());
  }
}

TEST_F(Physics3DTest, RelativeForcesFollowTheBodyAndPositionalForcesTurnIt) {
  Rigidbody* rb = FreeBall("Turned");
  rb->transform()->SetRotation(Quaternion::Euler(0, 90, 0));  // local +z now points along world +x
  rb->AddRelativeForce(Vector3(0, 0, 1), ForceMode::VelocityChange);
  rb->AddRelativeTorque(Vector3(1, 0, 0), ForceMode::VelocityChange);  // local x is world -z
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 0, 1e-4f);
  EXPECT_NEAR(rb->angularVelocity().z, -1, 1e-3f);

  // A push along +y at the body's +x side spins it about +z.
  Rigidbody* other = FreeBall("Lever");
  Vector3 c = other->worldCenterOfMass();
  other->AddForceAtPosition(Vector3(0, 1, 0), c + Vector3(0.5f, 0, 0), ForceMode::Impulse);
  Steps(1);
  EXPECT_GT(other->angularVelocity().z, 0.1f);
  EXPECT_NEAR(other->velocity().y, 1, 1e-3f);
}

// Positive rotation about z turns +x toward +y (and likewise x: +y toward +z, y: +z toward +x).
TEST_F(Physics3DTest, PositiveTorqueTurnsTheNextAxisTowardTheOne) {
  struct Row {
    Vector3 torque, from, toward;
  };
  const Row rows[] = {{Vector3(0, 0, 1), Vector3::right(), Vector3::up()},
                      {Vector3(1, 0, 0), Vector3::up(), Vector3::forward()},
                      {Vector3(0, 1, 0), Vector3::forward(), Vector3::right()}};
  for (const Row& r : rows) {
    Rigidbody* rb = FreeBall("Sense");
    rb->AddTorque(r.torque, ForceMode::VelocityChange);
    Steps(10);
    Vector3 turned = rb->transform()->rotation() * r.from;
    EXPECT_GT(Vector3::Dot(turned, r.toward), 0.1f);
    // The transform agrees with the engine's own quaternion rule for the same rotation.
    float degrees = rb->angularVelocity().magnitude() * 10 * kDt * Mathf::Rad2Deg;
    Quaternion expected = Quaternion::AngleAxis(degrees, r.torque);
    EXPECT_LT(Quaternion::Angle(expected, rb->transform()->rotation()), 0.5f);
    Object::DestroyImmediate(rb->gameObject());
  }
}

TEST_F(Physics3DTest, ExplosionFallsOffWithDistance) {
  const float force = 10, radius = 4;
  struct Row {
    float distance;
    float upwards;
    float expectedSpeed;  // impulse / mass
  };
  const Row rows[] = {{1, 0, force * (1 - 1 / radius)},
                      {2, 0, force * 0.5f},
                      {3.9f, 0, force * (1 - 3.9f / radius)},
                      {4.5f, 0, 0},
                      {2, 1, force * 0.5f}};
  for (const Row& r : rows) {
    Rigidbody* rb = FreeBall("Blasted");
    Vector3 centre = rb->worldCenterOfMass() - Vector3(r.distance, 0, 0);
    rb->AddExplosionForce(force, centre, radius, r.upwards, ForceMode::Impulse);
    Steps(1);
    SCOPED_TRACE("distance " + std::to_string(r.distance));
    EXPECT_NEAR(rb->velocity().magnitude(), r.expectedSpeed, 1e-3f);
    if (r.expectedSpeed > 0) {
      // The push runs from the centre lowered by `upwards` to the centre of mass.
      Vector3 dir = (rb->worldCenterOfMass() - (centre - Vector3(0, r.upwards, 0))).normalized();
      EXPECT_GT(Vector3::Dot(rb->velocity().normalized(), dir), 0.999f);
    }
    Object::DestroyImmediate(rb->gameObject());
  }
  // A radius of 0 pushes with the full force at any distance.
  Rigidbody* rb = FreeBall("Far");
  rb->AddExplosionForce(force, rb->worldCenterOfMass() - Vector3(100, 0, 0), 0, 0, ForceMode::Impulse);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, force, 1e-3f);
}

// Friction and bounciness combine as the average of the two colliders'.
TEST_F(Physics3DTest, MaterialsCombineAsTheAverage) {
  struct Row {
    float groundFriction, boxFriction;
  };
  const Row rows[] = {{0.6f, 0.6f}, {0, 0.6f}, {0.2f, 0}, {0, 0}};
  for (const Row& r : rows) {
    GameObject* ground = Ground();
    ground->GetComponent<BoxCollider>()->SetFriction(r.groundFriction);
    Rigidbody* box = Box("Slider", Vector3(0, 0.5f, 0));
    box->GetComponent<BoxCollider>()->SetFriction(r.boxFriction);
    Steps(5);
    box->SetVelocity(Vector3(5, 0, 0));
    Steps(20);
    float mu = 0.5f * (r.groundFriction + r.boxFriction);
    SCOPED_TRACE("friction " + std::to_string(mu));
    EXPECT_NEAR(box->velocity().x, 5 - mu * 9.81f * 20 * kDt, 0.1f);
    Object::DestroyImmediate(ground);
    Object::DestroyImmediate(box->gameObject());
  }
  struct Bounce {
    float ground, ball;
  };
  const Bounce bounces[] = {{1, 1}, {1, 0}, {0, 0}};
  for (const Bounce& b : bounces) {
    GameObject* ground = Ground();
    ground->GetComponent<BoxCollider>()->SetBounciness(b.ground);
    Rigidbody* ball = Ball("Bouncer", Vector3(0, 0.5f + 0.3f, 0));
    ball->GetComponent<SphereCollider>()->SetBounciness(b.ball);
    ball->SetUseGravity(false);
    ball->SetVelocity(Vector3(0, -4, 0));
    Steps(10);
    SCOPED_TRACE("bounciness " + std::to_string(b.ground) + " " + std::to_string(b.ball));
    EXPECT_NEAR(ball->velocity().y, 4 * 0.5f * (b.ground + b.ball), 0.25f);
    Object::DestroyImmediate(ground);
    Object::DestroyImmediate(ball->gameObject());
  }
}

TEST_F(Physics3DTest, AParentMoveTeleportsTheBodyAndKeepsItsVelocity) {
  GameObject* parent = GameObject::Create("Parent");
  Rigidbody* rb = FreeBall("Child");
  rb->transform()->SetParent(parent->transform());
  rb->SetVelocity(Vector3(1, 0, 0));
  Steps(2);
  Vector3 before = rb->transform()->position();
  parent->transform()->SetPosition(Vector3(10, 0, 0));
  Steps(1);
  EXPECT_NEAR(rb->transform()->position().x, before.x + 10 + kDt, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
  // A move by code of the body's own transform teleports it the same way.
  rb->transform()->SetPosition(Vector3(-5, 50, 0));
  Steps(1);
  EXPECT_NEAR(rb->transform()->position().x, -5 + kDt, 1e-3f);
  EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
}

TEST_F(Physics3DTest, KinematicSwitchingKeepsItsRules) {
  Rigidbody* rb = Box("Switch", Vector3(0, 10, 0));
  Steps(5);
  EXPECT_LT(rb->velocity().y, -0.5f);
  rb->SetIsKinematic(true);
  rb->SetVelocity(Vector3(5, 5, 5));  // ignored while kinematic
  rb->AddForce(Vector3(0, 1000, 0));  // ignored too
  float y = rb->transform()->position().y;
  Steps(5);
  EXPECT_FLOAT_EQ(rb->transform()->position().y, y);
  EXPECT_EQ(rb->velocity(), Vector3());
  // A kinematic body moved by code gets the velocity of that motion.
  rb->transform()->SetPosition(rb->transform()->position() + Vector3(0.2f, 0, 0));
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, 0.2f / kDt, 1e-2f);
  rb->SetIsKinematic(true);  // no change
  // Turned dynamic, it carries on with the motion it had.
  rb->SetIsKinematic(false);
  EXPECT_NEAR(rb->velocity().x, 0.2f / kDt, 1e-2f);
  rb->SetVelocity(Vector3(0, 2, 0));
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, 2 - 9.81f * kDt, 1e-3f);
}

TEST_F(Physics3DTest, FreezesHoldPositionAndRotationAxes) {
  Rigidbody* rb = FreeBall("Frozen");
  rb->SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                     RigidbodyConstraints::FreezeRotationY);
  rb->AddForce(Vector3(1, 1, 1), ForceMode::VelocityChange);
  rb->AddTorque(Vector3(1, 1, 1), ForceMode::VelocityChange);
  Steps(5);
  EXPECT_NEAR(rb->velocity().z, 0, 1e-6f);
  EXPECT_NEAR(rb->transform()->position().z, 0, 1e-6f);
  EXPECT_GT(rb->velocity().x, 0.9f);
  EXPECT_NEAR(rb->angularVelocity().x, 0, 1e-6f);
  EXPECT_NEAR(rb->angularVelocity().y, 0, 1e-6f);
  EXPECT_GT(rb->angularVelocity().z, 0.9f);

  rb->SetFreezeRotation(true);
  EXPECT_TRUE(rb->freezeRotation());
  EXPECT_NEAR(rb->angularVelocity().z, 0, 1e-6f);
  // Clearing freezeRotation clears all three rotation freezes, and only those.
  rb->SetFreezeRotation(false);
  EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezePositionZ);
}

TEST_F(Physics3DTest, CenterOfMassMovesWithoutMovingTheObject) {
  Rigidbody* rb = FreeBall("Weighted");
  Vector3 pos = rb->transform()->position();
  EXPECT_EQ(rb->centerOfMass(), Vector3());
  rb->SetAngularVelocity(Vector3(0, 0, 1));
  rb->SetCenterOfMass(Vector3(1, 0, 0));
  EXPECT_EQ(rb->worldCenterOfMass(), pos + Vector3(1, 0, 0));
  // The object's material points keep their velocities.
  EXPECT_NEAR(rb->GetPointVelocity(pos).magnitude(), 0, 1e-5f);
  Steps(1);
  // Spinning about the new centre of mass now carries the object's origin around it.
  EXPECT_GT(Vector3::Distance(rb->transform()->position(), pos), 1e-4f);
  EXPECT_NEAR(Vector3::Distance(rb->transform()->position(), rb->worldCenterOfMass()), 1, 1e-4f);

  // Colliders set the automatic centre: a second sphere child shifts it half-way.
  Rigidbody* pair = FreeBall("Pair");
  GameObject* child = GameObject::Create("Second");
  child->transform()->SetParent(pair->transform());
  child->transform()->SetLocalPosition(Vector3(2, 0, 0));
  child->AddComponent<SphereCollider>()->SetRadius(0.5f);
  EXPECT_EQ(pair->centerOfMass(), Vector3(1, 0, 0));
  // Parallel axes: two unit-radius spheres one metre off the centre each.
  Vector3 inertia = pair->inertiaTensor();
  EXPECT_NEAR(inertia.z, 2 * (0.4f * 0.5f * 0.25f + 0.5f * 1), 1e-4f);
}

TEST_F(Physics3DTest, InterpolationBlendsPosesWithoutTeleporting) {
  Runtime::Get().testClock()->SetDelta(1.0 / 60.0);
  Rigidbody* plain = FreeBall("Plain");
  Rigidbody* smooth = FreeBall("Smooth");
  smooth->SetInterpolation(RigidbodyInterpolation::Interpolate);
  smooth->transform()->SetPosition(Vector3(3, 50, 0));
  for (Rigidbody* rb : {plain, smooth}) rb->SetVelocity(Vector3(0, 0, 6));
  Runtime::Get().Frame();  // no fixed step yet: nothing to blend
  Runtime::Get().Frame();
  float lastZ = smooth->transform()->position().z;
  for (int frame = 0; frame < 31; ++frame) {
    Runtime::Get().Frame();
    float z = smooth->transform()->position().z;
    // The drawn pose moves every frame, also on frames without a fixed step.
    EXPECT_GT(z, lastZ) << frame;
    lastZ = z;
    // It trails the simulated pose by less than one step and never leads it.
    float simulated = smooth->position().z;
    EXPECT_LE(z, simulated + 1e-4f);
    EXPECT_GT(z, simulated - 6 * kDt - 1e-4f);
  }
  // The blended writes are not teleports: both bodies simulated the same motion.
  EXPECT_NEAR(smooth->position().z, plain->transform()->position().z, 1e-4f);
  EXPECT_NEAR(smooth->velocity().z, 6, 1e-5f);
}

TEST_F(Physics3DTest, ABodyUnderAMovingBodyKeepsItsOwnMotion) {
  Rigidbody* parent = Box("Parent", Vector3(0, 20, 0));
  Rigidbody* child = FreeBall("Child");
  child->transform()->SetParent(parent->transform());
  child->transform()->SetLocalPosition(Vector3(3, 0, 0));
  Vector3 start = child->transform()->position();
  Steps(30);
  // The parent fell; the weightless child stayed where its own body is.
  EXPECT_LT(parent->transform()->position().y, 18.5f);
  EXPECT_LT(Vector3::Distance(child->transform()->position(), start), 1e-3f);
  EXPECT_EQ(child->velocity(), Vector3());
}

TEST_F(Physics3DTest, InstantiateCopiesBodyAndJointSettings) {
  Rigidbody* a = Box("Original", Vector3(0, 5, 0), 3);
  a->SetUseGravity(false);
  a->SetConstraints(RigidbodyConstraints::FreezePositionZ);
  a->SetCenterOfMass(Vector3(0, -0.25f, 0));
  a->SetDrag(0.5f);
  GameObject* tip = GameObject::Create("Tip");
  tip->transform()->SetParent(a->transform());
  tip->transform()->SetLocalPosition(Vector3(0, 1, 0));
  Rigidbody* b = tip->AddComponent<Rigidbody>();
  b->SetIsKinematic(true);
  tip->AddComponent<SphereCollider>()->SetRadius(0.2f);
  auto* hinge = tip->AddComponent<HingeJoint>();
  hinge->SetConnectedBody(a);
  hinge->SetUseMotor(true);
  hinge->SetMotor(JointMotor{45, 10, false});

  GameObject* copy = Instantiate(a->gameObject());
  auto* ca = copy->GetComponent<Rigidbody>();
  EXPECT_FLOAT_EQ(ca->mass(), 3);
  EXPECT_FALSE(ca->useGravity());
  EXPECT_EQ(ca->constraints(), RigidbodyConstraints::FreezePositionZ);
  EXPECT_EQ(ca->centerOfMass(), Vector3(0, -0.25f, 0));
  EXPECT_FLOAT_EQ(ca->drag(), 0.5f);
  Transform* copyTip = copy->transform()->Find("Tip");
  ASSERT_NE(copyTip, nullptr);
  EXPECT_TRUE(copyTip->gameObject()->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_FLOAT_EQ(copyTip->gameObject()->GetComponent<SphereCollider>()->radius(), 0.2f);
  auto* copyHinge = copyTip->gameObject()->GetComponent<HingeJoint>();
  EXPECT_EQ(copyHinge->connectedBody(), ca);  // remapped into the copy
  EXPECT_FLOAT_EQ(copyHinge->motor().targetVelocity, 45);
  EXPECT_TRUE(copyHinge->useMotor());
}

TEST_F(Physics3DTest, BodiesSleepAtRestAndWakeOnDemand) {
  Ground();
  Rigidbody* box = Box("Sleeper", Vector3(0, 0.5f, 0));
  GameObject* shelf = GameObject::Create("Shelf");
  shelf->transform()->SetPosition(Vector3(10, 4.5f, 0));
  shelf->AddComponent<BoxCollider>()->SetSize(Vector3(2, 1, 2));
  Rigidbody* napper = Box("Napper", Vector3(10, 5.5f, 0));
  Steps(200);
  EXPECT_TRUE(box->IsSleeping());
  // A body asleep on a collider that goes away wakes up and falls.
  ASSERT_TRUE(napper->IsSleeping());
  shelf->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(60);
  EXPECT_NEAR(napper->transform()->position().y, 0.5f, 0.05f);
  box->WakeUp();
  EXPECT_FALSE(box->IsSleeping());
  box->AddForce(Vector3(0, 10, 0), ForceMode::VelocityChange);
  Steps(1);
  EXPECT_GT(box->velocity().y, 9);
  Rigidbody* floating = FreeBall("Drifter");
  floating->SetVelocity(Vector3(1, 0, 0));
  floating->Sleep();
  EXPECT_TRUE(floating->IsSleeping());
  Steps(1);
  EXPECT_EQ(floating->velocity(), Vector3());
}

}  // namespace
}  // namespace phys3d_test
