// Lifts, jump pads, springs, turning plates and the truck, on the prop gallery: the truck with a
// real bike (first entry only, back gate at 2 s, the drive 60 frames later, the front gate once, the
// bike handed back, a crash in the truck keeping the wreck whole), the lift's waypoints and return,
// a wreck thrown onto the jump pad and into the lift, the spring's one pop-up and its blasts.
#include <cmath>

#include "engine/physics2d/collider2d.h"
#include "game/props/Bikejump.h"
#include "game/props/Disablelift.h"
#include "game/props/Loopmove.h"
#include "game/props/enabellift.h"
#include "game/props/gearrotate.h"
#include "game/props/springPush.h"
#include "game/props/truckCarrier.h"
#include "prop_gallery_support.h"

using namespace eng;
using namespace proptest;

namespace {

class Carriers : public PropGallery {
 protected:
  // Rides the bike into the truck at 5 m/s and brakes it to a stop on the bed.
  RBike* LoadTruck(truckCarrier* carrier, float* entryTime = nullptr) {
    const float loaderX = carrier->transform()->position().x;
    RBike* bike = PutBike(loaderX - 6);
    if (!bike) return nullptr;
    Roll(bike, 5);
    FramesUntil([&] { return carrier->collidedOnce; }, 200);
    if (entryTime) *entryTime = Time::time();
    Hold(bike, "BackwardInput");
    FramesUntil([&] { return bike->body->velocity().x < 0.3f; }, 200);
    Lift();
    return bike;
  }
};

TEST_F(Carriers, TheTruckLoadsTheBikeDrivesItToTheMarkAndHandsItBack) {
  auto* carrier = Get<truckCarrier>("Truck/Loader");
  ASSERT_NE(carrier, nullptr);
  GameObject* truck = carrier->MoveObj.Get();
  GameObject* back = carrier->backGate.Get();
  GameObject* front = carrier->frontGate.Get();
  ASSERT_TRUE(truck && back && front && carrier->targetObj);
  const float backY = back->transform()->position().y, frontY = front->transform()->position().y;
  const float truckX = truck->transform()->position().x;

  float entryTime = 0;
  RBike* bike = LoadTruck(carrier, &entryTime);
  ASSERT_NE(bike, nullptr);
  ASSERT_TRUE(carrier->collidedOnce);
  EXPECT_EQ(carrier->targetReference->name, "coll_front_wheel");
  EXPECT_EQ(bike->transform()->parent(), truck->transform()) << "the bike rides in the truck";
  EXPECT_EQ(bike->holded, 0);

  // The gate closes and the truck may move 2 s after the entry.
  EXPECT_NEAR(back->transform()->position().y, backY, 1e-4f);
  FramesUntil([&] { return carrier->canMove; }, 200);
  ASSERT_TRUE(carrier->canMove);
  EXPECT_NEAR(Time::time() - entryTime, 2.0f, 0.021f);
  Frames(12);
  EXPECT_NEAR(back->transform()->position().y, backY + carrier->posToIncrease, 1e-3f);
  // Still for 60 frames after it may move, then 0.1 m per frame.
  EXPECT_NEAR(truck->transform()->position().x, truckX, 1e-4f);
  FramesUntil([&] { return carrier->count >= 59; }, 100);
  EXPECT_NEAR(truck->transform()->position().x, truckX, 1e-4f);
  Frames(1);
  EXPECT_NEAR(truck->transform()->position().x, truckX + 0.1f, 1e-4f);
  Frames(10);
  EXPECT_NEAR(truck->transform()->position().x, truckX + 1.1f, 1e-3f);

  // At the mark: handed back to the holder, the front gate lowered once.
  FramesUntil([&] { return carrier->frontGateOpen; }, 400);
  ASSERT_TRUE(carrier->frontGateOpen);
  EXPECT_GT(truck->transform()->position().x, carrier->targetObj->transform()->position().x);
  EXPECT_EQ(bike->transform()->parent(), bike->BikeParent->transform());
  Frames(30);
  const float truckAtMark = truck->transform()->position().x;
  EXPECT_NEAR(front->transform()->position().y, frontY - carrier->posToIncrease, 1e-3f);
  Frames(30);
  EXPECT_NEAR(front->transform()->position().y, frontY - carrier->posToIncrease, 1e-3f) << "lowered once";
  EXPECT_EQ(truck->transform()->position().x, truckAtMark) << "the truck stands";
  EXPECT_EQ(bike->holded, 0);

  // A later front-wheel entry changes nothing.
  GameObject* probe = GameObject::Create("coll_front_wheel");
  probe->transform()->SetPosition(carrier->transform()->position());
  probe->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  probe->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
  Frames(5);
  EXPECT_EQ(carrier->targetReference.Get(), bike->frontwheel->GetComponentInChildren<CircleCollider2D>()->gameObject());
}

TEST_F(Carriers, ACrashInTheTruckKeepsTheWreckWhole) {
  auto* carrier = Get<truckCarrier>("Truck/Loader");
  ASSERT_NE(carrier, nullptr);
  RBike* bike = LoadTruck(carrier);
  ASSERT_NE(bike, nullptr);
  ASSERT_TRUE(carrier->collidedOnce);
  bike->ConvertAnimToPhyChar();
  bike->ConvertBodyTo3D();
  ASSERT_EQ(bike->transform()->parent(), bike->bike3d_col->transform());
  FramesUntil([&] { return carrier->frontGateOpen; }, 600);
  ASSERT_TRUE(carrier->frontGateOpen);
  EXPECT_EQ(bike->transform()->parent(), bike->bike3d_col->transform()) << "the frame stays in the wreck";
  Frames(20);
  const float frontY = carrier->frontGate->transform()->position().y;
  EXPECT_LT(frontY, 0.1f) << "the gate still opens";
}

TEST_F(Carriers, ALiftVisitsItsWaypointsAndStopsAfterTheLast) {
  auto* lift = Get<Loopmove>("Lift/Platform");
  ASSERT_NE(lift, nullptr);
  EXPECT_FALSE(lift->enabled()) << "a lift waits for its start sensor";
  ASSERT_EQ(lift->waypoints.size(), 2u);
  const Vector3 wp0 = lift->waypoints[0]->position(), wp1 = lift->waypoints[1]->position();
  lift->SetEnabled(true);
  FramesUntil([&] { return lift->targetwaypoint == 1; }, 400);
  EXPECT_LE(Vector3::Distance(lift->transform()->position(), wp0), lift->waypointRadius + 0.05f);
  FramesUntil([&] { return !lift->enabled(); }, 400);
  ASSERT_FALSE(lift->enabled());
  EXPECT_EQ(lift->targetwaypoint, 0);
  // It stopped on reaching the last waypoint and took that frame's step toward the first.
  const Vector3 p = lift->transform()->position();
  EXPECT_LE(Vector3::Distance(p, wp1), lift->waypointRadius + lift->speed * 0.02f + 1e-3f);
  EXPECT_LT(Vector3::Distance(p, wp0), Vector3::Distance(wp1, wp0));
  Frames(20);
  EXPECT_EQ(lift->transform()->position(), p);

  // One waypoint: it stops once there.
  lift->waypoints.resize(1);
  lift->SetEnabled(true);
  FramesUntil([&] { return !lift->enabled(); }, 400);
  EXPECT_LE(Vector3::Distance(lift->transform()->position(), wp0), lift->waypointRadius + 0.05f);
}

TEST_F(Carriers, AWreckThrownIntoTheLiftStartsItAndRidesItUp) {
  auto* lift = Get<Loopmove>("Lift/Platform");
  auto* start = Get<enabellift>("Lift/Platform/StartSensor");
  ASSERT_TRUE(lift && start);
  const Vector3 home = lift->transform()->position();
  RBike* bike = PutBike(home.x - 20);
  ASSERT_NE(bike, nullptr);
  Rigidbody* wreck = ThrowWreck(bike, home + Vector3(0, 1.5f, 0), Vector3(0, -2, 0));
  ASSERT_NE(wreck, nullptr);
  FramesUntil([&] { return lift->enabled(); }, 150);
  EXPECT_TRUE(start->isactivate);
  ASSERT_TRUE(lift->enabled()) << "the wreck did not start the lift";
  Frames(40);
  EXPECT_EQ(wreck->transform()->parent(), lift->transform()) << "the wreck rides with the lift";
  EXPECT_GT(lift->transform()->position().y, home.y + 1.0f);
  EXPECT_GT(wreck->transform()->position().y, lift->transform()->position().y);

  // Lifted off the deck, the wreck is let go of at once; 10 s after it left the return sensor
  // the lift is back at its start, even with the wreck on it again.
  wreck->transform()->SetPosition(wreck->transform()->position() + Vector3(0, 3, 0));
  Frames(3);
  EXPECT_EQ(wreck->transform()->parent(), nullptr);
  FramesUntil([&] { return lift->transform()->position() == home; }, 600);
  EXPECT_EQ(lift->transform()->position(), home);
}

TEST_F(Carriers, AWreckOnTheJumpPadIsLiftedForThreeSeconds) {
  auto* pad = Get<Bikejump>("BouncePad/Pad");
  ASSERT_NE(pad, nullptr);
  const Vector3 at = pad->transform()->position();
  RBike* bike = PutBike(at.x - 20);
  ASSERT_NE(bike, nullptr);
  LogCapture log;
  Rigidbody* wreck = ThrowWreck(bike, at + Vector3(0, 1.0f, 0), Vector3(0, -3, 0));
  ASSERT_NE(wreck, nullptr);
  FramesUntil([&] { return pad->isjump; }, 100);
  ASSERT_TRUE(pad->isjump);
  EXPECT_TRUE(log.Contains("force"));
  EXPECT_EQ(pad->obj.Get(), wreck->gameObject());
  Frames(30);
  EXPECT_GT(wreck->velocity().y, 1.0f) << "2000 N every frame lifts the 100 kg copy";
  Frames(118);  // three seconds after the landing (150 frames) the lift ends
  EXPECT_TRUE(pad->isjump);
  Frames(3);
  EXPECT_FALSE(pad->isjump);
}

TEST_F(Carriers, TwoLandingsASecondApartEndTheLiftThreeSecondsAfterTheFirst) {
  auto* pad = Get<Bikejump>("BouncePad/Pad");
  ASSERT_NE(pad, nullptr);
  GameObject* box = GameObject::Create("Crate");
  box->transform()->SetPosition(pad->transform()->position() + Vector3(0, 0.6f, 0));
  box->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
  auto* rb = box->AddComponent<Rigidbody>();
  rb->SetMass(500);  // heavy enough to sit on the pad despite the lift
  Frames(1);
  FramesUntil([&] { return pad->isjump; }, 30);
  ASSERT_TRUE(pad->isjump);
  Frames(50);
  pad->OnCollisionEnter(Collision{});  // a second landing a second later
  Frames(97);
  EXPECT_TRUE(pad->isjump);
  Frames(5);
  EXPECT_FALSE(pad->isjump) << "the first sequence's end clears the lift";
}

TEST_F(Carriers, TheSpringPopsUpOnceAndBlastsTheBarrelOnEveryContact) {
  auto* spring = Get<springPush>("BlastWall/SpringYard/Spring");
  ASSERT_NE(spring, nullptr);
  Rigidbody* barrel = spring->bikeBody->GetComponent<Rigidbody>();
  ASSERT_NE(barrel, nullptr);
  Frames(30);  // the barrel settles on its stand
  const float springY = spring->transform()->position().y;
  LogCapture log;
  auto drop = [&](const char* name) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(spring->transform()->position() + Vector3(0, 1.0f, 0));
    g->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f, 0.4f, 0.4f));
    g->AddComponent<Rigidbody>();
    return g;
  };
  drop("Stone1");
  FramesUntil([&] { return !spring->colOnce; }, 60);
  ASSERT_FALSE(spring->colOnce);
  EXPECT_GE(log.Count("collision with Bouncer"), 1);
  Frames(2);
  EXPECT_GT(barrel->velocity().magnitude(), 0.5f) << "the barrel was not blasted";
  Frames(80);
  EXPECT_NEAR(spring->transform()->position().y, springY + 10, 0.05f);
  // Back down by hand, a second stone blasts the barrel again but the spring stays down.
  spring->transform()->SetPosition(spring->transform()->position() - Vector3(0, 10, 0));
  barrel->transform()->SetPosition(barrel->transform()->position());
  barrel->SetVelocity(Vector3(0, 0, 0));
  log.Clear();
  drop("Stone2");
  FramesUntil([&] { return log.Contains("collision with Bouncer"); }, 60);
  Frames(2);
  EXPECT_GT(barrel->velocity().magnitude(), 0.5f);
  Frames(60);
  EXPECT_NEAR(spring->transform()->position().y, springY, 0.05f);
}

TEST_F(Carriers, APlateTurnsPerFrameNotAtTimeScaleZeroAndLetsGoOfAPlayer) {
  auto* gear = Get<gearrotate>("Gear");
  ASSERT_NE(gear, nullptr);
  const float z0 = gear->transform()->localEulerAngles().z;
  Frames(10);
  EXPECT_NEAR(std::fmod(gear->transform()->localEulerAngles().z - z0 + 360, 360), 10 * gear->speed, 1e-2f);
  Time::SetTimeScale(0);
  Frames(10);
  Time::SetTimeScale(1);
  Frames(1);
  EXPECT_NEAR(std::fmod(gear->transform()->localEulerAngles().z - z0 + 360, 360), 11 * gear->speed, 1e-2f);

  GameObject* rider = GameObject::Create("Rider");
  rider->tag = "Player";
  rider->transform()->SetParent(gear->transform());
  Collision c;
  c.gameObject = rider;
  gear->OnCollisionExit(c);
  EXPECT_EQ(rider->transform()->parent(), nullptr);
}

}  // namespace
