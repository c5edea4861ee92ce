// Rigidbody2D laws: body-type switches, degrees per second, force modes, mass and centre of
// mass, damping, teleports through the hierarchy, write-back, interpolation and moves.
#include <cmath>
#include <functional>

#include "physics2d_fixture.h"

namespace p2t {
namespace {

// Sets up bodies, steps them with Frames and compares velocity, position and transform with
// figures worked out from the laws of motion. A frame makes one fixed step of kDt unless a test
// changes the clock, so kDt has to match the fixture's FrameDelta, and travel is velocity × frames
// × kDt. Most tests turn gravity off so that the action under test alone changes the velocity.
// Table tests that reuse one spot destroy the body at the end of each row, so the next one starts
// without a neighbour.
constexpr float kDt = 0.02f;

using RigidbodyTest = Physics2DTest;

TEST_F(RigidbodyTest, BodyTypeSwitchKeepsOrClearsVelocities) {
  Physics2D::SetGravity(Vector2(0, 0));
  struct Row {
    RigidbodyType2D from, to;
    bool kept;
  };
  const Row rows[] = {
      {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, true},
      {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic, true},
      {RigidbodyType2D::Dynamic, RigidbodyType2D::Static, false},
      {RigidbodyType2D::Kinematic, RigidbodyType2D::Static, false},
  };
  float x = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(int(r.from)) + " -> " + std::to_string(int(r.to)));
    // These bodies are not destroyed between rows, so each new one goes 5 further along x; a drift
    // of 0.06 per frame does not bring the boxes together.
    Rigidbody2D* rb = DynamicBox("B", Vector2(x += 5, 0));
    rb->SetBodyType(r.from);
    // The velocities are set under the first type, so the switch that follows is what keeps or
    // clears them.
    rb->SetVelocity(Vector2(3, -1));
    rb->SetAngularVelocity(45);
    rb->SetBodyType(r.to);
    Vector2 start = rb->position();
    Frames(1);
    Vector2 v = rb->velocity();
    if (r.kept) {
      EXPECT_NEAR(v.x, 3, 1e-5);
      EXPECT_NEAR(v.y, -1, 1e-5);
      EXPECT_NEAR(rb->angularVelocity(), 45, 1e-3);
      EXPECT_NEAR(rb->position().x - start.x, 3 * kDt, 1e-5);
    } else {
      // Exact zeros are required: a switch to Static has to clear the velocities, not just stop
      // the body from moving.
      EXPECT_EQ(v.x, 0);
      EXPECT_EQ(v.y, 0);
      EXPECT_EQ(rb->angularVelocity(), 0);
      EXPECT_EQ(rb->position().x, start.x);
    }
    EXPECT_EQ(rb->bodyType(), r.to);
  }
}

TEST_F(RigidbodyTest, AngularVelocityIsInDegreesPerSecond) {
  Physics2D::SetGravity(Vector2(0, 0));
  struct Row {
    float degreesPerSecond;
    int frames;
    float transformZ;  // 0..360
  };
  // The transform's angle is wrapped while rotation() is not: -45 degrees per second over 100
  // steps of 0.02 s gives a rotation of -90, which the transform reports as 270. At 720 degrees
  // per second, ten steps give 144.
  const Row rows[] = {{90, 50, 90}, {-45, 100, 270}, {30, 25, 15}, {720, 10, 144}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.degreesPerSecond);
    Rigidbody2D* rb = DynamicBox("Spinner", Vector2(0, 0));
    rb->SetAngularVelocity(r.degreesPerSecond);
    EXPECT_FLOAT_EQ(rb->angularVelocity(), r.degreesPerSecond);
    Frames(r.frames);
    EXPECT_NEAR(rb->angularVelocity(), r.degreesPerSecond, 1e-3);
    EXPECT_NEAR(rb->rotation(), r.degreesPerSecond * r.frames * kDt, 1e-2);
    EXPECT_NEAR(rb->transform()->eulerAngles().z, r.transformZ, 1e-2);
    Object::DestroyImmediate(rb->gameObject());
  }
}

TEST_F(RigidbodyTest, ForceModes) {
  Physics2D::SetGravity(Vector2(0, 0));
  // A 1 × 1 box of mass 2: I = m(w² + h²)/12 = 1/3 kg·m².
  const float inertia = 2.0f / 6.0f;
  struct Row {
    const char* name;
    float angle;
    std::function<void(Rigidbody2D*)> push;
    Vector2 velocity;  // after one step
    float degreesPerSecond;
  };
  // Force and torque act over one step, impulses at once. A force of 10 on mass 2 gives 10 / 2 ×
  // 0.02 = 0.1 units per second, and the same figure as an impulse gives 5. A torque of 10 gives
  // 10 × 3 × 0.02 = 0.6 rad/s, about 34.4 degrees per second; an angular impulse of 1 gives 3
  // rad/s, about 171.9.
  const Row rows[] = {
      {"force", 0, [](Rigidbody2D* rb) { rb->AddForce(Vector2(10, 0)); }, Vector2(10 / 2.0f * kDt, 0), 0},
      {"impulse", 0, [](Rigidbody2D* rb) { rb->AddForce(Vector2(10, 0), ForceMode2D::Impulse); }, Vector2(5, 0), 0},
      {"relative impulse", 90, [](Rigidbody2D* rb) { rb->AddRelativeForce(Vector2(10, 0), ForceMode2D::Impulse); },
       Vector2(0, 5), 0},
      {"impulse off centre", 0,
       [](Rigidbody2D* rb) {
         // The lever is 1 along x and the impulse 10 along y, so the angular impulse is 10 and the
         // spin 30 rad/s. The linear part is 10 / 2 = 5, the same as for a push through the
         // centre.
         rb->AddForceAtPosition(Vector2(0, 10), rb->position() + Vector2(1, 0), ForceMode2D::Impulse);
       },
       Vector2(0, 5), 10 / inertia * Mathf::Rad2Deg},
      {"torque", 0, [](Rigidbody2D* rb) { rb->AddTorque(10); }, Vector2(0, 0), 10 / inertia * kDt * Mathf::Rad2Deg},
      {"angular impulse", 0, [](Rigidbody2D* rb) { rb->AddTorque(1, ForceMode2D::Impulse); }, Vector2(0, 0),
       1 / inertia * Mathf::Rad2Deg},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Rigidbody2D* rb = DynamicBox("Pushed", Vector2(0, 0), Vector2(1, 1), 2);
    // The angle has to be set before the push, because a relative force is turned by it: local
    // (10, 0) at 90 degrees acts as world (0, 10).
    rb->SetRotation(r.angle);
    r.push(rb);
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, r.velocity.x, 1e-4);
    EXPECT_NEAR(rb->velocity().y, r.velocity.y, 1e-4);
    EXPECT_NEAR(rb->angularVelocity(), r.degreesPerSecond, 1e-2);
    // Forces do not carry over into the next step.
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, r.velocity.x, 1e-4);
    EXPECT_NEAR(rb->angularVelocity(), r.degreesPerSecond, 1e-2);
    Object::DestroyImmediate(rb->gameObject());
  }
}

TEST_F(RigidbodyTest, CentreOfMassKeepsInertiaAboutTheCentre) {
  Physics2D::SetGravity(Vector2(0, 0));
  Rigidbody2D* rb = DynamicBox("Frame", Vector2(2, 1), Vector2(1, 2), 3);
  EXPECT_NEAR(rb->mass(), 3, 1e-6);
  EXPECT_NEAR(rb->inertia(), 3 * (1 + 4) / 12.0f, 1e-5);
  rb->SetCenterOfMass(Vector2(0.5f, 0.25f));
  // Moving the centre of mass leaves the inertia at 3 × 5 / 12 = 1.25; the setter adds no term for
  // the shift.
  EXPECT_NEAR(rb->inertia(), 1.25f, 1e-5);
  EXPECT_NEAR(rb->centerOfMass().x, 0.5f, 1e-6);
  // The centre is given in the body's own frame: (2, 1) + (0.5, 0.25) = (2.5, 1.25).
  EXPECT_NEAR(rb->worldCenterOfMass().x, 2.5f, 1e-6);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 1.25f, 1e-6);
  // Pushing through the new centre moves without turning; through the old one it turns.
  rb->AddForceAtPosition(Vector2(0, 3), rb->worldCenterOfMass(), ForceMode2D::Impulse);
  // No frame runs between the push and the check, so an impulse has to change the velocity at
  // once.
  EXPECT_NEAR(rb->angularVelocity(), 0, 1e-4);
  rb->AddForceAtPosition(Vector2(0, 3), rb->position(), ForceMode2D::Impulse);
  // The body's position is now 0.5 to the left of the centre of mass, so an upward impulse of 3
  // turns it clockwise: -1.5 / 1.25 = -1.2 rad/s, about -68.8 degrees per second.
  EXPECT_NEAR(rb->angularVelocity(), -0.5f * 3 / 1.25f * Mathf::Rad2Deg, 1e-2);
  rb->ResetCenterOfMass();
  EXPECT_NEAR(rb->centerOfMass().x, 0, 1e-6);
  rb->SetUseAutoMass(true);
  rb->GetComponent<BoxCollider2D>()->SetDensity(2);
  // With auto mass on, the mass comes from the collider, area 2 × density 2 = 4, and replaces the
  // 3 set before.
  EXPECT_NEAR(rb->mass(), 4, 1e-5);
}

TEST_F(RigidbodyTest, GravityScaleAndDrag) {
  struct Row {
    float gravityScale, drag;
    int frames;
  };
  // Without drag the speed grows evenly: ten steps of -9.81 × 0.02 give -1.962. With drag 1 the
  // first step gives -0.1962 / 1.02, about -0.1924. This test leaves gravity as it is and relies
  // on 9.81 downwards.
  const Row rows[] = {{1, 0, 10}, {0, 0, 10}, {2, 0, 5}, {1, 1, 3}, {0.5f, 4, 8}};
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.gravityScale) + " / " + std::to_string(r.drag));
    Rigidbody2D* rb = DynamicBox("Falling", Vector2(0, 100));
    rb->SetGravityScale(r.gravityScale);
    rb->SetDrag(r.drag);
    Frames(r.frames);
    // Box2D's law per step: v ← (v + h·g·scale) / (1 + h·drag).
    float v = 0;
    for (int i = 0; i < r.frames; ++i) v = (v + kDt * -9.81f * r.gravityScale) / (1 + kDt * r.drag);
    EXPECT_NEAR(rb->velocity().y, v, 1e-4);
    Object::DestroyImmediate(rb->gameObject());
  }
}

TEST_F(RigidbodyTest, FreezeRotationStopsTurning) {
  Rigidbody2D* rb = DynamicBox("Stiff", Vector2(0, 0));
  rb->SetFreezeRotation(true);
  rb->AddTorque(5, ForceMode2D::Impulse);
  Frames(5);
  // The comparison is exact, since a frozen body must not turn even slightly.
  EXPECT_EQ(rb->rotation(), 0);
  EXPECT_NEAR(rb->mass(), 1, 1e-6);  // the mass survives the switch
  rb->SetFreezeRotation(false);
  rb->AddTorque(5, ForceMode2D::Impulse);
  Frames(1);
  // The inertia of this box is 1/6, so an impulse of 5 gives 30 rad/s, about 34 degrees in one
  // step and far above the limit.
  EXPECT_GT(rb->rotation(), 1);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsKeepingVelocity) {
  Physics2D::SetGravity(Vector2(0, 0));
  GameObject* parent = Object("Carrier", Vector2(0, 0));
  GameObject* child = Object("Rider", Vector2(1, 0), 0, parent->transform());
  Rigidbody2D* rb = Body(child);
  Box(child, Vector2(0.5f, 0.5f));
  rb->SetVelocity(Vector2(2, 0));
  Frames(1);
  EXPECT_NEAR(child->transform()->position().x, 1 + 2 * kDt, 1e-5);

  struct Row {
    const char* how;
    std::function<void()> move;
    Vector2 expected;  // body position after the next step
  };
  // Each row starts where the one before it ended, and each step adds 0.04 to x. Before the last
  // row the child is at (-2.96, 5) under a parent at (0, 5), so its local offset is (-2.96, 0).
  // Turning the parent by 90 degrees swings it to (0, 2.04), and the step ends at (0.04, 2.04).
  const Row rows[] = {
      {"through the parent", [&] { parent->transform()->SetPosition(Vector3(0, 5, 0)); }, Vector2(1 + 4 * kDt, 5)},
      {"directly", [&] { child->transform()->SetPosition(Vector3(-3, 5, 0)); }, Vector2(-3 + 2 * kDt, 5)},
      {"by turning the parent", [&] { parent->transform()->SetEulerAngles(Vector3(0, 0, 90)); },
       Vector2(2 * kDt, 2 + 2 * kDt)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.how);
    r.move();
    Frames(1);
    EXPECT_NEAR(rb->position().x, r.expected.x, 1e-4);
    EXPECT_NEAR(rb->position().y, r.expected.y, 1e-4);
    // The velocity is a world vector and does not turn with the parent, so it still points along x
    // in the last row.
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-5);
  }
  EXPECT_NEAR(rb->rotation(), 90, 1e-3);
}

TEST_F(RigidbodyTest, WriteBackKeepsDepthAndTheOtherAxes) {
  Physics2D::SetGravity(Vector2(0, 0));
  GameObject* g = Object("Tilted", Vector2(0, 0));
  // The builder places objects at z = 0, so the depth is given here by a second move.
  g->transform()->SetPosition(Vector3(0, 0, 3));
  g->transform()->SetEulerAngles(Vector3(20, 0, 10));
  Rigidbody2D* rb = Body(g);
  Box(g, Vector2(1, 1));
  rb->SetAngularDrag(0);
  rb->SetVelocity(Vector2(1, 0));
  rb->SetAngularVelocity(50);
  // Ten steps mean repeated write-backs, so an error in the depth or in the tilt about x would
  // have the chance to add up.
  Frames(10);
  Vector3 e = g->transform()->eulerAngles();
  EXPECT_NEAR(g->transform()->position().z, 3, 1e-5);
  EXPECT_NEAR(g->transform()->position().x, 10 * kDt, 1e-5);
  EXPECT_NEAR(e.x, 20, 1e-3);
  EXPECT_NEAR(e.z, 10 + 50 * 10 * kDt, 1e-2);
}

TEST_F(RigidbodyTest, InterpolationBlendsWithoutTeleporting) {
  Physics2D::SetGravity(Vector2(0, 0));
  // A frame of 1/60 s is shorter than the 0.02 s step, so frames and steps do not line up and the
  // blend factor changes from frame to frame.
  Runtime::Get().testClock()->SetDelta(1.0 / 60.0);
  Rigidbody2D* smooth = DynamicBox("Smooth", Vector2(0, 0));
  Rigidbody2D* plain = DynamicBox("Plain", Vector2(0, 5));
  smooth->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
  smooth->SetVelocity(Vector2(3, 0));
  plain->SetVelocity(Vector2(3, 0));
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    const Runtime::TimeState& t = Runtime::Get().t;
    // Until the first fixed step has run there is no earlier pose to blend from.
    if (t.fixedTime == 0) continue;
    float alpha = static_cast<float>(t.accumulator / t.fixedDeltaTime);
    float body = smooth->position().x;
    // The body moves by physics alone: 3 m/s over the fixed steps run so far.
    EXPECT_NEAR(body, 3 * t.fixedTime, 1e-4);
    // The transform trails the body by the part of a step not yet covered: with 0.005 s in the
    // accumulator alpha is 0.25, and the lag is 0.06 × 0.75 = 0.045. If that blended pose were
    // taken for a move by code, the body would be pulled back and the check above would fail.
    EXPECT_NEAR(smooth->transform()->position().x, body - 3 * kDt * (1 - alpha), 1e-4);
    EXPECT_NEAR(plain->transform()->position().x, plain->position().x, 1e-6);
  }
}

TEST_F(RigidbodyTest, MovePositionAndRotation) {
  Physics2D::SetGravity(Vector2(0, 0));
  for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic}) {
    SCOPED_TRACE(int(type));
    Rigidbody2D* rb = DynamicBox("Mover", Vector2(0, 0));
    rb->SetBodyType(type);
    // On its own this velocity would carry the body to y = 0.02 in one step; the move decides the
    // pose instead, and y ends at 0.5.
    rb->SetVelocity(Vector2(0, 1));
    rb->MovePosition(Vector2(1, 0.5f));
    rb->MoveRotation(30);
    Frames(1);
    EXPECT_NEAR(rb->position().x, 1, 1e-4);
    EXPECT_NEAR(rb->position().y, 0.5f, 1e-4);
    EXPECT_NEAR(rb->rotation(), 30, 1e-2);
    EXPECT_NEAR(rb->transform()->position().x, 1, 1e-4);
    EXPECT_NEAR(rb->velocity().y, 1, 1e-5);  // the velocity from before the move is back
    Object::DestroyImmediate(rb->gameObject());
  }
}

TEST_F(RigidbodyTest, SimulatedAndSleep) {
  Rigidbody2D* rb = DynamicBox("Idle", Vector2(0, 10));
  rb->SetSimulated(false);
  Frames(5);
  // Gravity is on in this test, so an unchanged height shows that the body was not stepped.
  EXPECT_EQ(rb->position().y, 10);
  EXPECT_FALSE(Physics2D::OverlapPoint(Vector2(0, 10)));
  rb->SetSimulated(true);
  // The collider must be found again as soon as simulation is back on, with no frame in between.
  EXPECT_EQ(Physics2D::OverlapPoint(Vector2(0, 10)), rb->GetComponent<Collider2D>());
  rb->Sleep();
  EXPECT_TRUE(rb->IsSleeping());
  Frames(5);
  // Sleep holds the body against gravity for all five frames, until WakeUp lets it fall.
  EXPECT_EQ(rb->position().y, 10);
  rb->WakeUp();
  Frames(5);
  EXPECT_LT(rb->position().y, 10);
  EXPECT_TRUE(rb->IsAwake());
}

TEST_F(RigidbodyTest, KinematicFollowingItsHierarchyIsNotWrittenBack) {
  Physics2D::SetGravity(Vector2(0, 0));
  GameObject* carrier = Object("Carrier3D", Vector2(0, 0));
  GameObject* frame = Object("Frame", Vector2(1, 0), 0, carrier->transform());
  Rigidbody2D* rb = Body(frame, RigidbodyType2D::Kinematic);
  Box(frame, Vector2(1, 1));
  rb->SetVelocity(Vector2(5, 0));
  for (bool follows : {false, true}) {
    SCOPED_TRACE(follows);
    // The first pass answers false and serves as the control: there the transform must follow the
    // body as usual.
    Physics2D::followsHierarchy = [&](const Transform* t) { return follows && t == frame->transform(); };
    // The first pass wrote the body's travel into the transform, so the local place is reset
    // before the second.
    frame->transform()->SetLocalPosition(Vector3(1, 0, 0));
    carrier->transform()->SetPosition(Vector3(0, follows ? 2 : 0, 0));
    Frames(1);
    if (follows) {
      // The transform keeps its place under the carrier; the body is brought back to it.
      EXPECT_NEAR(frame->transform()->position().x, 1, 1e-6);
      EXPECT_NEAR(frame->transform()->position().y, 2, 1e-6);
      Frames(1);
      // The body starts this step from the transform's x = 1 again and moves 0.1. Were it not
      // brought back, two steps of travel would add up to 1.2.
      EXPECT_NEAR(rb->position().x, 1 + 5 * kDt, 1e-5);
      EXPECT_NEAR(rb->position().y, 2, 1e-5);
    } else {
      EXPECT_NEAR(frame->transform()->position().x, 1 + 5 * kDt, 1e-5);
    }
  }
}

TEST_F(RigidbodyTest, InstantiateCopiesEverySetting) {
  GameObject* g = Object("Original", Vector2(0, 0));
  // The settings are made on an inactive object and read from the copy once it is active, so they
  // must survive both the copying and the activation.
  g->SetActive(false);
  Rigidbody2D* rb = Body(g);
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  rb->SetMass(3);
  rb->SetCenterOfMass(Vector2(0.1f, 0.2f));
  rb->SetGravityScale(0.5f);
  rb->SetDrag(0.25f);
  rb->SetAngularDrag(2);
  rb->SetFreezeRotation(true);
  rb->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
  rb->SetCollisionDetectionMode(CollisionDetectionMode2D::Continuous);
  rb->SetSimulated(false);
  rb->SetVelocity(Vector2(1, 2));
  CircleCollider2D* c = Circle(g, 0.7f);
  c->SetIsTrigger(true);
  c->SetOffset(Vector2(0.5f, 0));
  c->SetDensity(3);
  c->SetFriction(0.9f);
  c->SetBounciness(0.3f);
  GameObject* copy = Instantiate(g, Vector3(5, 0, 0), Quaternion::identity());
  copy->SetActive(true);
  auto* r2 = copy->GetComponent<Rigidbody2D>();
  auto* c2 = copy->GetComponent<CircleCollider2D>();
  ASSERT_TRUE(r2 && c2);
  EXPECT_EQ(r2->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_EQ(r2->mass(), 3);
  EXPECT_NEAR(r2->centerOfMass().y, 0.2f, 1e-6);
  EXPECT_EQ(r2->gravityScale(), 0.5f);
  EXPECT_EQ(r2->drag(), 0.25f);
  EXPECT_EQ(r2->angularDrag(), 2);
  EXPECT_TRUE(r2->freezeRotation());
  EXPECT_EQ(r2->interpolation(), RigidbodyInterpolation2D::Interpolate);
  EXPECT_EQ(r2->collisionDetectionMode(), CollisionDetectionMode2D::Continuous);
  EXPECT_FALSE(r2->simulated());
  EXPECT_EQ(r2->velocity().y, 2);
  EXPECT_EQ(c2->radius(), 0.7f);
  EXPECT_TRUE(c2->isTrigger());
  EXPECT_EQ(c2->offset().x, 0.5f);
  EXPECT_EQ(c2->density(), 3);
  EXPECT_EQ(c2->friction(), 0.9f);
  EXPECT_EQ(c2->bounciness(), 0.3f);
  // The copied collider has to belong to the copy's own body, not to the original's.
  EXPECT_EQ(c2->attachedRigidbody(), r2);
}

TEST_F(RigidbodyTest, BadInputIsRefusedWithAWarning) {
  // The capture has to exist before the bad calls, or their warnings would go uncounted.
  LogCapture log;
  Rigidbody2D* rb = DynamicBox("Body", Vector2(0, 0));
  float nan = std::nanf("");
  rb->SetVelocity(Vector2(nan, 0));
  rb->SetMass(-1);
  rb->AddForce(Vector2(0, nan));
  rb->SetPosition(Vector2(nan, nan));
  EXPECT_EQ(rb->velocity().x, 0);
  EXPECT_EQ(rb->mass(), 1);
  EXPECT_EQ(rb->position().x, 0);
  // Four bad calls and exactly four warnings: a refusal that stayed silent or warned twice would
  // fail here.
  EXPECT_EQ(log.Count(LogLevel::Warning, "Rigidbody2D"), 4);
  Frames(2);
  // A refused force cannot be read back, so two steps are run; a NaN that had got in would show up
  // in y.
  EXPECT_TRUE(std::isfinite(rb->position().y));
}

}  // namespace
}  // namespace p2t
