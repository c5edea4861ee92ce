// Every classic level ridden by an autopilot that holds the throttle and leans by the bike's pitch
// through the classic touch buttons (their key bindings), from the scene start to the completion
// scene, at frame times of 0.02 s and 1/60 s: each ride passes a save point and the finish loads
// "NewLevelComplete" ("Gamewin" after level 13). Level 1 needs nothing but the throttle. Each ride
// sets off the level's props: its bridges fall, its tilting and turning track turns, its pendulums
// swing and its rocks fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "classic_level_statics.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/io/prefs.h"
#include "engine/physics3d/rigidbody.h"
#include "engine/render/particle_system.h"
#include "game/classic/ride/Finishblast.h"
#include "game/classic/ride/Introcam.h"
#include "game/classic/ride/Leveltarget.h"
#include "game/classic/ride/Motorcycle_Controller.h"
#include "game/classic/ride/tireCamSwitch.h"
#include "game/core/ClassicLevelSession.h"
#include "game/core/ClassicMenuSession.h"
#include "game/core/MenuSession.h"
#include "game/props/Bridge.h"
#include "game/props/Pend.h"
#include "game/props/Rotatethistrack.h"
#include "game/props/Rotatetrack.h"
#include "game/props/fallingObjectTrigger.h"
#include "game/props/pendulumTrigger.h"
#include "game/ride/GameController.h"
#include "game/ride/LevelsManager.h"
#include "support/runtime_test.h"

using namespace eng;

namespace {

struct RideCase {
  int level;
  double frame;
  bool lean;           // the pilot may lean; false: throttle only
  bool loose = false;  // the pilot leans later and less far ahead
};

std::string Name(const ::testing::TestParamInfo<RideCase>& info) {
  return "Level" + std::to_string(info.param.level) + (info.param.frame < 0.019 ? "At60Hz" : "At50Hz") +
         (info.param.lean ? "" : "ThrottleOnly") + (info.param.loose ? "LoosePilot" : "");
}

struct RideResult {
  std::string scene;  // the scene loaded at the end ("" if none)
  bool savedOnTheWay = false;
  bool crashed = false;
  bool boosted = false;
  bool blasted = false;    // dynamite went off under the bike
  float introOver = -1;    // seconds from the start until the intro handed over (-1: never)
  bool introFlew = false;  // the intro was seen running (not handed over) after the level's first frame
  float seconds = 0;
  // Props of each kind in the level, and how many of them went off during the ride.
  int bridges = 0, bridgesFallen = 0;
  int tilts = 0, tiltsTurned = 0;
  int turns = 0, turnsTurned = 0;
  int pendulums = 0, pendulumsSwung = 0;
  int drops = 0, dropsFallen = 0;
};

// Start states of a level's props, checked frame by frame for having gone off.
class PropWatch {
 public:
  explicit PropWatch(GameObject* level) {
    for (Bridge* b : level->GetComponentsInChildren<Bridge>()) bridges_.push_back({b->transform(), Pos(b)});
    for (Rotatethistrack* t : level->GetComponentsInChildren<Rotatethistrack>())
      tilts_.push_back({t->transform(), t->transform()->rotation()});
    for (Rotatetrack* t : level->GetComponentsInChildren<Rotatetrack>())
      if (t->parent && t->parent->childCount() > 0)
        turns_.push_back({t->parent->GetChild(0), t->parent->GetChild(0)->rotation()});
    for (Pend* p : level->GetComponentsInChildren<Pend>())
      pends_.push_back({p->transform(), p->transform()->rotation()});
    for (fallingObjectTrigger* f : level->GetComponentsInChildren<fallingObjectTrigger>())
      if (GameObject* g = f->objtoFall.Get())
        for (int i = 0; i < g->transform()->childCount(); ++i)
          drops_.push_back({g->transform()->GetChild(i), g->transform()->GetChild(i)->position().y});
  }
  void Check() {
    for (auto& b : bridges_) b.off = b.off || b.t->position().y < b.y - 1;
    for (auto* set : {&tilts_, &turns_, &pends_})
      for (auto& r : *set) r.off = r.off || Quaternion::Angle(r.t->rotation(), r.start) > 1;
    for (auto& d : drops_) d.off = d.off || d.t->position().y < d.y - 2;
  }
  void Fill(RideResult& r) const {
    Count(bridges_, r.bridges, r.bridgesFallen);
    Count(tilts_, r.tilts, r.tiltsTurned);
    Count(turns_, r.turns, r.turnsTurned);
    Count(pends_, r.pendulums, r.pendulumsSwung);
    Count(drops_, r.drops, r.dropsFallen);
  }

 private:
  struct Height {
    Transform* t;
    float y;
    bool off = false;
  };
  struct Turn {
    Transform* t;
    Quaternion start;
    bool off = false;
  };
  static float Pos(Component* c) { return c->transform()->position().y; }
  template <class T>
  static void Count(const std::vector<T>& v, int& all, int& off) {
    all = static_cast<int>(v.size());
    off = 0;
    for (const T& x : v) off += x.off ? 1 : 0;
  }
  std::vector<Height> bridges_, drops_;
  std::vector<Turn> tilts_, turns_, pends_;
};

class ClassicLevelRide : public testsupport::RuntimeTest, public ::testing::WithParamInterface<RideCase> {
 protected:
  double FrameDelta() const override { return GetParam().frame; }
  void BeforeRuntime() override {
    ASSERT_TRUE(Prefs::OpenInMemory());
    UseProjectAssets();
  }
  void TearDown() override {
    classictest::ReleaseClassicControls();
    testsupport::RuntimeTest::TearDown();
    classictest::ResetClassicLevelStatics();
  }

  void Load(int level) {
    ClassicMenuSession::Levelnumber = level;
    LevelsManager::levelToLoad = level - 1;
    MenuSession::selectedWorld = 1;
    ClassicLevelSession::savepos = {};
    ASSERT_TRUE(SceneManager::LoadSceneNow("LEVEL1"));
    LevelsManager* builder = FindObjectOfType<LevelsManager>();
    ASSERT_NE(builder, nullptr);
    ASSERT_TRUE(builder->gob);
    char name[32];
    std::snprintf(name, sizeof name, "ClassicLevel%02d(Clone)", level);
    ASSERT_EQ(builder->gob->name, name);
    boosters_ = CountNamed(builder->gob->transform(), "Booster");
    level_ = builder->gob.Get();
  }

  // Nose up (with its spin a quarter second ahead): lean forward; nose down: lean back.
  static void Pilot(Motorcycle_Controller* mc, bool& forward, bool& back, bool loose = false) {
    forward = back = false;
    if (!mc->body) return;
    float z = mc->body->transform()->eulerAngles().z;
    if (z > 180) z -= 360;
    const float ahead = z + (loose ? 0.15f : 0.25f) * mc->body->angularVelocity().z * 57.3f;
    const float limit = loose ? 28.0f : 18.0f;
    forward = ahead > limit;
    back = ahead < -limit;
  }

  static int CountNamed(Transform* t, const std::string& name) {
    int n = t->gameObject()->name == name ? 1 : 0;
    for (int i = 0; i < t->childCount(); ++i) n += CountNamed(t->GetChild(i), name);
    return n;
  }
  int boosters_ = 0;
  GameObject* level_ = nullptr;

  static void Hold(const char* control, bool on, bool& held) {
    if (on == held) return;
    Input::SimulateControl(control, on);
    held = on;
  }

  // Rides until another scene is loaded or 90 s of game time have gone by; with `maxSpeed` the
  // throttle is let go whenever the bike goes faster.
  RideResult Ride(bool lean, bool loose = false, float maxSpeed = 0) {
    RideResult r;
    GameObject* bike = GameObject::Find("ClassicBike");
    Motorcycle_Controller* mc = bike ? bike->GetComponent<Motorcycle_Controller>() : nullptr;
    EXPECT_NE(mc, nullptr);
    if (!mc) return r;
    bool accel = false, back = false, forward = false;
    Hold("Accel", true, accel);
    PropWatch props(level_);
    const float start = Time::time();
    while (Time::time() - start < 90) {
      Frames(1);
      if (SceneManager::GetActiveScene().name != "LEVEL1") {
        r.scene = SceneManager::GetActiveScene().name;
        break;
      }
      props.Check();
      if (ClassicLevelSession::savepos != Vector3(0, 0, 0)) r.savedOnTheWay = true;
      if (Motorcycle_Controller::crashed) r.crashed = true;
      if (tireCamSwitch::boosterEnable) r.boosted = true;
      if (tireCamSwitch::bombblasted) r.blasted = true;
      if (r.crashed) break;
      if (maxSpeed > 0 && mc->body) Hold("Accel", mc->body->velocity().x < maxSpeed, accel);
      if (!Introcam::nowstart) r.introFlew = true;
      if (Introcam::nowstart && r.introOver < 0) r.introOver = Time::time() - start;
      if (!lean) continue;
      bool f = false, b = false;
      Pilot(mc, f, b, loose);
      Hold("Right", f, forward);
      Hold("Left", b, back);
    }
    r.seconds = Time::time() - start;
    props.Fill(r);
    return r;
  }
};

TEST_P(ClassicLevelRide, RidesToTheCompletionScene) {
  const RideCase c = GetParam();
  Load(c.level);
  if (HasFatalFailure()) return;
  RideResult r = Ride(c.lean, c.loose);
  EXPECT_TRUE(r.savedOnTheWay) << "passes a save point";
  EXPECT_TRUE(r.introFlew) << "this level's intro flies first";
  EXPECT_GT(r.introOver, 2) << "the intro hands over by itself after its fly-over";
  EXPECT_LE(r.introOver, 12) << "within 12 s";
  if (boosters_ > 0) {
    EXPECT_TRUE(r.boosted) << "the boosters on the line push the bike";
  }
  EXPECT_FALSE(r.crashed) << "rides without a crash";
  // Which props each level has at least: bridge, tilting track, turning planks, pendulum, rocks.
  static const int kHas[14][5] = {{},
                                  {},
                                  {},
                                  {},
                                  {1, 1, 0, 0, 0},
                                  {0, 0, 1, 1, 0},
                                  {0, 0, 0, 0, 1},
                                  {},
                                  {0, 1, 0, 0, 1},
                                  {1, 0, 0, 1, 0},
                                  {0, 0, 1, 0, 1},
                                  {1, 1, 0, 1, 0},
                                  {1, 0, 1, 0, 1},
                                  {1, 1, 1, 1, 1}};
  const int* has = kHas[c.level];
  EXPECT_GE(r.bridges, has[0]);
  EXPECT_GE(r.tilts, has[1]);
  EXPECT_GE(r.turns, has[2]);
  EXPECT_GE(r.pendulums, has[3]);
  EXPECT_GE(r.drops, has[4]);
  EXPECT_EQ(r.bridgesFallen, r.bridges) << "the bridges fall behind the bike";
  EXPECT_EQ(r.tiltsTurned, r.tilts) << "the tilting track turns under the bike";
  EXPECT_EQ(r.turnsTurned, r.turns) << "the turning planks turn";
  EXPECT_EQ(r.pendulumsSwung, r.pendulums) << "the pendulums swing";
  EXPECT_EQ(r.dropsFallen, r.drops) << "the rocks fall";
  EXPECT_EQ(r.scene, c.level == 13 ? "Gamewin" : "NewLevelComplete") << "after " << r.seconds << " s";
}

std::vector<RideCase> Cases() {
  std::vector<RideCase> out;
  for (double frame : {0.02, 1.0 / 60})
    for (int level = 1; level <= 13; ++level) out.push_back({level, frame, true});
  for (int level = 1; level <= 13; ++level) out.push_back({level, 0.02, true, true});
  out.push_back({1, 0.02, false});
  out.push_back({1, 1.0 / 60, false});
  return out;
}

INSTANTIATE_TEST_SUITE_P(AllLevels, ClassicLevelRide, ::testing::ValuesIn(Cases()), Name);

// N frames paused at time scale 0 in the middle of a ride change nothing: the paused ride ends N
// frames later in the poses of the ride without the pause.
class ClassicPause : public ClassicLevelRide {
 protected:
  Vector3 RideFrames(int before, int paused, int after) {
    Load(1);
    Motorcycle_Controller* mc = GameObject::Find("ClassicBike")->GetComponent<Motorcycle_Controller>();
    Input::SimulateControl("Accel", true);
    // The held throttle drives once the intro has handed over.
    EXPECT_TRUE(FramesUntil([] { return Introcam::nowstart; }, 12 * 50));
    Frames(before);
    Time::SetTimeScale(0);
    Frames(paused);
    Time::SetTimeScale(1);
    Frames(after);
    Input::SimulateControl("Accel", false);
    Frames(1);
    return mc->body->position();
  }
};

TEST_P(ClassicPause, APauseAtScaleZeroEndsInTheUnpausedPoses) {
  const Vector3 straight = RideFrames(200, 0, 200);
  const Vector3 paused = RideFrames(200, 45, 200);
  EXPECT_GT(straight.x, 20) << "the bike rode on";
  EXPECT_NEAR(paused.x, straight.x, 1e-4f);
  EXPECT_NEAR(paused.y, straight.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Level1, ClassicPause, ::testing::Values(RideCase{1, 0.02, false}), Name);

// Dynamite lies on the line just past a kicker: the pilots above fly over it; a bike held slow rolls
// into it, which crashes it in a blast that takes the forks off the frame. A bike without its frame
// mesh keeps its forks.
class ClassicDynamite : public ClassicLevelRide {};

TEST_P(ClassicDynamite, ASlowRideSetsOffTheDynamiteOnTheLine) {
  const struct {
    int level;
    bool frame;  // the bike has its frame mesh "polySurface1"
  } c{GetParam().level, !GetParam().loose};
  Load(c.level);
  if (HasFatalFailure()) return;
  GameObject* frame = GameObject::Find("polySurface1");
  ASSERT_NE(frame, nullptr);
  if (!c.frame) frame->SetActive(false);
  GameObject* front = GameObject::Find("front fork");
  GameObject* rear = GameObject::Find("rear fork");
  ASSERT_NE(front, nullptr);
  ASSERT_NE(rear, nullptr);
  RideResult r = Ride(true, false, 7);
  ASSERT_TRUE(r.blasted) << "the dynamite went off after " << r.seconds << " s";
  EXPECT_TRUE(r.crashed);
  EXPECT_NE(r.scene, "NewLevelComplete");
  GameObject* explosion = GameObject::Find("Explosion");
  ASSERT_NE(explosion, nullptr);
  EXPECT_GT(explosion->transform()->position().y, -50) << "the blast was moved to the dynamite";
  EXPECT_EQ(front->activeSelf(), !c.frame);
  EXPECT_EQ(rear->activeSelf(), !c.frame);
}

// `loose` marks the rides without the frame mesh.
std::string DynamiteName(const ::testing::TestParamInfo<RideCase>& info) {
  return "Level" + std::to_string(info.param.level) + (info.param.frame < 0.019 ? "At60Hz" : "At50Hz") +
         (info.param.loose ? "WithoutFrameMesh" : "WithFrameMesh");
}

INSTANTIATE_TEST_SUITE_P(Dynamite, ClassicDynamite,
                         ::testing::Values(RideCase{6, 0.02, true}, RideCase{6, 0.02, true, true},
                                           RideCase{6, 1.0 / 60, true}, RideCase{6, 1.0 / 60, true, true}),
                         DynamiteName);

// Without leaning the hardest level is not ridden to its end.
class ClassicLastLevel : public ClassicLevelRide {};

TEST_P(ClassicLastLevel, NeedsMoreThanTheThrottle) {
  Load(13);
  if (HasFatalFailure()) return;
  RideResult r = Ride(false);
  EXPECT_NE(r.scene, "Gamewin");
}

INSTANTIATE_TEST_SUITE_P(ThrottleOnly, ClassicLastLevel, ::testing::Values(RideCase{13, 0.02, false}), Name);

// The committed inputs, as `veltrano --headless --classic N --input FILE` plays them: 1/60 s frames,
// the timeline counting frames from the level's load. classic_ride1.json holds the throttle;
// classic_ride13.json was recorded from the pilot above (the disabled case writes it again).
class ClassicInput : public ClassicLevelRide {};

const char* const kInput13 = VELTRANO_SOURCE_DIR "/docs/examples/classic_ride13.json";

TEST_P(ClassicInput, TheCommittedInputsRideToTheirScenes) {
  const int level = GetParam().level;
  Load(level);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Input::LoadTimeline(level == 1 ? VELTRANO_SOURCE_DIR "/docs/examples/classic_ride1.json" : kInput13));
  for (int f = 0; f < 8000 && SceneManager::GetActiveScene().name == "LEVEL1"; ++f) Frames(1);
  EXPECT_EQ(SceneManager::GetActiveScene().name, level == 13 ? "Gamewin" : "NewLevelComplete");
  Input::ClearTimeline();
}

class ClassicRecord : public ClassicLevelRide {};

TEST_P(ClassicRecord, DISABLED_RecordLevelThirteenFromThePilot) {
  Load(13);
  if (HasFatalFailure()) return;
  Motorcycle_Controller* mc = GameObject::Find("ClassicBike")->GetComponent<Motorcycle_Controller>();
  const char* names[] = {"Right", "Left"};
  bool held[2] = {false, false};
  std::string events = "{\"format\": 1, \"events\": [\n {\"frame\": 1, \"press\": \"Accel\"}";
  Input::SimulateControl("Accel", true);
  int f = 1;
  for (; f < 8000 && SceneManager::GetActiveScene().name == "LEVEL1"; ++f) {
    bool want[2];
    Pilot(mc, want[0], want[1]);
    for (int c = 0; c < 2; ++c)
      if (want[c] != held[c]) {
        held[c] = want[c];
        Input::SimulateControl(names[c], held[c]);
        events += ",\n {\"frame\": " + std::to_string(f) + ", \"" + (held[c] ? "press" : "release") + "\": \"" +
                  names[c] + "\"}";
      }
    Frames(1);
  }
  ASSERT_EQ(SceneManager::GetActiveScene().name, "Gamewin");
  std::ofstream out(kInput13);
  out << events << "\n]}\n";
}

INSTANTIATE_TEST_SUITE_P(Recorder, ClassicRecord, ::testing::Values(RideCase{13, 1.0 / 60, true}), Name);
INSTANTIATE_TEST_SUITE_P(Inputs, ClassicInput,
                         ::testing::Values(RideCase{1, 1.0 / 60, false}, RideCase{13, 1.0 / 60, true}), Name);

}  // namespace

// Over the kicker of level 2 a pilot that leans back all the way through the air turns the bike
// over once: the flip scores and its effect shows, and the bike rides on to the finish.
class ClassicFlip : public ClassicLevelRide {};

TEST_P(ClassicFlip, LeaningBackOverTheKickerScoresAFlip) {
  Load(2);
  if (HasFatalFailure()) return;
  GameObject* bike = GameObject::Find("ClassicBike");
  Motorcycle_Controller* mc = bike ? bike->GetComponent<Motorcycle_Controller>() : nullptr;
  ASSERT_NE(mc, nullptr);
  int lastScore = Motorcycle_Controller::score;
  bool accel = false, back = false, forward = false;
  Hold("Accel", true, accel);
  float airSince = -1, longestAir = 0;
  bool flipped = false;
  const float start = Time::time();
  std::string scene;
  while (Time::time() - start < 90) {
    Frames(1);
    if (SceneManager::GetActiveScene().name != "LEVEL1") {
      scene = SceneManager::GetActiveScene().name;
      break;
    }
    if (Motorcycle_Controller::crashed) break;
    if (Motorcycle_Controller::score > lastScore) {
      flipped = true;
      int effects = 0;
      for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>())
        if (ps->gameObject()->name.rfind("FlipEffect", 0) == 0) ++effects;
      EXPECT_EQ(effects, 1) << "the flip effect shows as the flip scores";
    }
    lastScore = Motorcycle_Controller::score;
    if (mc->inAir) {
      if (airSince < 0) airSince = Time::time();
      longestAir = std::max(longestAir, Time::time() - airSince);
    } else {
      airSince = -1;
    }
    const bool flying = airSince >= 0 && Time::time() - airSince > 0.1f && !flipped;
    bool f = false, b = false;
    if (flying) {
      b = true;
    } else {
      Pilot(mc, f, b);
    }
    Hold("Accel", !flying, accel);
    Hold("Right", f, forward);
    Hold("Left", b, back);
  }
  EXPECT_GT(longestAir, 2.5f) << "a long flight";
  EXPECT_TRUE(flipped) << "the flip scores";
  EXPECT_FALSE(Motorcycle_Controller::crashed);
  EXPECT_EQ(scene, "NewLevelComplete");
}

INSTANTIATE_TEST_SUITE_P(Flip, ClassicFlip, ::testing::Values(RideCase{2, 0.02, true}, RideCase{2, 1.0 / 60, true}),
                         Name);
