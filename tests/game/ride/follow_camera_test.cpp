// The follow camera's views and modes, its start-up duties, and the triggers that switch it.
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/physics2d/collider2d.h"
#include "engine/physics2d/rigidbody2d.h"
#include "engine/render/particle_system.h"
#include "game/game_test_support.h"
#include "game/ride/Checkcamtrigger.h"
#include "game/ride/RBike.h"
#include "game/ride/RCamFollow.h"

namespace gametest {
namespace {

// The fixture builds the few objects the camera reads: a target, the camera itself and, where
// needed, a current bike. The heading angle and the crash flag are statics, so tests that depend
// on them set them or carry them over on purpose.
class FollowCameraTest : public GameTest {
 protected:
  // A camera following a target at the origin; its first frame runs with the given frame time.
  SmoothFollowCs* Camera(float distance, Transform* target) {
    GameObject* g = GameObject::Create("Main Camera");
    auto* cam = g->AddComponent<SmoothFollowCs>();
    // Set before the first frame, when the camera takes it over as its Normaldistance.
    cam->distance = distance;
    cam->player = target;
    return cam;
  }
  static Transform* Target(Vector3 at = Vector3()) {
    GameObject* g = GameObject::Create("Bike");
    g->transform()->SetPosition(at);
    return g->transform();
  }
  // A current bike that does nothing by itself (disabled), with its camera-release state.
  static RBike* StandInBike(int holded) {
    // Disabled so that its own update can't change holded or move anything. The test makes it the
    // current bike by hand.
    auto* bike = GameObject::Create("Bike1")->AddComponent<RBike>();
    bike->SetEnabled(false);
    bike->holded = holded;
    RBike::obj = bike;
    return bike;
  }
};

TEST_F(FollowCameraTest, ModeTable) {
  struct Row {
    const char* name;
    bool long1, long2, long3, crash;
    float distance, angle;  // after one 0.1 s frame from distance 10 and angle 30
    float far;              // Fardistance afterwards
  };
  // The values fit an approach by a tenth of the gap in one frame. Normal view turns 30 into 30 +
  // (20 - 30) * 0.1 = 29, and long view 1 moves 10 to 10 + (25 - 10) * 0.1 = 11.5. Long view 3
  // goes at half that rate: 30 + (40 - 30) * 0.05 = 30.5. Fardistance drops to 2 only when a crash
  // meets no long view.
  const Row rows[] = {
      {"normal view", false, false, false, false, 10, 29, 25},
      {"long view 1", true, false, false, false, 11.5f, 28, 25},
      {"long view 2", false, true, false, false, 12.75f, 28, 25},
      {"long view 3", false, false, true, false, 11.375f, 30.5f, 25},
      {"crash zoom", false, false, false, true, 1, 30.5f, 2},
      {"long view 1 outlasts a crash", true, false, false, true, 11.5f, 28, 25},
      {"long view 3 outlasts a crash", false, false, true, true, 11.375f, 30.5f, 25},
      {"first flag wins", true, true, true, false, 11.5f, 28, 25},
  };
  SetDelta(0.1);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SmoothFollowCs* cam = Camera(10, Target());
    cam->Islongview = r.long1;
    cam->Islongview2 = r.long2;
    cam->Islongview3 = r.long3;
    MenuSession::goingtoFail = r.crash;
    // The angle outlives its camera, so each row has to put it back to 30.
    SmoothFollowCs::angle = 30;
    Frames();
    EXPECT_FLOAT_EQ(cam->distance, r.distance);
    EXPECT_FLOAT_EQ(SmoothFollowCs::angle, r.angle);
    EXPECT_FLOAT_EQ(cam->Fardistance, r.far);
    // The distance to return to must not drift along with the current one.
    EXPECT_FLOAT_EQ(cam->Normaldistance, 10);
    NextScene();
  }
}

TEST_F(FollowCameraTest, FollowsFromTheSideAndAheadUntilTheCrashCameraIsReleased) {
  SmoothFollowCs* cam = Camera(8, Target(Vector3(5, 1, 0)));
  cam->height = 2;
  // Long enough for the smoothing to settle. There is no current bike yet, and the camera follows
  // all the same.
  Frames(600);
  // Heading 0 + 20 degrees: behind the bike (−z) and a little back along the track (−x).
  const float a = 20 * Mathf::Deg2Rad;
  // The height adds to the target's: 1 + 2 = 3. With sin 20 about 0.342 and cos 20 about 0.940,
  // the camera ends near (2.26, 3, -7.52).
  Vector3 expected(5 - 8 * std::sin(a), 3, -8 * std::cos(a));
  EXPECT_LT((cam->transform()->position() - expected).magnitude(), 1e-3f);
  // The camera aims at the target itself, so it looks down from its extra height.
  EXPECT_LT((cam->transform()->forward() - (Vector3(5, 1, 0) - expected).normalized()).magnitude(), 1e-4f);

  // A current bike still riding or just crashed is followed.
  RBike* bike = StandInBike(1);
  cam->player->SetPosition(Vector3(25, 1, 0));
  Frames(600);
  EXPECT_NEAR(cam->transform()->position().x, 25 - 8 * std::sin(a), 1e-3f);

  // Released: the camera stays while the target flies on.
  bike->holded = 2;
  // A copy taken at the moment of release. The comparison below is exact because even a small
  // smoothing step would be wrong.
  const Vector3 held = cam->transform()->position();
  cam->player->SetPosition(Vector3(40, 6, 0));
  Frames(30);
  EXPECT_EQ(cam->transform()->position(), held);
}

TEST_F(FollowCameraTest, TheHeadingOffsetCarriesIntoTheNextLevel) {
  SetDelta(0.1);
  SmoothFollowCs* cam = Camera(10, Target());
  cam->Islongview3 = true;
  // Half rate closes 5% of the gap per frame, so about 20 * 0.95^20 = 7.2 degrees remain and the
  // angle ends near 32.8.
  Frames(20);  // 2 s at half rate: from 20 most of the way toward 40
  const float left = SmoothFollowCs::angle;
  EXPECT_GT(left, 30);
  NextScene();

  SmoothFollowCs* next = Camera(10, Target());
  EXPECT_EQ(SmoothFollowCs::mee.Get(), next);
  EXPECT_FLOAT_EQ(SmoothFollowCs::angle, left);
  Frames();
  // From about 32.8 this gives 32.8 - 1.28, or roughly 31.5: the new camera starts from the old
  // angle and doesn't jump to 20.
  EXPECT_FLOAT_EQ(SmoothFollowCs::angle, left + (20 - left) * 0.1f);  // pulled back by the normal view
}

TEST_F(FollowCameraTest, StartClearsTheCompletionAndDecidesTheClassicIntro) {
  struct Row {
    const char* scene;
    Vector3 savepos;
    bool isreset;
    bool skipped, resetAfter;
  };
  // A saved position without a reset keeps the intro skipped. With a reset the intro plays, and
  // the reset is used up so that it counts once.
  const Row rows[] = {
      {"Game_Main", Vector3(), false, false, false},
      {"LEVEL1", Vector3(12, 3, 0), false, true, false},
      {"LEVEL1", Vector3(12, 3, 0), true, false, false},
      {"LevelEditor", Vector3(12, 3, 0), true, true, true},  // left alone in the editor scenes
      {"TutorialScene", Vector3(), true, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.scene) + (r.isreset ? " reset" : ""));
    // The scene must have its name before the camera starts, because the start-up decision depends
    // on it.
    NextScene(r.scene);
    ClassicLevelSession::savepos = r.savepos;
    ClassicLevelSession::isreset = r.isreset;
    // Set to true beforehand, so a false afterwards can only come from the camera's start.
    ClassicLevelSession::isskiped = true;
    GameController::isLevelCompleted = true;
    Camera(10, Target());
    Frames();
    EXPECT_FALSE(GameController::isLevelCompleted);
    EXPECT_EQ(ClassicLevelSession::isskiped, r.skipped);
    EXPECT_EQ(ClassicLevelSession::isreset, r.resetAfter);
    NextScene();
  }
}

class CameraTriggerTest : public FollowCameraTest {
 protected:
  void SetUp() override {
    // The base set-up goes first, so that the frame time is set on a prepared game.
    FollowCameraTest::SetUp();
    SetDelta(0.02);
  }
  // The object gets its name and tag before Checkcamtrigger is added, as the component works from
  // both.
  static GameObject* Trigger(const char* name, const char* tag, Vector2 at) {
    GameObject* g = GameObject::Create(name);
    g->tag = tag;
    g->transform()->SetPosition(at);
    auto* box = g->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    g->AddComponent<Checkcamtrigger>();
    return g;
  }
  // Puts the part straight into the trigger instead of moving it there, then removes it so that
  // the next pass counts as a new entry. The part's name matters: the front wheel switches views
  // and the rear wheel doesn't.
  static void Pass(const char* part, Vector2 at) {
    GameObject* g = GameObject::Create(part);
    g->transform()->SetPosition(at);
    // Trigger events need a rigidbody on one of the two objects. Without gravity the part stays
    // where it was placed.
    g->AddComponent<Rigidbody2D>()->SetGravityScale(0);
    g->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    Frames(2);
    Object::Destroy(g);
    Frames();
  }
};

TEST_F(CameraTriggerTest, TagsSwitchTheViews) {
  struct Row {
    const char* tag;
    const char* part;
    bool before[3];
    bool after[3];
  };
  // The first four rows start with each flag opposite to its expected value, so every flag has to
  // be written. The last two must leave the flags as they were.
  const Row rows[] = {
      {"Longview", "coll_front_wheel", {false, true, true}, {true, false, false}},
      {"Longview2", "coll_front_wheel", {true, false, true}, {false, true, false}},
      {"Longview3", "coll_front_wheel", {true, true, false}, {false, false, true}},
      {"Normalview", "coll_front_wheel", {true, true, true}, {false, false, false}},
      {"Longview", "coll_rear_wheel", {false, false, false}, {false, false, false}},
      {"Untagged", "coll_front_wheel", {true, false, false}, {true, false, false}},
  };
  SmoothFollowCs* cam = Camera(10, Target());
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.tag) + " by " + r.part);
    GameObject* t = Trigger("CamTrigger", r.tag, Vector2(0, 0));
    cam->Islongview = r.before[0];
    cam->Islongview2 = r.before[1];
    cam->Islongview3 = r.before[2];
    Pass(r.part, Vector2(0, 0));
    EXPECT_EQ(cam->Islongview, r.after[0]);
    EXPECT_EQ(cam->Islongview2, r.after[1]);
    EXPECT_EQ(cam->Islongview3, r.after[2]);
    // All triggers stand at the same point, so one left behind would react to the next row's wheel
    // too.
    Object::Destroy(t);
    Frames();
  }
}

TEST_F(CameraTriggerTest, FireTriggersPlayTheirPartnerAndTheTriggerSound) {
  SoundManager* sound = SoundPlayer({1, 9, 1, 2}, false);
  // The partner is found by name: the trigger's own name with an "a" added.
  GameObject* partner = GameObject::Create("Fire_trigger2a");
  auto* fire = partner->AddComponent<ParticleSystem>();
  // Neither waking nor an earlier start may set the fire going, so that playing proves the trigger
  // did it.
  fire->main.playOnAwake = false;
  fire->Stop();
  GameObject* t = Trigger("Fire_trigger2", "Untagged", Vector2(3, 0));
  Pass("coll_front_wheel", Vector2(3, 0));
  EXPECT_TRUE(fire->isPlaying());
  EXPECT_EQ(t->GetComponent<Checkcamtrigger>()->orginalName, "Fire_trigger2");
  EXPECT_EQ(ClipOf(sound->SOURCE2), "s2c8");
}

TEST_F(CameraTriggerTest, AViewTriggerWithoutACameraChangesNothing) {
  LogCapture log;
  Trigger("CamTrigger", "Longview", Vector2(0, 0));
  Pass("coll_front_wheel", Vector2(0, 0));
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
  // Created after the wheel has passed, this camera must start in the normal view: a trigger's
  // switch isn't stored for later.
  SmoothFollowCs* cam = Camera(10, Target());
  EXPECT_FALSE(cam->Islongview);
}

// Uses no fixture, so it opens the preferences and the runtime itself and closes them in reverse
// order at the end.
TEST(RCamFollowTest, KeepsItsOffsetClosingHalfTheGapEachFrame) {
  ASSERT_TRUE(Prefs::OpenInMemory());
  Runtime::Create(RuntimeOptions{});
  GameObject* target = GameObject::Create("Target");
  GameObject* follower = GameObject::Create("Follower");
  follower->transform()->SetPosition(Vector3(0, 3, -4));
  auto* f = follower->AddComponent<RCamFollow>();
  f->Target = target->transform();
  Runtime::Get().Frame();
  // The starting offset (0, 3, -4) has length 5, which gives the direction (0, 0.6, -0.8).
  EXPECT_EQ(f->dir, Vector3(0, 0.6f, -0.8f));
  EXPECT_EQ(follower->transform()->position(), Vector3(0, 3, -4));  // dist 5 along dir: in place
  target->transform()->SetPosition(Vector3(8, 0, 0));
  Runtime::Get().Frame();
  // The goal is now (8, 3, -4). Half of the 8 units is covered in this frame, while y and z
  // already match.
  EXPECT_EQ(follower->transform()->position(), Vector3(4, 3, -4));
  Runtime::Destroy();
  Prefs::Close();
}

}  // namespace
}  // namespace gametest
