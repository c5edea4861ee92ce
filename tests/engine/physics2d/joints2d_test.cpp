// Joints: what each kind holds, motors and limits, and removal and rebuild with activation.
#include <cmath>
#include <functional>

#include "physics2d_fixture.h"

namespace p2t {
namespace {

using JointTest = Physics2DTest;

float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

TEST_F(JointTest, WheelMotorSpinsTheWheelAndTheSpringCarriesTheFrame) {
  Ground(0);
  Rigidbody2D* frame = DynamicBox("Frame", Vector2(0, 1.5f), Vector2(1.6f, 0.3f), 10);
  WheelJoint2D* joints[2];
  Rigidbody2D* wheels[2];
  for (int i = 0; i < 2; ++i) {
    float x = i == 0 ? -0.6f : 0.6f;
    GameObject* w = Object(i == 0 ? "RearWheel" : "FrontWheel", Vector2(x, 0.5f));
    wheels[i] = Body(w);
    Circle(w, 0.5f)->SetFriction(1);
    joints[i] = frame->gameObject()->AddComponent<WheelJoint2D>();
    // The frame's centre is at y = 1.5, so an anchor 1 below it falls on the wheel's centre at
    // 0.5.
    joints[i]->SetAnchor(Vector2(x, -1));
    joints[i]->SetConnectedBody(wheels[i]);
    ASSERT_TRUE(joints[i]->isBuilt());
    EXPECT_NEAR(joints[i]->connectedAnchor().x, 0, 1e-5);  // worked out from the anchor
    JointSuspension2D s;
    s.frequency = 4;
    joints[i]->SetSuspension(s);
  }
  Frames(100);
  // Resting: the springs hold the frame up, a little lower than built.
  EXPECT_GT(frame->position().y, 1.3f);
  EXPECT_LT(frame->position().y, 1.49f);
  EXPECT_GT(joints[0]->jointTranslation(), 0.02f);
  joints[0]->SetUseMotor(true);
  joints[0]->SetMotor(JointMotor2D{-360, 15});  // gentle enough not to lift the front
  Frames(100);
  EXPECT_NEAR(joints[0]->jointSpeed(), -360, 5);
  // Joint speed is the wheel's spin relative to the frame, so both readings have to agree.
  EXPECT_NEAR(wheels[0]->angularVelocity() - frame->angularVelocity(), -360, 5);
  // A clockwise spin on a gripping wheel drives toward +x.
  EXPECT_GT(frame->position().x, 3);
}

TEST_F(JointTest, HingeLimitsAndMotor) {
  GameObject* arm = Object("Arm", Vector2(1, 0));
  Rigidbody2D* rb = Body(arm);
  Box(arm, Vector2(2, 0.2f));
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->SetAnchor(Vector2(-1, 0));  // pinned to the world at (0, 0)
  hinge->SetLimits(JointAngleLimits2D{-30, 30});
  hinge->SetUseLimits(true);
  float lowest = 0;
  for (int i = 0; i < 100; ++i) {
    Frames(1);
    // Gravity swings the arm clockwise, so the lower limit is the one it reaches.
    lowest = std::min(lowest, rb->rotation());
    // The centre must stay one unit from the pin in the direction the arm points: at −30° that is
    // (0.87, −0.5). Subtracting that direction leaves the pin's position, which should be the
    // origin.
    EXPECT_LT(Distance(rb->position() - Vector2(std::cos(rb->rotation() * Mathf::Deg2Rad),
                                                std::sin(rb->rotation() * Mathf::Deg2Rad)),
                       Vector2(0, 0)),
              0.02f);
  }
  EXPECT_NEAR(lowest, -30, 1.5f);
  EXPECT_NEAR(hinge->jointAngle(), 30, 1.5f);  // the world is the connected side: its angle is −rotation
  // Limits go off first, or the motor would drive the arm into a stop after 30°.
  hinge->SetUseLimits(false);
  hinge->SetMotor(JointMotor2D{-90, 10000});
  hinge->SetUseMotor(true);
  Frames(50);
  EXPECT_NEAR(hinge->jointSpeed(), -90, 1);
  // Seen from the world the sign flips: a joint speed of −90 turns the arm at +90.
  EXPECT_NEAR(rb->angularVelocity(), 90, 1);
}

TEST_F(JointTest, FixedAndDistanceJointsHoldTheirBodies) {
  struct Row {
    const char* name;
    std::function<void(GameObject* own, Rigidbody2D* other)> add;
    Vector2 start;      // of the load, from the anchor body
    float early, late;  // anchor distance after 3 and 60 steps
    bool holdsAngle;
  };
  // Fixed and rod start 2 apart and stay there without a set distance; the angle is checked for
  // the fixed joint alone. The rope starts slack at 1, so after 3 steps the load has barely
  // dropped, and later it is held at 2.
  const Row rows[] = {
      {"fixed", [](GameObject* own, Rigidbody2D* other) { own->AddComponent<FixedJoint2D>()->SetConnectedBody(other); },
       Vector2(2, 0), 2, 2, true},
      {"rod",
       [](GameObject* own, Rigidbody2D* other) { own->AddComponent<DistanceJoint2D>()->SetConnectedBody(other); },
       Vector2(2, 0), 2, 2, false},
      {"rope",
       [](GameObject* own, Rigidbody2D* other) {
         auto* d = own->AddComponent<DistanceJoint2D>();
         // Turns the distance into an upper limit, so the load may come closer than 2.
         d->SetMaxDistanceOnly(true);
         d->SetDistance(2);
         d->SetConnectedBody(other);
       },
       Vector2(0, -1), 1.05f, 2, false},
  };
  float x = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    x += 20;
    Rigidbody2D* anchor = Body(Object("Anchor", Vector2(x, 5)), RigidbodyType2D::Static);
    Rigidbody2D* load = DynamicBox("Load", Vector2(x, 5) + r.start, Vector2(0.5f, 0.5f));
    r.add(load->gameObject(), anchor);
    Frames(3);
    EXPECT_NEAR(Distance(load->position(), anchor->position()), r.early, 0.03f);
    Frames(57);
    EXPECT_NEAR(Distance(load->position(), anchor->position()), r.late, 0.03f);
    if (r.holdsAngle) {
      EXPECT_NEAR(load->rotation(), 0, 0.5f);
    }
  }
}

TEST_F(JointTest, JointsAreRemovedOnDeactivationAndRebuiltOnActivation) {
  struct Row {
    const char* what;
    // Each row switches off a different thing the joint depends on: itself, its object or the
    // connected object.
    std::function<void(GameObject* jointObject, GameObject* connected, Joint2D* joint, bool on)> toggle;
  };
  const Row rows[] = {
      {"joint component", [](GameObject*, GameObject*, Joint2D* j, bool on) { j->SetEnabled(on); }},
      {"joint object", [](GameObject* o, GameObject*, Joint2D*, bool on) { o->SetActive(on); }},
      {"connected object", [](GameObject*, GameObject* c, Joint2D*, bool on) { c->SetActive(on); }},
  };
  float x = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    x += 30;
    GameObject* hook = Object("Hook", Vector2(x, 10));
    Rigidbody2D* hookBody = Body(hook, RigidbodyType2D::Kinematic);
    Rigidbody2D* load = DynamicBox("Load", Vector2(x, 8));
    auto* hinge = load->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetAnchor(Vector2(0, 2));
    hinge->SetConnectedBody(hookBody);
    Frames(5);
    EXPECT_TRUE(hinge->isBuilt());
    EXPECT_NEAR(load->position().y, 8, 0.01f);

    r.toggle(load->gameObject(), hook, hinge, false);
    EXPECT_FALSE(hinge->isBuilt());
    Frames(10);
    float dropped = load->position().y;
    // In the joint object row the load itself is switched off and does not fall, so there is no
    // drop to check.
    if (load->gameObject()->activeInHierarchy()) {
      EXPECT_LT(dropped, 7.9f);
    }

    r.toggle(load->gameObject(), hook, hinge, true);
    EXPECT_TRUE(hinge->isBuilt());
    // Rebuilt where the bodies are now: the load hangs from its current place.
    load->SetVelocity(Vector2());
    // Speed from the fall was cleared, so any drift here would come from the joint pulling.
    Frames(20);
    EXPECT_NEAR(load->position().y, dropped, 0.05f);
    // The anchor sits at dropped + 2 in the world and the hook at 10: a load at 7.8 gives 7.8 − 10
    // + 2 = −0.2.
    EXPECT_NEAR(hinge->connectedAnchor().y, dropped - 10 + 2, 0.05f);
  }
}

TEST_F(JointTest, AJointWithoutItsBodyWaitsAndWarns) {
  LogCapture log;
  GameObject* g = Object("NoBody", Vector2(0, 0));
  auto* hinge = g->AddComponent<HingeJoint2D>();
  EXPECT_FALSE(hinge->isBuilt());
  EXPECT_EQ(log.Count(LogLevel::Warning, "needs a Rigidbody2D"), 1);
  // Adding the missing body is enough; the joint is built within one frame without being touched
  // again.
  Body(g);
  Frames(1);
  EXPECT_TRUE(hinge->isBuilt());
}

}  // namespace
}  // namespace p2t
