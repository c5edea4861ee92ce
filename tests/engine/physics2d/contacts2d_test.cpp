// Contact dispatch: what each side hears, when, in which order, and what callbacks may do.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/log.h"
#include "physics2d_fixture.h"

namespace eng {

// Writes every 2D contact callback it receives as "Receiver.Kind(Other)".
class ContactProbe : public MonoBehaviour {
  ENG_COMPONENT(ContactProbe)

 public:
  // Not owned. Probes of one test share the vector, so its order is the order of delivery across
  // objects; null switches recording off.
  std::vector<std::string>* log = nullptr;
  // Called after the line is recorded, so a handler that throws or destroys still leaves its
  // trace.
  std::function<void(ContactProbe*, const std::string& kind, Collider2D* other)> react;
  // The last collision record, copied out of the callback.
  Collision2D last;
  std::vector<ContactPoint2D> lastPoints;

  void OnCollisionEnter2D(const Collision2D& c) override { Collision("CollisionEnter", c); }
  void OnCollisionStay2D(const Collision2D& c) override { Collision("CollisionStay", c); }
  void OnCollisionExit2D(const Collision2D& c) override { Collision("CollisionExit", c); }
  void OnTriggerEnter2D(Collider2D* other) override { Record("TriggerEnter", other); }
  void OnTriggerStay2D(Collider2D* other) override { Record("TriggerStay", other); }
  void OnTriggerExit2D(Collider2D* other) override { Record("TriggerExit", other); }

 private:
  // Copies the record, takes the points into lastPoints and then empties last.contacts, so tests
  // must read points from lastPoints.
  void Collision(const char* kind, const Collision2D& c) {
    last = c;
    lastPoints.assign(c.contacts.begin(), c.contacts.end());
    last.contacts = {};
    Record(kind, c.collider);
  }
  void Record(const std::string& kind, Collider2D* other) {
    // Names the object the other collider sits on, not its body's object: a wheel on a bike is
    // logged as Wheel. The other collider must not be null.
    if (log) log->push_back(gameObject()->name + "." + kind + "(" + other->gameObject()->name + ")");
    if (react) react(this, kind, other);
  }
};

ENG_CLASS(ContactProbe, MonoBehaviour)
ENG_END()

}  // namespace eng

namespace p2t {
namespace {

class ContactTest : public Physics2DTest {
 protected:
  std::vector<std::string> log;

  // May be called repeatedly on one object; each call adds a separate probe that hears and records
  // by itself.
  ContactProbe* Probe(GameObject* g, bool enabled = true) {
    auto* p = g->AddComponent<ContactProbe>();
    p->log = &log;
    p->SetEnabled(enabled);
    return p;
  }
  int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
};

using Lines = std::vector<std::string>;

TEST_F(ContactTest, RestingThenLiftedBoxEntersStaysAndExits) {
  GameObject* ground = Ground(0);
  Probe(ground, false);  // disabled components hear contacts too
  Rigidbody2D* box = DynamicBox("Box", Vector2(0, 0.75f));
  ContactProbe* boxProbe = Probe(box->gameObject());
  bool poseWrittenFirst = true;
  boxProbe->react = [&](ContactProbe*, const std::string& kind, Collider2D*) {
    // Exact equality is meant: by the time of the callback the body's pose has been written to the
    // transform.
    if (kind == "CollisionEnter") poseWrittenFirst = box->transform()->position().y == box->position().y;
  };
  Frames(30);
  ASSERT_GE(log.size(), 2u);
  EXPECT_TRUE(poseWrittenFirst);

  // The box's view: the ground pushes up, and the ground came at it from below.
  const Collision2D& c = boxProbe->last;
  EXPECT_EQ(c.collider, ground->GetComponent<Collider2D>());
  EXPECT_EQ(c.otherCollider, box->GetComponent<Collider2D>());
  // The ground has no body, so rigidbody is null and gameObject is the collider's own object.
  EXPECT_EQ(c.rigidbody, nullptr);
  EXPECT_EQ(c.otherRigidbody, box);
  EXPECT_EQ(c.gameObject, ground);
  EXPECT_EQ(c.contactCount, 2);
  ASSERT_EQ(boxProbe->lastPoints.size(), 2u);
  EXPECT_NEAR(boxProbe->lastPoints[0].normal.y, 1, 1e-4);
  auto* groundProbe = ground->GetComponent<ContactProbe>();
  EXPECT_EQ(groundProbe->last.gameObject, box->gameObject());
  // The normal points toward the receiver, so the same contact reads −1 from the ground's side.
  EXPECT_NEAR(groundProbe->lastPoints[0].normal.y, -1, 1e-4);

  box->transform()->SetPosition(Vector3(0, 5, 0));
  Frames(1);
  // Enter once, a stay on every later step, exit after the lift; each event to the ground
  // (the older collider) first, then to the box.
  int stays = Count("Box.CollisionStay(Ground)");
  // Falling 0.25 takes about 0.23 s, some 12 of the 30 steps, which leaves more than 15 for stays.
  EXPECT_GE(stays, 15);
  Lines expected = {"Ground.CollisionEnter(Box)", "Box.CollisionEnter(Ground)"};
  for (int i = 0; i < stays; ++i) {
    expected.push_back("Ground.CollisionStay(Box)");
    expected.push_back("Box.CollisionStay(Ground)");
  }
  expected.push_back("Ground.CollisionExit(Box)");
  expected.push_back("Box.CollisionExit(Ground)");
  EXPECT_EQ(log, expected);
}

TEST_F(ContactTest, EventsReachTheColliderObjectAndItsBodyObject) {
  GameObject* ground = Ground(0);
  GameObject* bike = Object("Bike", Vector2(0, 1));
  Rigidbody2D* rb = Body(bike);
  GameObject* wheel = Object("Wheel", Vector2(0, 0.3f), 0, bike->transform());
  Circle(wheel, 0.25f);
  Probe(bike);
  Probe(wheel);
  Probe(ground);
  Frames(60);
  ASSERT_GE(log.size(), 3u);
  // Delivery order is the older collider's side first, then on the other side the collider's
  // object before its body's object.
  EXPECT_EQ(log[0], "Ground.CollisionEnter(Wheel)");
  EXPECT_EQ(log[1], "Wheel.CollisionEnter(Ground)");
  EXPECT_EQ(log[2], "Bike.CollisionEnter(Ground)");
  EXPECT_EQ(ground->GetComponent<ContactProbe>()->last.gameObject, bike);  // the body's object
  EXPECT_EQ(ground->GetComponent<ContactProbe>()->last.rigidbody, rb);
  // The event came through the wheel, so the bike is told which of its colliders touched.
  EXPECT_EQ(bike->GetComponent<ContactProbe>()->last.otherCollider, wheel->GetComponent<Collider2D>());
}

TEST_F(ContactTest, CallbacksMayChangeBodyTypesAndDestroyObjects) {
  GameObject* ground = Ground(0);
  // All three start at the same height and land in the same step, so the ground's handler changes
  // bodies while other pairs of that dispatch are pending.
  Rigidbody2D* a = DynamicBox("A", Vector2(0, 0.6f));
  Rigidbody2D* b = DynamicBox("B", Vector2(3, 0.6f));
  Rigidbody2D* c = DynamicBox("C", Vector2(6, 0.6f));
  // Handles turn false once their object is destroyed, which a raw pointer could not show.
  Handle<GameObject> bHandle(b->gameObject());
  Handle<GameObject> cHandle(c->gameObject());
  // The ground hears each pair first (it is the older collider) and changes the world.
  Probe(ground)->react = [&](ContactProbe*, const std::string& kind, Collider2D* other) {
    if (kind != "CollisionEnter") return;
    if (other->gameObject() == a->gameObject()) {
      a->SetBodyType(RigidbodyType2D::Kinematic);
      a->SetVelocity(Vector2(1, 0));
    } else if (bHandle && other->gameObject() == bHandle.Get()) {
      Object::Destroy(bHandle.Get());
      // Destroy above is deferred, while this removes C during the dispatch, with its own contact
      // in the same batch.
      if (cHandle) Object::DestroyImmediate(cHandle.Get());
    }
  };
  Probe(a->gameObject());
  Probe(b->gameObject());
  Frames(15);
  EXPECT_EQ(Count("Ground.CollisionEnter(B)"), 1);
  // B was marked for destroy earlier in the same dispatch: its side of the event is skipped.
  EXPECT_EQ(Count("B.CollisionEnter(Ground)"), 0);
  EXPECT_FALSE(cHandle);
  EXPECT_FALSE(bHandle);
  // The change to Kinematic came from the ground's handler, before A's side was told; A still
  // hears the enter.
  EXPECT_EQ(Count("A.CollisionEnter(Ground)"), 1);
  // Kinematic from the next step on: no contact with the static ground, and it glides.
  EXPECT_EQ(Count("A.CollisionExit(Ground)"), 1);
  EXPECT_EQ(a->bodyType(), RigidbodyType2D::Kinematic);
  float x = a->position().x;
  Frames(1);
  EXPECT_NEAR(a->position().x, x + 0.02f, 1e-5);
  EXPECT_NEAR(a->velocity().x, 1, 1e-6);
}

TEST_F(ContactTest, SelfDisablingPickupTouchedByTwoSensorsPaysOnce) {
  Physics2D::SetGravity(Vector2(0, 0));
  struct Row {
    const char* name;
    bool disables, destroys;
    int paid, riderEnters;  // riderEnters: one per sensor that reached the rider's body
  };
  // In the first row both sensors pay and both reach the rider. In the others the coin, the older
  // collider, hears first and takes itself out, so the second sensor pays nothing and the rider is
  // told of neither.
  const Row rows[] = {
      {"keeps paying", false, false, 2, 2},
      {"disables and destroys itself", true, true, 1, 0},
      {"only marks itself for destroy", false, true, 1, 0},
  };
  float x = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    log.clear();
    x += 50;
    GameObject* coin = Object("Coin", Vector2(x, 0));
    Circle(coin, 0.5f)->SetIsTrigger(true);
    int paid = 0;
    Probe(coin)->react = [&](ContactProbe* p, const std::string& kind, Collider2D*) {
      if (kind != "TriggerEnter") return;
      ++paid;
      if (r.disables) p->GetComponent<Collider2D>()->SetEnabled(false);
      if (r.destroys) Object::Destroy(p->gameObject());
    };
    GameObject* rider = Object("Rider", Vector2(x, 0.6f));
    Body(rider);
    // Both sensors overlap the coin from the first step: centre distances of 0.6 and about 0.58
    // are below the radii's sum of 0.8.
    Circle(Object("HeadCollision", Vector2(x, 0.6f), 0, rider->transform()), 0.3f)->SetIsTrigger(true);
    Circle(Object("StarCollider", Vector2(x + 0.3f, 0.5f), 0, rider->transform()), 0.3f)->SetIsTrigger(true);
    Probe(rider);
    Frames(1);
    EXPECT_EQ(paid, r.paid);
    EXPECT_EQ(Count("Rider.TriggerEnter(Coin)"), r.riderEnters);
    Frames(1);
    EXPECT_EQ(paid, r.paid);
    // In the first row the shapes still overlap; in the others no enter was delivered, so no exit
    // may follow.
    EXPECT_EQ(Count("Rider.TriggerExit(Coin)"), 0);
  }
}

TEST_F(ContactTest, LayerMatrixDecidesWhichPairsMeet) {
  struct Row {
    int boxLayer, groundLayer;
    std::pair<int, int> ignored;
    bool rests;
  };
  // The pair -1, -1 means that nothing is ignored. Giving 8 and 10 in either order must have the
  // same effect, and ignoring 8 with 9 must leave 8 with 10 alone.
  const Row rows[] = {
      {0, 0, {-1, -1}, true}, {8, 10, {8, 10}, false}, {8, 10, {10, 8}, false},
      {9, 9, {9, 9}, false},  {8, 10, {8, 9}, true},   {8, 8, {8, 10}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::to_string(r.boxLayer) + "/" + std::to_string(r.groundLayer));
    // A fresh runtime per row keeps earlier ignore settings and bodies out.
    NewRuntime(0.02);
    if (r.ignored.first >= 0) Physics2D::IgnoreLayerCollision(r.ignored.first, r.ignored.second);
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(r.boxLayer, r.groundLayer), !r.rests);
    Ground(0)->SetLayer(r.groundLayer);
    Rigidbody2D* box = DynamicBox("Box", Vector2(0, 1));
    box->gameObject()->SetLayer(r.boxLayer);
    Frames(60);
    if (r.rests) {
      EXPECT_NEAR(box->position().y, 0.5f, 0.02f);
    } else {
      EXPECT_LT(box->position().y, -1);
    }
  }
}

TEST_F(ContactTest, AMatrixOrLayerChangeEndsATouchingPair) {
  for (bool byMatrix : {true, false}) {
    SCOPED_TRACE(byMatrix);
    NewRuntime(0.02);
    log.clear();
    Ground(0)->SetLayer(10);
    Rigidbody2D* box = DynamicBox("Box", Vector2(0, 0.55f));
    box->gameObject()->SetLayer(8);
    Probe(box->gameObject());
    Frames(10);
    ASSERT_EQ(log.front(), "Box.CollisionEnter(Ground)");
    if (byMatrix) {
      Physics2D::IgnoreLayerCollision(8, 10);
    } else {
      // Ignored ahead of time for a layer the box is not on yet; the contact ends through the
      // layer change alone.
      Physics2D::IgnoreLayerCollision(11, 10);
      box->gameObject()->SetLayer(11);
    }
    Frames(1);
    EXPECT_EQ(log.back(), "Box.CollisionExit(Ground)");
    Frames(30);
    EXPECT_LT(box->position().y, 0);
  }
}

TEST_F(ContactTest, APairTouchingOnlyWithinTheStepGetsEnterThenExit) {
  Ground(0);
  Rigidbody2D* box = DynamicBox("Box", Vector2(0, 0.5f));
  Probe(box->gameObject());
  Physics2DModule& m = Module();
  // The phases are called by hand so that two steps run before one dispatch. The begin and the end
  // are both pending then, and comparing just the states before and after would lose them.
  m.PushTransforms(true);
  m.Simulate(0.02f);  // begins touching
  // Moves the body itself; no further push would carry a transform change into the second step.
  box->SetPosition(Vector2(0, 5));
  m.Simulate(0.02f);  // no longer
  m.WriteBack();
  m.DispatchContacts();
  EXPECT_EQ(log, (Lines{"Box.CollisionEnter(Ground)", "Box.CollisionExit(Ground)"}));
}

TEST_F(ContactTest, DisablingOrDestroyingATouchingColliderSendsExitToTheOtherSide) {
  GameObject* ground = Ground(0);
  Probe(ground);
  Rigidbody2D* box = DynamicBox("Box", Vector2(0, 0.55f));
  Probe(box->gameObject());
  Frames(5);
  log.clear();
  box->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(log, (Lines{"Ground.CollisionExit(Box)"}));  // at once, and not to the disabled side
  // Back at resting height with no speed, the box touches again in the very next step.
  box->transform()->SetPosition(Vector3(0, 0.5f, 0));
  box->SetVelocity(Vector2());
  box->GetComponent<Collider2D>()->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(log, (Lines{"Ground.CollisionExit(Box)", "Ground.CollisionEnter(Box)", "Box.CollisionEnter(Ground)"}));
  log.clear();
  Object::Destroy(box->gameObject());
  EXPECT_TRUE(log.empty());
  Frames(1);  // leaves at the next step's push, while it still exists
  EXPECT_EQ(log, (Lines{"Ground.CollisionExit(Box)"}));
}

TEST_F(ContactTest, StaysFollowTheOrderPairsBegan) {
  Ground(0);
  // Late is created first but falls 2 units, so Early lands before it and the stays follow
  // landing, not creation.
  DynamicBox("Late", Vector2(0, 2.5f));
  DynamicBox("Early", Vector2(3, 0.55f));
  for (const char* name : {"Late", "Early"}) Probe(GameObject::Find(name));
  Frames(60);
  log.clear();
  Frames(1);
  EXPECT_EQ(log, (Lines{"Early.CollisionStay(Ground)", "Late.CollisionStay(Ground)"}));
}

TEST_F(ContactTest, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
  LogCapture capture;
  Ground(0);
  Rigidbody2D* box = DynamicBox("Box", Vector2(0, 0.5f));
  // The probe records before it throws, so two equal lines prove that the second probe on this
  // object was still called.
  Probe(box->gameObject())->react = [](ContactProbe*, const std::string&, Collider2D*) {
    throw std::runtime_error("boom");
  };
  Probe(box->gameObject());
  Frames(1);
  EXPECT_EQ(log, (Lines{"Box.CollisionEnter(Ground)", "Box.CollisionEnter(Ground)"}));
  EXPECT_EQ(capture.Count(LogLevel::Error, "OnCollisionEnter2D threw: boom"), 1);
}

TEST_F(ContactTest, PairsWithoutADynamicBodyMakeNoContacts) {
  GameObject* wall = Ground(0);
  Probe(wall);
  GameObject* k = Object("Kinematic", Vector2(0, 0));
  Body(k, RigidbodyType2D::Kinematic);
  // Overlaps the ground and the sensor below; kinematic and static bodies alone form no pair,
  // trigger or not.
  Box(k, Vector2(1, 1));
  GameObject* sensor = Object("Sensor", Vector2(0, 0));
  Box(sensor, Vector2(1, 1))->SetIsTrigger(true);
  Frames(5);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(k->GetComponent<Collider2D>()->IsTouching(wall->GetComponent<Collider2D>()));
}

}  // namespace
}  // namespace p2t
