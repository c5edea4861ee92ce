// Falling, collapsing and blasting props on the prop gallery: the ledge block under the wheels with
// its own random push per wheel, the "Reset" zone below it, the blasting wall (front wheel and
// Space, a further blast each time), the rolling rock put back every 5 s and its dust pad, and on
// the classic rig the collapsing bridge and the dropping pieces.
#include <cmath>

#include "engine/physics2d/collider2d.h"
#include "game/props/Bridge.h"
#include "game/props/Particlecreator.h"
#include "game/props/Resetpos.h"
#include "game/props/createcubes.h"
#include "game/props/enablerigids.h"
#include "game/props/fallingCube.h"
#include "game/props/fallingObjectTrigger.h"
#include "prop_gallery_support.h"

using namespace eng;
using namespace proptest;

namespace {

class Falling : public PropGallery {
 protected:
  static int CountNamed(const std::string& name) {
    int n = 0;
    for (GameObject* g : Runtime::Get().activeScene()->roots) n += g->name == name && !g->IsPendingDestroy();
    return n;
  }
  static GameObject* Wheel2D(const std::string& name, Vector3 at) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    g->AddComponent<Rigidbody2D>()->SetMass(10);
    g->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
    return g;
  }
};

TEST_F(Falling, TheLedgeBlockDropsAfterEachWheelWithItsOwnRandomPush) {
  auto* cube = Get<fallingCube>("Ledge/LipBlock/Top");
  ASSERT_NE(cube, nullptr);
  GameObject* block = cube->transform()->parent()->gameObject();
  EXPECT_EQ(block->GetComponent<Rigidbody>(), nullptr);
  const Vector3 top = cube->transform()->position();
  Wheel2D("coll_front_wheel", top + Vector3(0.3f, 0.4f, 0));
  Wheel2D("coll_rear_wheel", top + Vector3(-0.3f, 0.4f, 0));
  Wheel2D("BikeCollisionBody", top + Vector3(0, 1.2f, 0));  // no wheel: no push
  // Both wheels land at once; 0.4 s later, in one frame, two pushes with two draws.
  Rng::State before{};
  int frames = 0;
  while (!block->GetComponent<Rigidbody>() && frames++ < 60) {
    before = Random::GetState();
    Frames(1);
  }
  Rigidbody* rb = block->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr) << "the parent got no body";
  EXPECT_EQ(block->GetComponents<Rigidbody>().size(), 1u);
  Rng replay;
  replay.SetState(before);
  const int f1 = replay.Range(-200, -600), f2 = replay.Range(-200, -600);
  for (int f : {f1, f2}) {
    EXPECT_GE(f, -599);
    EXPECT_LE(f, -200);
  }
  EXPECT_EQ(cube->randomForce, static_cast<float>(f2));
  const float vy = rb->velocity().y;
  Frames(1);  // the pushes apply in the next step, with gravity
  EXPECT_NEAR(rb->velocity().y - vy, (f1 + f2) / rb->mass() * 0.02f - 9.81f * 0.02f, 0.05f);
}

TEST_F(Falling, TheResetZoneBelowPutsTheBlockBackKeepingItsSpeed) {
  auto* reset = Get<Resetpos>("Ledge/LipBlock");
  ASSERT_NE(reset, nullptr);
  struct Row {
    const char* zone;
    bool resets;
  };
  GameObject* zone = Get("Ledge/Reset");
  ASSERT_NE(zone, nullptr);
  auto* rb = reset->gameObject()->AddComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  for (Row row : {Row{"reset", false}, Row{"ResetZone", false}, Row{"Reset", true}}) {
    SCOPED_TRACE(row.zone);
    zone->name = row.zone;
    reset->transform()->SetPosition(reset->Startpos);
    rb->SetVelocity(Vector3(0, 0, 0));
    bool back = false;
    float lowest = 1e9f;
    for (int f = 0; f < 80 && !back; ++f) {
      float y = reset->transform()->position().y;
      Frames(1);
      lowest = std::min(lowest, y);
      back = reset->transform()->position().y > y + 1.0f;
    }
    EXPECT_EQ(back, row.resets) << "lowest " << lowest;
    if (row.resets) {
      EXPECT_LT(rb->velocity().y, -3.0f) << "the speed is kept";
    }
  }
}

TEST_F(Falling, TheWallBlastsASecondAfterTheFrontWheelAndAgainOnEverySpace) {
  auto* wall = Get<enablerigids>("BlastWall/BlastZone");
  ASSERT_NE(wall, nullptr);
  Transform* bricks = wall->blastobj.Get();
  ASSERT_NE(bricks, nullptr);
  ASSERT_FALSE(bricks->children().empty());
  const float zoneX = wall->transform()->position().x;
  RBike* bike = PutBike(zoneX - 6);
  ASSERT_NE(bike, nullptr);
  Transform* colFront = bike->bike3d_col->transform()->Find("ColFront");
  ASSERT_NE(colFront, nullptr);
  EXPECT_EQ(colFront->gameObject()->tag, "Frontwheel");
  Roll(bike, 6);
  // The copy's front wheel (0.3 m round) reaches the zone (0.8 m thick): a second later, the blast.
  FramesUntil([&] { return colFront->position().x + 0.3f >= zoneX - 0.4f; }, 100);
  Frames(47);
  for (Transform* b : bricks->children()) EXPECT_EQ(b->gameObject()->GetComponent<Rigidbody>(), nullptr);
  Frames(4);
  for (Transform* b : bricks->children()) {
    auto* rb = b->gameObject()->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr) << b->gameObject()->name;
    EXPECT_FLOAT_EQ(rb->mass(), 0.1f);
    EXPECT_TRUE(b->gameObject()->GetComponent<Collider>()->enabled());
  }
  EXPECT_EQ(CountNamed("Blast(Clone)"), static_cast<int>(bricks->children().size()));
  Frames(3);
  // Pushed up: 50 × (1 − d/1000) N for one step on 0.1 kg, d from (0, 0, −1).
  for (Transform* b : bricks->children()) {
    float d = Vector3::Distance(b->position(), Vector3(0, 0, -1));
    EXPECT_GT(b->gameObject()->GetComponent<Rigidbody>()->velocity().y, 0.5f * 50 * (1 - d / 1000) / 0.1f * 0.02f);
  }
  Frames(60);
  EXPECT_EQ(CountNamed("Blast(Clone)"), 0) << "the effects live a second";

  // Space: a further blast, a second later, on the bodies the bricks already have.
  Frames(60);
  Input::SimulateKey(KeyCode::Space, true);
  Frames(1);
  Input::SimulateKey(KeyCode::Space, false);
  Frames(52);
  EXPECT_EQ(CountNamed("Blast(Clone)"), static_cast<int>(bricks->children().size()));
  for (Transform* b : bricks->children()) EXPECT_EQ(b->gameObject()->GetComponents<Rigidbody>().size(), 1u);
}

TEST_F(Falling, TheRockIsPutBackStillEveryFiveSecondsAndRaisesDustOnThePad) {
  auto* rock = Get<createcubes>("RockDust/Rock");
  auto* pad = Get<Particlecreator>("RockDust/DustPad");
  ASSERT_TRUE(rock && pad);
  Rigidbody* rb = rock->GetComponent<Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(rock->startpos, rock->transform()->position());
  // The first put-back at 1 s, then every 5 s: just after each, the rock is at its start, still.
  int dust = 0;
  for (float at : {1.0f, 6.0f, 11.0f}) {
    SCOPED_TRACE(at);
    FramesUntil(
        [&] {
          dust = std::max(dust, CountNamed("Dust(Clone)"));
          return Time::time() >= at - 0.1f;
        },
        600);
    EXPECT_GT(Vector3::Distance(rock->transform()->position(), rock->startpos), 0.05f) << "it did not roll";
    FramesUntil([&] { return Time::time() >= at + 0.05f; }, 20);
    EXPECT_LT(Vector3::Distance(rock->transform()->position(), rock->startpos), 0.1f);
  }
  // Each roll ended on the pad, raising dust at each of the pad's markers.
  EXPECT_EQ(dust, pad->transform()->childCount());
}

TEST_F(Falling, TheBridgeFallsBehindTheRearWheelAndIsRebuiltAtRest) {
  auto* bridge = Get<Bridge>("ClassicRig/Bridge");
  GameObject* rear = Get("ClassicRig/rear wheel");
  ASSERT_TRUE(bridge && rear);
  EXPECT_FALSE(GameObject::Find("ClassicRig/BlastMark")) << "the marker is switched off";
  Rigidbody* rb = bridge->GetComponent<Rigidbody>();
  Rigidbody* wheel = rear->GetComponent<Rigidbody>();
  ASSERT_TRUE(rb && wheel);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    // Onto the bridge: nothing happens.
    wheel->transform()->SetPosition(bridge->startpos + Vector3(0, 0.55f, 0));
    wheel->SetVelocity(Vector3(0, 0, 0));
    Frames(20);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(CountNamed("Blast(Clone)"), 0);
    // Off it: a blast at once, the fall 0.1 s later.
    wheel->transform()->SetPosition(bridge->startpos + Vector3(-8, 3, 0));
    Frames(2);
    EXPECT_EQ(CountNamed("Blast(Clone)"), 1);
    EXPECT_TRUE(rb->isKinematic());
    Frames(5);
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
    Frames(60);
    EXPECT_LT(rb->transform()->position().y, bridge->startpos.y - 1);
    EXPECT_EQ(CountNamed("Blast(Clone)"), 0) << "the blast lives 1.25 s";
    // Rebuilt at 6.4 s, kinematic, without gravity, at rest.
    Frames(252);
    EXPECT_FALSE(rb->isKinematic()) << "not before 6.4 s";
    Frames(6);
    EXPECT_EQ(rb->transform()->position(), bridge->startpos);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_FALSE(rb->useGravity());
    wheel->transform()->SetPosition(bridge->startpos + Vector3(-12, 3, 0));
  }
}

TEST_F(Falling, TheDropSensorDropsEveryPieceAndAgainOnTheNextWheel) {
  auto* sensor = Get<fallingObjectTrigger>("ClassicRig/DropSensor");
  GameObject* front = Get("ClassicRig/front wheel");
  ASSERT_TRUE(sensor && front && sensor->objtoFall);
  LogCapture log;
  for (int hit = 0; hit < 2; ++hit) {
    SCOPED_TRACE("hit " + std::to_string(hit));
    Rigidbody* wheel = front->GetComponent<Rigidbody>();
    wheel->transform()->SetPosition(sensor->transform()->position() + Vector3(0, 0.6f, 0));
    wheel->SetVelocity(Vector3(0, -1, 0));
    Frames(15);
    wheel->transform()->SetPosition(sensor->transform()->position() + Vector3(0, 6, 0));
    Frames(15);
    for (Transform* piece : sensor->objtoFall->transform()->children()) {
      auto bodies = piece->gameObject()->GetComponents<Rigidbody>();
      ASSERT_EQ(bodies.size(), 1u) << piece->gameObject()->name;
      EXPECT_LT(bodies[0]->velocity().y, -3.9f) << piece->gameObject()->name << " was not pushed";
      EXPECT_GE(sensor->randomForce, -599);
      EXPECT_LE(sensor->randomForce, -200);
      // Held still without gravity: only a push of the next hit can move it now.
      bodies[0]->SetVelocity(Vector3(0, 0, 0));
      bodies[0]->SetUseGravity(false);
    }
  }
  EXPECT_EQ(log.Count(LogLevel::Warning, "refus"), 0);
}

}  // namespace
