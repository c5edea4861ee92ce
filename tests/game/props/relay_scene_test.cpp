// The trigger relay and the props it starts, on the prop gallery: which colliders fire a zone and
// how often, "Startnow" reaching the receivers above the referenced object, the bounce pad's
// relaunch after it re-arms its zone, the point mover's re-arm bound, its lift before the move,
// paths by name, the pushed cart, and the plank span's drop and restore.
#include <cmath>

#include "engine/physics2d/collider2d.h"
#include "engine/tween/tween.h"
#include "game/props/Bounceobj.h"
#include "game/props/Checktriggeraction.h"
#include "game/props/Enablegravity.h"
#include "game/props/Movefwd.h"
#include "game/props/Moveinpath.h"
#include "prop_gallery_support.h"

using namespace eng;
using namespace proptest;

namespace {

class Relay : public PropGallery {
 protected:
  // A free 2D body named `name` (a stand-in for a wheel or the rider) dropped through a zone.
  static GameObject* Probe(const std::string& name, Vector2 at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(Vector3(at.x, at.y, 0));
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    g->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    return g;
  }
  // Sends a probe through the zone at x from the left, at 10 m/s.
  static void PassThrough(const std::string& name, float zoneX) {
    GameObject* p = Probe(name, Vector2(zoneX - 2, 1));
    p->GetComponent<Rigidbody2D>()->SetVelocity(Vector2(10, 0));
    Frames(25);
    Object::Destroy(p);
    Frames(1);
  }
  static void PressRightControl() {
    Input::SimulateKey(KeyCode::RightControl, true);
    Frames(1);
    Input::SimulateKey(KeyCode::RightControl, false);
  }
};

TEST_F(Relay, OnlyTheFrontWheelFiresAZoneAndOnlyOnceUntilReset) {
  auto* zone = Get<Checktriggeraction>("Relay_Barrier/Zone");
  GameObject* barrier = Get("Relay_Barrier/Barrier");
  ASSERT_TRUE(zone && barrier);
  const float zx = zone->transform()->position().x;
  struct Row {
    const char* collider;
    bool fires;
  };
  for (Row row : {Row{"coll_rear_wheel", false}, Row{"BikeCollisionBody", false}, Row{"Something", false},
                  Row{"coll_front_wheel", true}}) {
    SCOPED_TRACE(row.collider);
    PassThrough(row.collider, zx);
    EXPECT_EQ(zone->Isaction, row.fires);
    EXPECT_EQ(barrier->transform()->localPosition().y > 1.0f, row.fires) << barrier->transform()->localPosition().y;
  }
  // Fired: put the barrier down again; a second front wheel does nothing until a "Reset".
  Frames(40);
  EXPECT_NEAR(barrier->transform()->localPosition().y, 4.5f, 1e-4f);
  barrier->transform()->SetLocalPosition(Vector3(0, 0, 0));
  PassThrough("coll_front_wheel", zx);
  EXPECT_NEAR(barrier->transform()->localPosition().y, 0.0f, 1e-4f);
  zone->gameObject()->SendMessageUpwards("Reset");
  EXPECT_FALSE(zone->Isaction);
  PassThrough("coll_front_wheel", zx);
  EXPECT_TRUE(zone->Isaction);
  EXPECT_GT(barrier->transform()->localPosition().y, 1.0f);
}

TEST_F(Relay, StartnowReachesTheReferencedObjectAndItsAncestors) {
  auto* zone = Get<Checktriggeraction>("Relay_Barrier/Zone");
  GameObject* barrier = Get("Relay_Barrier/Barrier");
  ASSERT_TRUE(zone && barrier);
  // Pointed at a part below the barrier, the message still finds the barrier's mover above it.
  zone->Refobj = GameObject::Find("Relay_Barrier/Barrier/Boom");
  ASSERT_TRUE(zone->Refobj);
  PassThrough("coll_front_wheel", zone->transform()->position().x);
  Frames(40);
  EXPECT_NEAR(barrier->transform()->localPosition().y, 4.5f, 1e-4f);

  // An empty reference fires the zone without effect.
  auto* signZone = Get<Checktriggeraction>("Relay_Sign/Zone");
  GameObject* sign = Get("Relay_Sign/Sign");
  ASSERT_TRUE(signZone && sign);
  signZone->Refobj = nullptr;
  Vector3 before = sign->transform()->position();
  PassThrough("coll_front_wheel", signZone->transform()->position().x);
  Frames(80);
  EXPECT_TRUE(signZone->Isaction);
  EXPECT_EQ(sign->transform()->position(), before);
}

TEST_F(Relay, TheSignTurnsAfterItsDelayAndSlidesAsideAtOnce) {
  auto* zone = Get<Checktriggeraction>("Relay_Sign/Zone");
  GameObject* sign = Get("Relay_Sign/Sign");
  GameObject* section = Get("Relay_Sign");
  ASSERT_TRUE(zone && sign && section);
  LogCapture log;
  PassThrough("coll_front_wheel", zone->transform()->position().x);
  EXPECT_EQ(log.Count("rotate?? "), 1);
  Frames(100);
  EXPECT_NEAR(sign->transform()->position().x, section->transform()->position().x + 7.0f, 1e-3f);
  EXPECT_NEAR(sign->transform()->localEulerAngles().y, 80.0f, 0.05f);
}

TEST_F(Relay, TheBouncePadLaunchesTheBikeAgainOnceItHasReArmedItsZone) {
  auto* zone = Get<Checktriggeraction>("BouncePad/Zone");
  auto* pad = Get<Bounceobj>("BouncePad/Pad");
  ASSERT_TRUE(zone && pad);
  const float padX = pad->transform()->position().x;
  EXPECT_TRUE(pad->GetComponent<Rigidbody2D>()->isKinematic());
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    RBike* bike = RBike::obj.Get();
    if (!bike) bike = PutBike(padX - 8);
    ASSERT_NE(bike, nullptr);
    // Back before the pad, rolling at 6 m/s.
    bike->transform()->SetPosition(Vector3(padX - 8, bike->wheelradius + 0.04f, 0));
    bike->transform()->SetRotation(Quaternion::identity());
    Roll(bike, 0);
    Frames(30);
    ASSERT_FALSE(zone->Isaction);
    Roll(bike, 6);
    float top = -1;
    int fired = -1;
    for (int f = 0; f < 90; ++f) {
      Frames(1);
      if (fired < 0 && zone->Isaction) fired = f;
      top = std::max(top, bike->body->velocity().y);
    }
    ASSERT_GE(fired, 0) << "the zone did not fire";
    EXPECT_GT(top, 2.0f) << "the pad did not launch the bike";
    // A second later the pad re-arms its zone.
    FramesUntil([&] { return !zone->Isaction; }, 60);
    EXPECT_FALSE(zone->Isaction);
    EXPECT_EQ(pad->transform()->position(), pad->Initpos);
  }
}

TEST_F(Relay, APointMoverAnswersAsManyTimesAsItsListAllows) {
  auto* mover = Get<Moveinpath>("Relay_PointSlab/Slab");
  ASSERT_NE(mover, nullptr);
  EXPECT_EQ(mover->Triggerobj.Get(), GameObject::Find("Relay_PointSlab/Zone"));
  struct Row {
    int length;
    int answers;
  };
  const Vector3 home = mover->transform()->position();
  for (Row row : {Row{0, 1}, Row{1, 1}, Row{3, 3}}) {
    SCOPED_TRACE("Movepos of length " + std::to_string(row.length));
    mover->Movepos.assign(row.length, Vector3(0, 0, 0));
    mover->Count = 0;
    mover->transform()->SetPosition(home);
    GameObject::Find("Relay_PointSlab/Zone")->SendMessageUpwards("Reset");
    int answers = 0;
    for (int press = 0; press < 5; ++press) {
      mover->transform()->SetPosition(home);
      PressRightControl();
      if (Tween::Count(mover->gameObject()) > 0) ++answers;
      Frames(150);  // the move and the re-arm after it
    }
    EXPECT_EQ(answers, row.answers);
  }
}

TEST_F(Relay, APointMoverLiftsFirstThenMovesToItsGoal) {
  auto* mover = Get<Moveinpath>("Relay_PointSlab/Slab");
  GameObject* goal = Get("Relay_PointSlab/Goal");
  ASSERT_TRUE(mover && goal);
  const Vector3 start = mover->transform()->position();
  PressRightControl();
  Frames(8);  // the 0.15 s lift, and 0.01 s of the move
  Vector3 lifted = mover->transform()->position();
  EXPECT_NEAR(lifted.y, start.y + mover->Heightvalue, 0.01f);
  EXPECT_NEAR(lifted.x, start.x, 0.1f);
  Frames(110);
  EXPECT_LT(Vector3::Distance(mover->transform()->position(), goal->transform()->position()), 1e-3f);
}

TEST_F(Relay, APathMoverFollowsItsNamedPathAndAnUnknownNameMovesNothing) {
  auto* mover = Get<Moveinpath>("PathSlab");
  GameObject* last = Get("GalleryPath/N3");
  ASSERT_TRUE(mover && last);
  const Vector3 start = mover->transform()->position();
  mover->Pathstring = "NoSuchPath";
  LogCapture log;
  mover->Startnow();
  Frames(200);
  EXPECT_EQ(mover->transform()->position(), start);
  EXPECT_TRUE(log.Contains("NoSuchPath"));

  mover->Pathstring = "GalleryPath";
  mover->Startnow();
  Frames(200);
  EXPECT_LT(Vector3::Distance(mover->transform()->position(), last->transform()->position()), 1e-3f);
}

TEST_F(Relay, TheCartIsPushedOnlyOnItsRailAndOnlyBelowItsTopSpeed) {
  auto* cart = Get<Movefwd>("Relay_Cart/Cart");
  ASSERT_NE(cart, nullptr);
  Rigidbody2D* rb = cart->Rigidobj.Get();
  ASSERT_NE(rb, nullptr);
  ASSERT_FLOAT_EQ(rb->mass(), 2.0f);
  Frames(10);  // settled on the rail
  struct Row {
    const char* what;
    bool started;
    float speed;
    float lift;  // metres above the rail
    float dv;    // velocity change along x over one step
  };
  // Force = right × mass × Speedmove = 10 N on 2 kg: 0.1 m/s per 0.02 s step.
  for (Row row : {Row{"not started", false, 0, 0, 0}, Row{"started", true, 0, 0, 0.1f},
                  Row{"at top speed", true, 5.0f, 0, 0}, Row{"off the rail", true, 0, 2.0f, 0}}) {
    SCOPED_TRACE(row.what);
    cart->Isstart = row.started;
    Vector3 p = cart->transform()->position();
    cart->transform()->SetPosition(
        Vector3(p.x, GameObject::Find("Relay_Cart/Constant (4)")->transform()->position().y + 0.35f + row.lift, p.z));
    rb->SetVelocity(Vector2(row.speed, 0));
    rb->SetGravityScale(row.lift > 0 ? 0.0f : 1.0f);
    Frames(2);
    float v0 = rb->velocity().x;
    Frames(1);
    EXPECT_NEAR(rb->velocity().x - v0, row.dv, 0.01f);
  }
}

TEST_F(Relay, PlanksFallHalfASecondAfterTheZoneAndComeBackToRest) {
  auto* span = Get<Enablegravity>("Planks/Planks");
  auto* zone = Get<Checktriggeraction>("Planks/Zone");
  ASSERT_TRUE(span && zone);
  ASSERT_EQ(span->allrigids.size(), 6u);
  EXPECT_EQ(span->Triggerobj.Get(), GameObject::Find("Planks/Zone")) << "the first zone below the root";
  for (auto& h : span->allrigids) EXPECT_TRUE(h->isKinematic());
  PressRightControl();
  Frames(24);
  for (auto& h : span->allrigids) EXPECT_TRUE(h->isKinematic()) << "freed before half a second";
  Frames(2);
  for (auto& h : span->allrigids) EXPECT_FALSE(h->isKinematic());
  Frames(40);
  for (size_t i = 0; i < span->allrigids.size(); ++i) EXPECT_LT(span->allrigids[i]->position().y, span->pos[i].y - 1);

  // Put back, the planks stand still where they started, and the first zone is re-armed.
  span->Resetagain();
  Frames(30);
  for (size_t i = 0; i < span->allrigids.size(); ++i) {
    Rigidbody2D* rb = span->allrigids[i].Get();
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_LT(Vector3::Distance(rb->transform()->position(), span->pos[i]), 1e-4f) << i;
    EXPECT_EQ(rb->velocity(), Vector2(0, 0)) << i;
  }
  EXPECT_FALSE(GameObject::Find("Planks/Zone")->GetComponent<Checktriggeraction>()->Isaction);
}

TEST_F(Relay, RestoringMismatchedListsRestoresWhatAllThreeHoldAndSaysSoOnce) {
  auto* span = Get<Enablegravity>("Planks/Planks");
  ASSERT_NE(span, nullptr);
  // The scene's lists are only appended to: here one more body than positions and rotations
  // (the cart's), and one recorded body gone.
  Rigidbody2D* extra = GameObject::Find("Relay_Cart/Cart")->GetComponent<Rigidbody2D>();
  span->allrigids.emplace_back(extra);
  Object::DestroyImmediate(span->allrigids[2]->gameObject());
  PressRightControl();
  Frames(60);
  LogCapture log;
  GameObject::Find("Planks/Zone")->GetComponent<Checktriggeraction>()->Isaction = true;
  span->Resetagain();
  span->Resetagain();
  Frames(5);
  EXPECT_EQ(log.Count(LogLevel::Warning, "do not match"), 1);
  EXPECT_EQ(log.Count("Count is 7"), 2);
  EXPECT_FALSE(extra->isKinematic()) << "a body without a recorded pose is left alone";
  for (size_t i : {0u, 1u, 3u, 4u, 5u})
    EXPECT_LT(Vector3::Distance(span->allrigids[i]->transform()->position(), span->pos[i]), 1e-4f) << i;
  EXPECT_FALSE(GameObject::Find("Planks/Zone")->GetComponent<Checktriggeraction>()->Isaction);
}

}  // namespace
