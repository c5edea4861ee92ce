// The physical rider (the ragdoll) while it is hidden and at the hand-over: it sits where the
// animated rider sits, takes over from the rider's very pose with the crash speed, its right leg
// leaving the bike still crashes it, and a clean ride hears nothing from the 3D copy's sensor.
#include <cmath>
#include <set>
#include <string>

#include "game/ride/CharController.h"
#include "game/ride/GameController.h"
#include "ride_test_support.h"

using namespace ridetest;

namespace {

// Each ragdoll bone and the animated rider's bone it stands in for.
struct BonePair {
  const char* ragdoll;  // under PhChar
  const char* rider;    // under AnChar
};
constexpr BonePair kBones[] = {
    {"Hips001", "Hips"},
    {"Spine001", "Hips/Spine"},
    {"Head001", "Hips/Spine/Head"},
    {"RightArm001", "Hips/Spine/UpperArm_R"},
    {"RightForeArm001", "Hips/Spine/UpperArm_R/LowerArm_R"},
    {"LeftArm001", "Hips/Spine/UpperArm_L"},
    {"LeftForeArm001", "Hips/Spine/UpperArm_L/LowerArm_L"},
    {"RightUpLeg001", "Hips/UpperLeg_R"},
    {"RightLeg001", "Hips/UpperLeg_R/LowerLeg_R"},
    {"LeftUpLeg001", "Hips/UpperLeg_L"},
    {"LeftLeg001", "Hips/UpperLeg_L/LowerLeg_L"},
};

// The lines the 3D copy's contact sensor writes.
constexpr const char* kSensorLines[] = {" hit with ", "-----# ", "f3"};

class RiderRagdollTest : public RideTest {
 protected:
  void SetUp() override {
    RideTest::SetUp();
    GameController::isLevelCompleted = false;
    failHandler_ = GameController::levelFailEvent.Add([this] { ++fails_; });
  }
  void TearDown() override {
    GameController::levelFailEvent.Remove(failHandler_);
    Time::SetTimeScale(1);
    RideTest::TearDown();
  }

  // Farthest distance (metres) between a ragdoll bone and its rider bone, over the pivot and
  // two points 0.3 m up and down the bone, so that a turned bone counts as well as a moved one.
  static float WorstBoneGap(const RBike* bike, std::string* worst = nullptr) {
    float gap = 0;
    for (const BonePair& b : kBones) {
      Transform* rag = bike->PhChar->transform()->Find(b.ragdoll);
      Transform* rider = bike->AnChar->transform()->Find(b.rider);
      if (!rag || !rider) {
        ADD_FAILURE() << "missing bone " << b.ragdoll << " or " << b.rider;
        return 1e9f;
      }
      for (Vector3 local : {Vector3(0, 0, 0), Vector3(0, -0.3f, 0), Vector3(0, 0.3f, 0)}) {
        float d = (rag->TransformPoint(local) - rider->TransformPoint(local)).magnitude();
        if (d > gap) {
          gap = d;
          if (worst) *worst = b.ragdoll;
        }
      }
    }
    return gap;
  }

  static int SensorLines(const LogCapture& log) {
    int n = 0;
    for (const char* line : kSensorLines) n += log.Count(line);
    return n;
  }

  // A static block across the rider's path, clear of the frame and the wheels.
  static GameObject* Wall(float x) {
    GameObject* g = GameObject::Create("Wall");
    g->transform()->SetPosition(Vector3(x, 2.1f, 0));
    g->AddComponent<BoxCollider2D>()->SetSize(Vector2(0.4f, 1.8f));
    return g;
  }

  // A low hump on the 2D track (its 3D side does not matter while riding).
  static void Hump(float x, float height, float length) {
    GameObject* g = GameObject::Create("Hump");
    g->transform()->SetPosition(Vector3(x, 0, 0));
    g->AddComponent<PolygonCollider2D>()->SetPoints(
        {Vector2(-length / 2, -0.05f), Vector2(length / 2, -0.05f), Vector2(0, height)});
  }

  int fails_ = 0;
  int failHandler_ = 0;
};

TEST_F(RiderRagdollTest, HiddenRagdollSitsOnTheRiderAndTakesOverFromItsPoseWithTheCrashSpeed) {
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  Wall(16);
  Press(bike, "ForwardInput");
  // Riding up to the wall, leaning both ways on the way: the hidden ragdoll keeps to the rider.
  float worstRiding = 0;
  std::string worstBone;
  Vector2 crashVelocity;
  int frame = 0;
  for (; frame < 200 && bike->holded == 0; ++frame) {
    if (frame == 15) Press(bike, "RightLean", 1);
    if (frame == 22) Release(1);
    if (frame == 35) Press(bike, "LeftLean", 1);
    if (frame == 40) Release(1);
    crashVelocity = bike->body->velocity();
    Frames(1);
    if (bike->holded == 0 && frame > 0) worstRiding = std::max(worstRiding, WorstBoneGap(bike, &worstBone));
  }
  ASSERT_EQ(bike->holded, 1) << "the bike never reached the wall";
  ASSERT_TRUE(bike->handedOver());
  EXPECT_LT(worstRiding, 0.05f) << "while hidden, " << worstBone << " strays from the rider";

  // The hand-over frame: every bone starts where the rider's bone was, none jumps.
  std::string worstAtHandOver;
  EXPECT_LT(WorstBoneGap(bike, &worstAtHandOver), 0.05f) << worstAtHandOver << " jumps at the hand-over";
  // Every bone moves off with the frame's speed at the crash (the wall has slowed the frame a
  // little by then); the hips are thrown ahead at three times that speed.
  ASSERT_GT(crashVelocity.x, 8.0f);
  auto bodyOf = [&](const char* bone) {
    return bike->PhChar->transform()->Find(bone)->gameObject()->GetComponent<Rigidbody>();
  };
  const Vector3 crash = bodyOf("Spine001")->velocity();
  EXPECT_GT(crash.x, 0.6f * crashVelocity.x);
  EXPECT_LT(crash.x, 1.05f * crashVelocity.x);
  for (const BonePair& b : kBones) {
    SCOPED_TRACE(b.ragdoll);
    Rigidbody* rb = bodyOf(b.ragdoll);
    EXPECT_FALSE(rb->isKinematic());
    Vector3 expected = std::string(b.ragdoll) == "Hips001" ? Vector3(3 * crash.x, crash.y, 0) : crash;
    EXPECT_LT((rb->velocity() - expected).magnitude(), 0.05f * crash.x);
  }
}

TEST_F(RiderRagdollTest, TheRightLegLeavingTheBikeCrashesItWhenTheRiderIsThrown) {
  LogCapture log;
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  Press(bike, "ForwardInput");
  Frames(40);
  ASSERT_GT(bike->body->velocity().x, 5.0f);
  EXPECT_EQ(SensorLines(log), 0);
  // The rider is thrown off a bike that still rides (a scene event releases it, no sensor of the
  // rider touched anything): only the right leg coming off the 3D copy can crash the bike.
  bike->ConvertAnimToPhyChar();
  ASSERT_FALSE(bike->handedOver());
  for (int f = 0; f < 50 && !bike->handedOver(); ++f) Frames(1);
  EXPECT_TRUE(bike->handedOver());
  EXPECT_EQ(log.Count(LogLevel::Error, "f3"), 1);
  EXPECT_EQ(log.Count("-----# RightLeg001"), 1);
  EXPECT_TRUE(bike->body->isKinematic());
  EXPECT_FALSE(bike->bike3d_col->GetComponent<Rigidbody>()->isKinematic());
  Frames(120);
  EXPECT_EQ(fails_, 1);
}

TEST_F(RiderRagdollTest, ACleanMinuteOfRidingWritesNoSensorLine) {
  LogCapture log;
  Track(1300);
  ASSERT_NE(Holder(), nullptr);
  Frames(30);
  RBike* bike = RBike::obj.Get();
  ASSERT_NE(bike, nullptr);
  // Low humps to bounce over now and then.
  for (float x = 40; x < 1150; x += 45) Hump(x, 0.3f, 4.0f);
  CharController* rider = CharController::obj.Get();
  ASSERT_NE(rider, nullptr);
  // Every 3 s: full throttle, then off the throttle for a short lean back and a short lean
  // forward, so that the rider takes every pose and blends between them on the way.
  std::set<int> poses;
  const int frames = static_cast<int>(60 / 0.02);
  for (int f = 0; f < frames && bike->holded == 0; ++f) {
    switch (f % 150) {
      case 0:
        Press(bike, "ForwardInput");
        break;
      case 100:
        Release(0);
        break;
      case 104:
        Press(bike, "LeftLean", 1);
        break;
      case 107:
        Release(1);
        break;
      case 112:
        Press(bike, "RightLean", 1);
        break;
      case 115:
        Release(1);
        break;
      default:
        break;
    }
    Frames(1);
    poses.insert(rider->currentPose);
  }
  ASSERT_EQ(bike->holded, 0) << "the ride crashed at x = " << bike->transform()->position().x;
  EXPECT_GT(bike->transform()->position().x, 700.0f);
  EXPECT_EQ(poses, (std::set<int>{0, 1, 2, 3})) << "the ride should show every pose";
  for (const LogEntry& e : log.Entries())
    for (const char* line : kSensorLines)
      if (e.message.find(line) != std::string::npos) ADD_FAILURE() << "a sensor line without a crash: " << e.message;
  EXPECT_EQ(fails_, 0);
}

}  // namespace
