// A crash of the current bike, ridden into obstacles on a flat track: the slow-motion and fail
// timeline on the test clock, the hand-over to the 3D copy, one crash per ride, the water trigger,
// opponents, a finished level, level pieces switching to 3D and the right-leg sensor.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics3d/joint.h"
#include "engine/render/mesh_renderer.h"
#include "game/ride/CharController.h"
#include "game/ride/CollisionConverter.h"
#include "game/ride/Collisioncheck.h"
#include "game/ride/GameController.h"
#include "game/ride/RCollisionTester.h"
#include "game/ride/SmoothFollowCs.h"
#include "ride_test_support.h"

using namespace ridetest;

namespace {

class BikeCrashTest : public RideTest {
 protected:
  void SetUp() override {
    RideTest::SetUp();
    GameController::isLevelCompleted = false;
    failHandler_ = GameController::levelFailEvent.Add([this] { ++fails_; });
  }
  void TearDown() override {
    GameController::levelFailEvent.Remove(failHandler_);
    GameController::isLevelCompleted = false;
    Time::SetTimeScale(1);
    RideTest::TearDown();
  }

  // A static block across the rider's path, clear of the frame and the wheels.
  static GameObject* Wall(float x, const char* name = "Wall", bool trigger = false) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(Vector3(x, 2.1f, 0));
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetSize(Vector2(0.4f, 1.8f));
    box->SetIsTrigger(trigger);
    return g;
  }
  // The same block loose and light, so that hitting it hardly slows the bike.
  static GameObject* Crate(float x) {
    GameObject* g = Wall(x, "Crate");
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->SetMass(1);
    rb->SetGravityScale(0);
    return g;
  }

  // Rides at full throttle until the bike crashes or `maxFrames` pass; returns the frames ridden.
  int RideUntilCrash(RBike* bike, int maxFrames = 200) {
    Press(bike, "ForwardInput");
    int f = 0;
    while (bike->holded == 0 && f < maxFrames) {
      lastVelocity_ = bike->body->velocity();
      Frames(1);
      ++f;
    }
    return f;
  }

  int fails_ = 0;
  int failHandler_ = 0;
  Vector2 lastVelocity_;
};

TEST_F(BikeCrashTest, ContactCrashTimelineOnGameTime) {
  LogCapture log;
  auto* cam = GameObject::Create("Main Camera")->AddComponent<SmoothFollowCs>();
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  EXPECT_EQ(cam->player.Get(), bike->transform());
  EXPECT_EQ(cam->playerhead.Get(), bike->Hipp->transform());
  Wall(12);
  RideUntilCrash(bike);
  ASSERT_EQ(bike->holded, 1);
  const double crashedAt = Time::time();
  EXPECT_TRUE(MenuSession::goingtoFail);
  EXPECT_EQ(cam->player.Get(), bike->Hipp->transform());  // the camera follows the rider now
  EXPECT_EQ(log.Count("notify lfail to GameCOntroller"), 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), RCollisionTester::kSlowTimeScale);

  double normalAt = -1, releasedAt = -1, failedAt = -1;
  for (int f = 0; f < 400 && releasedAt < 0; ++f) {
    Frames(1);
    double now = Time::time();
    if (normalAt < 0 && Time::timeScale() == 1.0f) normalAt = now;
    if (failedAt < 0 && fails_ > 0) failedAt = now;
    if (releasedAt < 0 && bike->holded == 2) releasedAt = now;
  }
  // Frames of 0.02 s real time last 0.006 s of game time in slow motion.
  EXPECT_NEAR(normalAt - crashedAt, 0.2, 0.01);
  EXPECT_NEAR(failedAt - crashedAt, 2.0, 0.025);
  EXPECT_NEAR(releasedAt - normalAt, 2.0, 0.025);
  EXPECT_EQ(fails_, 1);
  EXPECT_EQ(log.Count("Notifying level fail.. in Rbike Game_Main"), 1);
  EXPECT_EQ(log.Count("normal"), 1);
}

class EditorSceneCrashTest : public BikeCrashTest, public ::testing::WithParamInterface<const char*> {
 protected:
  std::string SceneName() const override { return GetParam(); }
};

TEST_P(EditorSceneCrashTest, CrashEndsSoonerAndRaisesNoFail) {
  LogCapture log;
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  Wall(12);
  RideUntilCrash(bike);
  ASSERT_EQ(bike->holded, 1);
  const double crashedAt = Time::time();
  double notedAt = -1;
  const std::string line = std::string("Notifying level fail.. in Rbike ") + GetParam();
  for (int f = 0; f < 600 && Time::time() - crashedAt < 3; ++f) {
    Frames(1);
    if (notedAt < 0 && log.Contains(line)) notedAt = Time::time();
  }
  EXPECT_NEAR(notedAt - crashedAt, 0.5, 0.025);
  EXPECT_EQ(fails_, 0);
  EXPECT_EQ(log.Count("notify lfail to GameCOntroller"), 0);
  EXPECT_TRUE(bike->PhChar->activeInHierarchy());  // the ragdoll still shows
}

INSTANTIATE_TEST_SUITE_P(EditorScenes, EditorSceneCrashTest, ::testing::Values("LevelEditor", "LEVEL_USERS"));

TEST_F(BikeCrashTest, HandOverGivesTheRagdollAndTheCopyTheFramesSpeed) {
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  Crate(12);
  RideUntilCrash(bike);
  ASSERT_EQ(bike->holded, 1);
  const float vx = lastVelocity_.x;
  ASSERT_GT(vx, 8.0f);

  auto* hips = bike->Hipp->GetComponent<Rigidbody>();
  EXPECT_NEAR(hips->velocity().x, 3 * vx, 0.15f * vx);
  auto* copy = bike->bike3d_col->GetComponent<Rigidbody>();
  EXPECT_FALSE(copy->isKinematic());
  EXPECT_NEAR(copy->velocity().x, 2 * vx, 0.1f * vx);
  for (Rigidbody2D* rb : {bike->body.Get(), bike->frontwheel.Get(), bike->backwheel.Get()}) {
    SCOPED_TRACE(rb->gameObject()->name);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->velocity().x, 0.0f);
    EXPECT_EQ(rb->velocity().y, 0.0f);
    EXPECT_EQ(rb->angularVelocity(), 0.0f);
  }
  // The bike now hangs from its 3D copy; the ragdoll and the copy are on their own.
  EXPECT_EQ(bike->transform()->parent(), bike->bike3d_col->transform());
  EXPECT_EQ(bike->bike3d_col->transform()->parent(), nullptr);
  EXPECT_EQ(bike->PhChar->transform()->parent(), nullptr);
  ASSERT_TRUE(bike->fullset);
  EXPECT_EQ(bike->fullset->name, "BikeHolder(Clone)");

  Frames(1);
  for (auto* holder : {&bike->rightLeg, &bike->leftleg, &bike->righthand, &bike->lefthand}) {
    SCOPED_TRACE((*holder)->name);
    EXPECT_FALSE((*holder)->activeInHierarchy());
    EXPECT_FALSE((*holder)->GetComponent<HingeJoint>()->isBuilt());
  }
  // The frozen 2D bike rides along with the copy, and the riding stops for good.
  float frameX = bike->transform()->position().x;
  Frames(10);
  EXPECT_GT(bike->transform()->position().x, frameX + 1.0f);
  EXPECT_TRUE(bike->body->isKinematic());
  EXPECT_EQ(bike->body->velocity().x, 0.0f);
}

TEST_F(BikeCrashTest, OneCrashIsOneCrash) {
  LogCapture log;
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  Frames(1);
  // Two sensors of the rider touch the same block in one step: the dispatcher calls both.
  GameObject* wall = Wall(bike->transform()->position().x + 1);
  Collision2D hit;
  hit.collider = wall->GetComponent<Collider2D>();
  hit.gameObject = wall;
  hit.transform = wall->transform();
  auto* body = GameObject::Find("BikeCollisionBody")->GetComponent<RCollisionTester>();
  auto* head = GameObject::Find("HeadCollision")->GetComponent<RCollisionTester>();
  body->OnCollisionEnter2D(hit);
  auto* hips = bike->Hipp->GetComponent<Rigidbody>();
  Vector3 released = hips->velocity();
  head->OnCollisionEnter2D(hit);
  EXPECT_TRUE(body->collided);
  EXPECT_TRUE(head->collided);
  EXPECT_EQ(hips->velocity(), released);
  EXPECT_EQ(log.Count("notify lfail to GameCOntroller"), 1);
  // The water and the right leg may ask again later: nothing is released or scheduled twice.
  bike->ConvertAnimToPhyChar();
  bike->ConvertBodyTo3D();
  EXPECT_EQ(hips->velocity(), released);
  ASSERT_TRUE(bike->fullset);
  EXPECT_EQ(bike->fullset->name, "BikeHolder(Clone)");
  EXPECT_EQ(log.Count("notify lfail to GameCOntroller"), 1);
  Frames(300);  // past the fail and the camera release, in slow motion and after
  EXPECT_EQ(fails_, 1);
  EXPECT_EQ(log.Count("normal"), 1);
  EXPECT_EQ(bike->holded, 2);
  // Driving stays off once the camera is released too.
  Press(bike, "ForwardInput");
  Frames(5);
  EXPECT_EQ(bike->_vertical, 0.0f);
  EXPECT_TRUE(bike->body->isKinematic());
}

TEST_F(BikeCrashTest, WaterCrashesWithoutSlowMotion) {
  LogCapture log;
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  Wall(12, "waterTrigger", true);
  RideUntilCrash(bike);
  ASSERT_EQ(bike->holded, 1);
  EXPECT_TRUE(bike->body->isKinematic());
  Frames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(log.Count("notify lfail to GameCOntroller"), 1);
  Frames(120);
  EXPECT_EQ(fails_, 1);
  EXPECT_EQ(bike->holded, 1);  // no camera release without the contact path
}

TEST_F(BikeCrashTest, OpponentsAndOtherTriggersDoNotCrash) {
  struct Row {
    const char* name;
    const char* tag;
    int layer;
    bool trigger;
  };
  const Row rows[] = {
      {"OpponentWall", "Opponent", 0, false}, {"OpponentBike", "Untagged", 0, true},
      {"waterTrigger", "Untagged", 22, true}, {"waterTrigger", "Opponent", 0, true},
      {"Coin", "Untagged", 0, true},
  };
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  float x = 10;
  for (const Row& r : rows) {
    GameObject* g = Wall(x, r.name, r.trigger);
    g->tag = r.tag;
    g->SetLayer(r.layer);
    if (!r.trigger) {
      // A light loose block that the rider knocks out of the way.
      auto* rb = g->AddComponent<Rigidbody2D>();
      rb->SetMass(0.5f);
      rb->SetGravityScale(0);
    }
    x += 8;
  }
  RideUntilCrash(bike, 220);
  EXPECT_GT(bike->transform()->position().x, x);
  EXPECT_EQ(bike->holded, 0);
  EXPECT_FALSE(bike->crashStarted());
}

TEST_F(BikeCrashTest, CrashAfterTheFinishReleasesTheRiderOnly) {
  LogCapture log;
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  Wall(12);
  GameController::isLevelCompleted = true;
  RideUntilCrash(bike);
  ASSERT_EQ(bike->holded, 1);
  EXPECT_FALSE(bike->handedOver());
  EXPECT_FALSE(bike->body->isKinematic());
  EXPECT_TRUE(bike->bike3d_col->GetComponent<Rigidbody>()->isKinematic());
  EXPECT_FALSE(MenuSession::goingtoFail);
  Frames(150);
  EXPECT_EQ(fails_, 0);
  EXPECT_EQ(log.Count("notify lfail"), 0);
}

TEST_F(BikeCrashTest, LevelPieceTouchedByTheCrashSwitchesTo3D) {
  LogCapture log;
  // root (converter) → parts with a drawn mesh → one child each carrying the 2D collider.
  GameObject* piece = GameObject::Create("Piece");
  GameObject* part = GameObject::Create("Block");
  part->transform()->SetParent(piece->transform());
  part->transform()->SetPosition(Vector3(12, 1.9f, 0));
  part->AddComponent<MeshFilter>()->mesh = Mesh::Box(Vector3(0.4f, 1.8f, 2));
  part->AddComponent<MeshRenderer>();
  GameObject* flat = GameObject::Create("Block2D");
  flat->transform()->SetParent(part->transform(), false);
  flat->AddComponent<BoxCollider2D>()->SetSize(Vector2(0.4f, 1.8f));
  GameObject* broken = GameObject::Create("NoCollider");
  broken->transform()->SetParent(piece->transform());
  broken->AddComponent<MeshFilter>()->mesh = Mesh::Box(Vector3(1, 1, 1));
  broken->AddComponent<MeshRenderer>();
  auto* converter = piece->AddComponent<CollisionConverter>();

  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "MISSING 2D COLLIDER -NoCollider"), 1);
  ASSERT_EQ(converter->PCollisers.size(), 1u);
  ASSERT_EQ(converter->MColliders.size(), 2u);
  EXPECT_EQ(converter->_in, "2D");
  EXPECT_FALSE(converter->MColliders[0]->vertices().empty()) << "an added mesh collider takes the drawn mesh";

  RideUntilCrash(bike);
  ASSERT_EQ(bike->holded, 1);
  EXPECT_EQ(converter->_in, "3D");
  EXPECT_FALSE(flat->activeSelf());
  for (auto& m : converter->MColliders) EXPECT_TRUE(m->enabled());
  // Switching back restores the 2D side.
  converter->ConvertCollisionTo2D();
  EXPECT_TRUE(flat->activeSelf());
  EXPECT_FALSE(converter->MColliders[0]->enabled());
}

TEST_F(BikeCrashTest, RightLegLeavingTheBikeCrashesIt) {
  LogCapture log;
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  // A stand-in leg resting on the 3D copy, lifted off it.
  GameObject* leg = GameObject::Create("RightLeg001");
  leg->transform()->SetPosition(bike->bike3d_col->transform()->position() + Vector3(-0.05f, 0.62f, 0));
  leg->AddComponent<Rigidbody>();
  leg->AddComponent<BoxCollider>()->SetSize(Vector3(0.1f, 0.1f, 0.05f));
  for (int f = 0; f < 60 && bike->holded == 0; ++f) {
    Frames(1);
    if (f == 20) leg->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 6, 0));
  }
  EXPECT_EQ(bike->holded, 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "f3"), 1);
  EXPECT_TRUE(bike->handedOver());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(BikeCrashTest, ABridgeTheCopyLeavesStartsToFall) {
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  bike->ConvertAnimToPhyChar();
  bike->ConvertBodyTo3D();
  Frames(20);  // the copy settles on the track
  // A plank resting on the copy's body, then lifted away from it.
  GameObject* bridge = GameObject::Create("Plank");
  bridge->tag = "Bridge";
  Bounds top = bike->bike3d_col->transform()->Find("ColBody")->gameObject()->GetComponent<Collider>()->bounds();
  bridge->transform()->SetPosition(Vector3(top.center.x + 0.3f, top.max().y + 0.045f, 0));
  auto* rb = bridge->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  bridge->AddComponent<BoxCollider>()->SetSize(Vector3(0.3f, 0.1f, 0.5f));
  bike->bike3d_col->GetComponent<Rigidbody>()->WakeUp();  // it may have gone to sleep on the track
  Frames(3);
  EXPECT_TRUE(rb->isKinematic());
  bridge->transform()->SetPosition(bridge->transform()->position() + Vector3(0, 1, 0));
  Frames(3);
  EXPECT_FALSE(rb->isKinematic());
  EXPECT_TRUE(rb->useGravity());
}

TEST_F(BikeCrashTest, TheCurrentBikeReadsNullOnceTheLevelIsUnloaded) {
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  ASSERT_TRUE(RBike::obj);
  ASSERT_TRUE(BikeUpgrade::Instance);
  eng::Handle<RBike> before = RBike::obj;
  Runtime::Get().UnloadNonPersistent();
  Frames(1);
  EXPECT_FALSE(RBike::obj);
  EXPECT_EQ(RBike::obj.Get(), nullptr);
  EXPECT_FALSE(BikeUpgrade::Instance);
  EXPECT_FALSE(CharController::obj);
  // The level scene brings its own bike; the old one stays gone.
  ASSERT_TRUE(SceneManager::LoadSceneNow("Game_Main"));
  Frames(1);
  EXPECT_FALSE(before);
  ASSERT_TRUE(RBike::obj);
  EXPECT_FALSE(RBike::obj == before);
}

TEST_F(BikeCrashTest, AnExplosionCrashesTheBikeAndThrowsItUp) {
  LogCapture log;
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  bike->Exploid();
  EXPECT_EQ(log.Count(LogLevel::Error, "Explod---"), 1);
  EXPECT_EQ(bike->holded, 1);
  EXPECT_TRUE(bike->handedOver());
  Frames(1);
  EXPECT_GT(bike->bike3d_col->GetComponent<Rigidbody>()->velocity().y, 0.1f);
  EXPECT_GT(bike->Hipp->GetComponent<Rigidbody>()->velocity().y, 1.0f);
}

TEST_F(BikeCrashTest, AnOpponentsExplosionOnlyLogs) {
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  bike->gameObject()->tag = "Opponent";
  bike->Exploid();
  EXPECT_EQ(bike->holded, 0);
  EXPECT_FALSE(bike->crashStarted());
}

TEST_F(BikeCrashTest, ClearingTheBikeSetRemovesTheCurrentBikesPartsOnly) {
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  Crate(12);
  RideUntilCrash(bike);
  ASSERT_EQ(bike->holded, 1);
  // The set recorded at the crash is the holder, which carries every bike.
  GameObject* holder = bike->fullset.Get();
  ASSERT_NE(holder, nullptr);
  ASSERT_NE(holder->GetComponent<BikeUpgrade>(), nullptr);
  eng::Handle<GameObject> holderHandle(holder);
  std::vector<RBike*> all = holder->GetComponentsInChildren<RBike>(true);
  ASSERT_FALSE(all.empty()) << "the holder carries the other bikes";
  ASSERT_EQ(std::count(all.begin(), all.end(), bike), 0) << "the crashed bike hangs from its 3D copy";
  std::vector<eng::Handle<GameObject>> others;
  for (RBike* b : all) others.emplace_back(b->gameObject());
  eng::Handle<GameObject> parts[] = {eng::Handle<GameObject>(bike->gameObject()), bike->bike3d_col, bike->PhChar,
                                     bike->AnChar, eng::Handle<GameObject>(bike->UICamera->gameObject())};
  for (auto& p : parts) ASSERT_TRUE(p);
  bike->ClearBikeSet();
  Frames(1);
  for (auto& p : parts) EXPECT_FALSE(p);
  EXPECT_FALSE(RBike::obj);  // the frame hung from the 3D copy
  EXPECT_EQ(GameObject::Find("ForwardInput"), nullptr);
  EXPECT_TRUE(holderHandle) << "the bike holder was destroyed";
  for (auto& o : others) EXPECT_TRUE(o) << "another bike of the holder was destroyed";
}

}  // namespace
