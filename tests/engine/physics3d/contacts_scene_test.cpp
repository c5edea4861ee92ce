// Contact and trigger dispatch of the 3D layer: when and to whom events go, what callbacks may
// do, the layer matrix, and the exits owed when a collider leaves.
#include <functional>
#include <string>
#include <vector>

#include "physics3d_test_support.h"

namespace phys3d_test {

// Records every 3D contact callback as "<callback> <other object's name>". `onEvent` may act
// from inside the callback.
class ContactRecorder3D : public MonoBehaviour {
  ENG_COMPONENT(ContactRecorder3D)
 public:
  struct Entry {
    std::string text;
    FrameStep step;
    int contacts;
    Vector3 normal;  // of the first contact point
    Vector3 relativeVelocity;
    Vector3 impulse;
    std::string gameObject;  // collision.gameObject's name
  };
  std::vector<Entry> entries;
  std::function<void(const std::string& callback, Collider* other)> onEvent;

  void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Record("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Record("CollisionExit", c); }
  void OnTriggerEnter(Collider* c) override { Record("TriggerEnter", c); }
  void OnTriggerStay(Collider* c) override { Record("TriggerStay", c); }
  void OnTriggerExit(Collider* c) override { Record("TriggerExit", c); }

  int Count(const std::string& text) const {
    int n = 0;
    for (auto& e : entries)
      if (e.text == text) ++n;
    return n;
  }
  // The entries with consecutive repeats folded: "CollisionStay Ground" ×5 reads once.
  std::vector<std::string> Folded() const {
    std::vector<std::string> out;
    for (auto& e : entries)
      if (out.empty() || out.back() != e.text) out.push_back(e.text);
    return out;
  }

 private:
  void Record(const char* what, const Collision& c) {
    Entry e{std::string(what) + " " + (c.collider ? c.collider->gameObject()->name : "null"),
            Runtime::Get().currentStep,
            c.contactCount(),
            c.contactCount() ? c.contacts[0].normal : Vector3(),
            c.relativeVelocity,
            c.impulse,
            c.gameObject ? c.gameObject->name : "null"};
    entries.push_back(e);
    if (onEvent) onEvent(what, c.collider);
  }
  void Record(const char* what, Collider* other) {
    entries.push_back({std::string(what) + " " + (other ? other->gameObject()->name : "null"),
                       Runtime::Get().currentStep, 0, Vector3(), Vector3(), Vector3(), ""});
    if (onEvent) onEvent(what, other);
  }
};

ENG_CLASS(ContactRecorder3D, eng::MonoBehaviour)
ENG_END()

// Takes every handler from its base class.
class InheritedRecorder3D : public ContactRecorder3D {
  ENG_COMPONENT(InheritedRecorder3D)
};
ENG_CLASS(InheritedRecorder3D, ContactRecorder3D)
ENG_END()

// Handles one kind of event only.
class ExitCounter3D : public MonoBehaviour {
  ENG_COMPONENT(ExitCounter3D)
 public:
  int exits = 0;
  void OnCollisionExit(const Collision&) override { ++exits; }
};
ENG_CLASS(ExitCounter3D, eng::MonoBehaviour)
ENG_END()

namespace {

using Strings = std::vector<std::string>;

class ContactsTest : public Physics3DTest {
 protected:
  static ContactRecorder3D* Recorder(GameObject* g) { return g->AddComponent<ContactRecorder3D>(); }
  static void StepUntil(const std::function<bool()>& done, int maxSteps = 300) {
    for (int i = 0; i < maxSteps && !done(); ++i) Runtime::Get().Frame();
  }
};

TEST_F(ContactsTest, RestingThenLiftedBoxGetsEnterStayExitAfterTheStep) {
  GameObject* ground = Ground();
  Rigidbody* box = Box("Box", Vector3(0, 0.6f, 0));
  ContactRecorder3D* onBox = Recorder(box->gameObject());
  ContactRecorder3D* disabled = Recorder(box->gameObject());
  disabled->SetEnabled(false);
  ContactRecorder3D* onGround = Recorder(ground);

  StepUntil([&] { return onBox->Count("CollisionEnter Ground") > 0; });
  ASSERT_EQ(onBox->Count("CollisionEnter Ground"), 1);
  const auto& enter = onBox->entries.front();
  EXPECT_EQ(enter.step, FrameStep::FixedDispatch3D);
  EXPECT_GT(enter.contacts, 0);
  EXPECT_GT(enter.normal.y, 0.99f);           // from the ground toward the box
  EXPECT_GT(enter.relativeVelocity.y, 0.5f);  // the ground's velocity minus the falling box's
  EXPECT_EQ(enter.gameObject, "Ground");
  EXPECT_LT(onGround->entries.front().normal.y, -0.99f);
  EXPECT_EQ(onGround->entries.front().gameObject, "Box");

  Steps(10);
  // Resting, the ground pushes the box up by its weight over a step.
  EXPECT_NEAR(onBox->entries.back().impulse.y, 9.81f * 0.02f, 0.02f);
  EXPECT_NEAR(onGround->entries.back().impulse.y, -9.81f * 0.02f, 0.02f);
  box->transform()->SetPosition(Vector3(0, 3, 0));
  Steps(2);
  const Strings expected = {"CollisionEnter Ground", "CollisionStay Ground", "CollisionExit Ground"};
  EXPECT_EQ(onBox->Folded(), expected);
  EXPECT_GE(onBox->Count("CollisionStay Ground"), 10);
  EXPECT_EQ(disabled->Folded(), expected);  // disabled components get contacts too
  EXPECT_EQ(onGround->Folded(), (Strings{"CollisionEnter Box", "CollisionStay Box", "CollisionExit Box"}));
  for (auto& e : onBox->entries) EXPECT_EQ(e.step, FrameStep::FixedDispatch3D);
}

TEST_F(ContactsTest, InheritedAndSingleHandlersReceiveBesideComponentsWithoutHandlers) {
  Ground();
  Rigidbody* box = Box("Box", Vector3(0, 0.6f, 0));  // its body and collider have no handlers
  auto* inherited = box->gameObject()->AddComponent<InheritedRecorder3D>();
  auto* exitsOnly = box->gameObject()->AddComponent<ExitCounter3D>();
  StepUntil([&] { return inherited->Count("CollisionEnter Ground") > 0; });
  Steps(3);
  box->transform()->SetPosition(Vector3(0, 3, 0));
  Steps(2);
  EXPECT_EQ(inherited->Folded(), (Strings{"CollisionEnter Ground", "CollisionStay Ground", "CollisionExit Ground"}));
  EXPECT_EQ(exitsOnly->exits, 1);
}

TEST_F(ContactsTest, EventsReachTheColliderObjectThenItsBodyObject) {
  Ground();
  Rigidbody* car = Box("Car", Vector3(0, 3, 0));
  GameObject* bumper = GameObject::Create("Bumper");
  bumper->transform()->SetParent(car->transform());
  bumper->transform()->SetLocalPosition(Vector3(0, -1, 0));
  bumper->AddComponent<SphereCollider>()->SetRadius(0.5f);
  std::vector<std::string> order;
  auto* onBumper = Recorder(bumper);
  auto* onCar = Recorder(car->gameObject());
  onBumper->onEvent = [&](const std::string& what, Collider*) { order.push_back("Bumper " + what); };
  onCar->onEvent = [&](const std::string& what, Collider*) { order.push_back("Car " + what); };
  StepUntil([&] { return !order.empty(); });
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], "Bumper CollisionEnter");
  EXPECT_EQ(order[1], "Car CollisionEnter");
  // The child collider is a shape of the car's body, not a body of its own.
  EXPECT_EQ(bumper->GetComponent<SphereCollider>()->attachedRigidbody(), car);
}

TEST_F(ContactsTest, HandlersMayChangeBodyTypesAndDestroyObjects) {
  GameObject* ground = Ground();
  Rigidbody* a = Box("A", Vector3(-2, 0.6f, 0));
  Rigidbody* b = Box("B", Vector3(2, 0.6f, 0));
  auto* onA = Recorder(a->gameObject());
  auto* onB = Recorder(b->gameObject());
  auto* onGround = Recorder(ground);
  Rigidbody* frozen = nullptr;
  onGround->onEvent = [&](const std::string& what, Collider* other) {
    if (what != "CollisionEnter" || frozen) return;
    // The first box to land turns kinematic; the other one is destroyed before its turn.
    frozen = other->attachedRigidbody();
    frozen->SetIsKinematic(true);
    Object::Destroy((frozen == a ? b : a)->gameObject());
  };
  StepUntil([&] { return frozen != nullptr; });
  ASSERT_NE(frozen, nullptr);
  EXPECT_EQ(onGround->Count("CollisionEnter A") + onGround->Count("CollisionEnter B"), 1);
  ContactRecorder3D* survivor = frozen == a ? onA : onB;
  EXPECT_EQ(survivor->Count("CollisionEnter Ground"), 1);

  Vector3 held = frozen->transform()->position();
  Steps(3);
  EXPECT_TRUE(frozen->isKinematic());
  EXPECT_EQ(frozen->transform()->position(), held);
  // A kinematic body and a static collider make no contact: the pair ends with an exit.
  EXPECT_EQ(onGround->Count("CollisionExit " + frozen->gameObject()->name), 1);
  EXPECT_EQ(GameObject::Find(frozen == a ? "B" : "A"), nullptr);
}

TEST_F(ContactsTest, ExitFollowsWhenBodiesSeparate) {
  Rigidbody* left = FreeBall("Left");
  Rigidbody* right = FreeBall("Right");
  left->transform()->SetPosition(Vector3(-2, 0, 0));
  right->transform()->SetPosition(Vector3(0, 0, 0));
  for (Rigidbody* rb : {left, right}) rb->GetComponent<SphereCollider>()->SetBounciness(1);
  left->SetVelocity(Vector3(3, 0, 0));
  auto* onLeft = Recorder(left->gameObject());
  auto* onRight = Recorder(right->gameObject());
  StepUntil([&] { return onRight->Count("CollisionExit Left") > 0; }, 100);
  EXPECT_EQ(onLeft->Folded().front(), "CollisionEnter Right");
  EXPECT_EQ(onLeft->Folded().back(), "CollisionExit Right");
  EXPECT_EQ(onRight->Count("CollisionEnter Left"), 1);
  EXPECT_EQ(onRight->Count("CollisionExit Left"), 1);
  // The exit comes once the balls are apart, not while they still touch.
  float gap = Vector3::Distance(left->transform()->position(), right->transform()->position()) - 1;
  EXPECT_GT(gap, 0.0f);
  EXPECT_GT(right->velocity().x, 2.5f);
}

TEST_F(ContactsTest, LayerMatrixKeepsPairsApartAndARunTimeChangeEndsThem) {
  // Ignored from the start: the box falls through.
  GameObject* g1 = Ground("GroundA");
  g1->SetLayer(9);
  Rigidbody* ghost = Box("Ghost", Vector3(-5, 1, 0));
  ghost->gameObject()->SetLayer(8);
  Physics::IgnoreLayerCollision(8, 9, true);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  auto* onGhost = Recorder(ghost->gameObject());
  Steps(40);
  EXPECT_LT(ghost->transform()->position().y, -2);
  EXPECT_TRUE(onGhost->entries.empty());

  // Resting, then the matrix changes: the pair ends with an exit on both sides.
  GameObject* g2 = Ground("GroundB");
  g2->SetLayer(11);
  g2->transform()->SetPosition(Vector3(0, -20.5f, 0));
  Rigidbody* rest = Box("Rest", Vector3(0, -19.4f, 0));
  rest->gameObject()->SetLayer(10);
  auto* onRest = Recorder(rest->gameObject());
  auto* onGround = Recorder(g2);
  StepUntil([&] { return onRest->Count("CollisionEnter GroundB") > 0; });
  Steps(5);
  Physics::IgnoreLayerCollision(10, 11, true);
  Steps(2);
  EXPECT_EQ(onRest->Folded().back(), "CollisionExit GroundB");
  EXPECT_EQ(onGround->Folded().back(), "CollisionExit Rest");
  Steps(30);
  EXPECT_LT(rest->transform()->position().y, -21);

  // Allowed again: a fresh drop lands.
  Physics::IgnoreLayerCollision(10, 11, false);
  rest->transform()->SetPosition(Vector3(0, -19.4f, 0));
  rest->SetVelocity(Vector3());
  Steps(40);
  EXPECT_NEAR(rest->transform()->position().y, -19.5f, 0.05f);
}

TEST_F(ContactsTest, TriggersNeedABodyOnOneSide) {
  GameObject* zone = GameObject::Create("Zone");
  auto* zoneBox = zone->AddComponent<BoxCollider>();
  zoneBox->SetIsTrigger(true);
  zoneBox->SetSize(Vector3(2, 2, 2));
  auto* onZone = Recorder(zone);
  // A static collider inside a static trigger says nothing.
  GameObject* wall = GameObject::Create("Wall");
  wall->transform()->SetPosition(Vector3(0.7f, -0.7f, 0.7f));
  wall->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f, 0.4f, 0.4f));
  // A kinematic body passing through does.
  Rigidbody* cart = Box("Cart", Vector3(-5, 0, 0));
  cart->SetIsKinematic(true);
  auto* onCart = Recorder(cart->gameObject());
  for (int i = 0; i < 100; ++i) {
    cart->transform()->Translate(Vector3(0.1f, 0, 0), Space::World);
    Steps(1);
  }
  EXPECT_EQ(onZone->Folded(), (Strings{"TriggerEnter Cart", "TriggerStay Cart", "TriggerExit Cart"}));
  EXPECT_EQ(onCart->Folded(), (Strings{"TriggerEnter Zone", "TriggerStay Zone", "TriggerExit Zone"}));
  EXPECT_EQ(onZone->Count("TriggerEnter Wall"), 0);
  // Triggers push nothing.
  Rigidbody* ball = Ball("Drop", Vector3(0, 3, 0));
  auto* onBall = Recorder(ball->gameObject());
  Steps(60);
  EXPECT_LT(ball->transform()->position().y, -3);
  EXPECT_EQ(onBall->Count("TriggerEnter Zone"), 1);
  EXPECT_EQ(onBall->Count("TriggerExit Zone"), 1);
}

TEST_F(ContactsTest, KinematicPairsMeetThroughTriggersOnlyAndPushNothing) {
  // A kinematic sled, a solid box with a trigger box ahead of it, slides through a kinematic
  // post and past a static block.
  Rigidbody* post = Box("Post", Vector3(0, 0, 0));
  post->SetIsKinematic(true);
  GameObject* block = GameObject::Create("Block");
  block->transform()->SetPosition(Vector3(0, -1.2f, 0));
  block->AddComponent<BoxCollider>();
  Rigidbody* sled = Box("Sled", Vector3(-4, 0, 0));
  sled->SetIsKinematic(true);
  GameObject* nose = GameObject::Create("Nose");
  nose->transform()->SetParent(sled->transform(), false);
  nose->transform()->SetLocalPosition(Vector3(1.5f, -0.6f, 0));
  auto* noseBox = nose->AddComponent<BoxCollider>();
  noseBox->SetIsTrigger(true);
  noseBox->SetSize(Vector3(0.5f, 0.5f, 0.5f));
  auto* onPost = Recorder(post->gameObject());
  auto* onSled = Recorder(sled->gameObject());
  auto* onBlock = Recorder(block);
  for (int i = 0; i < 80; ++i) {
    sled->transform()->Translate(Vector3(0.1f, 0, 0), Space::World);
    Steps(1);
    EXPECT_EQ(post->transform()->position(), Vector3(0, 0, 0));
  }
  // The solids overlapped for many steps and said nothing; the trigger met both the kinematic
  // post and the static block, and stays were reported on every step in between.
  EXPECT_EQ(onPost->Folded(), (Strings{"TriggerEnter Nose", "TriggerStay Nose", "TriggerExit Nose"}));
  EXPECT_EQ(onBlock->Folded(), (Strings{"TriggerEnter Nose", "TriggerStay Nose", "TriggerExit Nose"}));
  EXPECT_EQ(onSled->Count("TriggerEnter Post"), 1);
  EXPECT_EQ(onSled->Count("TriggerExit Post"), 1);
  EXPECT_GT(onPost->Count("TriggerStay Nose"), 3);
  EXPECT_EQ(onSled->Count("CollisionEnter Post") + onSled->Count("CollisionEnter Block"), 0);
}

TEST_F(ContactsTest, SelfDisablingPickupTouchedByTwoSensorsFiresOnce) {
  GameObject* pickup = GameObject::Create("Pickup");
  pickup->AddComponent<SphereCollider>()->SetIsTrigger(true);
  auto* onPickup = Recorder(pickup);
  onPickup->onEvent = [&](const std::string& what, Collider*) {
    if (what == "TriggerEnter") pickup->SetActive(false);
  };
  Steps(1);
  std::vector<ContactRecorder3D*> sensors;
  for (float x : {-0.3f, 0.3f}) {
    Rigidbody* s = Ball(x < 0 ? "SensorL" : "SensorR", Vector3(x, 0, 0), 0.4f);
    s->SetIsKinematic(true);
    sensors.push_back(Recorder(s->gameObject()));
  }
  Steps(3);
  EXPECT_EQ(onPickup->entries.size(), 1u);
  // The sensors heard no enter, so they are owed no exit either.
  for (auto* s : sensors) EXPECT_TRUE(s->entries.empty()) << s->gameObject()->name;
}

TEST_F(ContactsTest, ADisabledOrDestroyedColliderSendsExitToTheOtherSide) {
  GameObject* ground = Ground();
  auto* onGround = Recorder(ground);
  Rigidbody* first = Box("First", Vector3(-3, 0.6f, 0));
  Box("Second", Vector3(3, 0.6f, 0));
  auto* onFirst = Recorder(first->gameObject());
  StepUntil([&] { return onGround->Count("CollisionEnter First") && onGround->Count("CollisionEnter Second"); });
  Steps(2);
  size_t firstEntries = onFirst->entries.size();
  first->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(onGround->Count("CollisionExit First"), 1);
  EXPECT_EQ(onFirst->entries.size(), firstEntries);  // the departed side hears nothing

  // Destroyed by a contact callback: the exit goes out in the same dispatch and still names it.
  onGround->onEvent = [&](const std::string& what, Collider* other) {
    if (what == "CollisionStay" && other && other->gameObject()->name == "Second") Object::Destroy(other->gameObject());
  };
  Steps(1);
  EXPECT_EQ(onGround->Count("CollisionExit Second"), 1);
  EXPECT_EQ(onGround->entries.back().text, "CollisionExit Second");
  EXPECT_EQ(onGround->entries.back().gameObject, "Second");
}

TEST_F(ContactsTest, ExitGraceStepsTolerateFlicker) {
  Physics::SetContactExitGraceSteps(3);
  GameObject* ground = Ground();
  auto* onGround = Recorder(ground);
  Rigidbody* box = Box("Hopper", Vector3(0, 0.6f, 0));
  StepUntil([&] { return onGround->Count("CollisionEnter Hopper") > 0; });
  Steps(2);
  // Two steps apart, then back: no exit, no second enter.
  box->transform()->SetPosition(Vector3(0, 2, 0));
  box->SetVelocity(Vector3());
  Steps(1);
  box->SetUseGravity(false);
  Steps(1);
  box->SetUseGravity(true);
  box->transform()->SetPosition(Vector3(0, 0.5f, 0));
  Steps(3);
  EXPECT_EQ(onGround->Count("CollisionExit Hopper"), 0);
  EXPECT_EQ(onGround->Count("CollisionEnter Hopper"), 1);
  // Apart for longer: the exit comes after the grace.
  box->transform()->SetPosition(Vector3(0, 5, 0));
  box->SetUseGravity(false);
  box->SetVelocity(Vector3());
  Steps(3);
  EXPECT_EQ(onGround->Count("CollisionExit Hopper"), 0);
  Steps(1);
  EXPECT_EQ(onGround->Count("CollisionExit Hopper"), 1);
}

}  // namespace
}  // namespace phys3d_test
