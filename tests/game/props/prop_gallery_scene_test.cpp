// The moving props of the prop gallery (tests/fixtures/scenes/prop_gallery.json, written by
// tools/make_prop_gallery.py): one of each, set off by balls and rocks dropped into their sensors,
// the classic-only ones on a rig of loose wheels. Everything acts, and a pause changes nothing but
// the time things take (the gallery's sections for the bike stand idle meanwhile).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/json_file.h"
#include "engine/core/scene_loader.h"
#include "game/props/AngleRotateTrigger.h"
#include "game/props/Pend.h"
#include "game/props/pendulumTrigger.h"
#include "props_test_support.h"

using namespace eng;
using namespace propstest;

namespace {

class PropGallery : public PropsTest {
 protected:
  void TearDown() override {
    pendulumTrigger::canMovePend = false;
    PropsTest::TearDown();
  }
  // Builds the gallery into a fresh scene and activates it, as a scene load does.
  static void Load() {
    nlohmann::json doc;
    std::string error;
    const std::string path = std::string(VELTRANO_FIXTURES) + "/scenes/prop_gallery.json";
    ASSERT_TRUE(ReadJsonFile(path, doc, error)) << error;
    Scene* scene = Runtime::Get().CreateScene("PropGallery", "", 5);
    Runtime::Get().SetActiveScene(scene);
    LoadResult r = BuildSceneObjects("scenes/prop_gallery.json", doc, scene);
    for (const std::string& e : r.errors) ADD_FAILURE() << e;
    ASSERT_TRUE(r.ok);
    ActivateLoaded(r.roots);
  }
  static Transform* At(const char* path) {
    GameObject* g = GameObject::Find(path);
    EXPECT_NE(g, nullptr) << path;
    return g ? g->transform() : nullptr;
  }

  struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity;
  };
  // Every object's world pose and its body's velocity, by path.
  static std::map<std::string, Pose> Snapshot() {
    std::map<std::string, Pose> out;
    ForEachActiveObject([&](GameObject* g) {
      Pose p{g->transform()->position(), g->transform()->rotation(), {}};
      if (auto* b = g->GetComponent<Rigidbody2D>()) p.velocity = Vector3(b->velocity());
      if (auto* b = g->GetComponent<Rigidbody>()) p.velocity = b->velocity();
      std::string path;
      for (Transform* t = g->transform(); t; t = t->parent()) path = "/" + t->gameObject()->name + path;
      out[path] = p;
    });
    return out;
  }
};

TEST_F(PropGallery, EveryPropActs) {
  ASSERT_NO_FATAL_FAILURE(Load());
  RunFor(6);
  // Free-running ones have left their start poses.
  for (const char* name :
       {"Spinner", "TurningGear", "Tire", "Windmill", "SwingSign", "BalloonTurn", "RopeSwing", "Rocker", "Pendulum"})
    EXPECT_NE(At(name)->rotation(), Quaternion::identity()) << name;
  EXPECT_NE(At("Boat")->position(), Vector3(18, 0, 0));
  EXPECT_NE(At("BalloonLift")->position(), Vector3(12, 0, 0));
  EXPECT_NE(At("RopeShuttle")->position(), Vector3(16, 0, 0));
  // Set off by contacts.
  EXPECT_LT((At("Span")->position() - Vector3(40, 0, 0)).magnitude(), 0.01f);
  EXPECT_LT(Quaternion::Angle(At("Drawbridge")->rotation(), Quaternion::identity()), 0.1f);
  EXPECT_FLOAT_EQ(At("StepGate")->position().x, 55);
  EXPECT_FLOAT_EQ(At("FillPiece")->position().y, 0) << "the \"X\" filler beside it does nothing";
  EXPECT_FLOAT_EQ(At("FillPiece")->position().x, 60);
  EXPECT_FLOAT_EQ(At("Fill3A")->position().y, 0);
  EXPECT_FLOAT_EQ(At("Fill3B")->position().y, 0.5f);
  EXPECT_FLOAT_EQ(At("Fill3C")->position().y, 1);
  EXPECT_FLOAT_EQ(At("Struck")->position().y, 0);
  EXPECT_GT(At("Band/A")->position().x, 600) << "wrapped";
  EXPECT_EQ(At("Ridge2")->position(), Vector3(91, 7, 60));
  // The rig: the tilted piece under its resting wheel, the group, the gated pendulum.
  EXPECT_NEAR(At("TiltPiece")->eulerAngles().x, 4, 0.01f);
  EXPECT_NEAR(At("TiltParts/Part1")->eulerAngles().z, 20, 0.01f);
  EXPECT_TRUE(pendulumTrigger::canMovePend);
  EXPECT_NE(At("GatedPendulum")->rotation(), Quaternion::identity());
}

// The gallery run with 40 frames at time scale 0 in the middle ends, 40 frames later, in the
// poses and velocities of the run without them: nothing moves, counts or piles up while paused.
TEST_F(PropGallery, APauseOnlyDelaysEverything) {
  constexpr int kHalf = 150, kPaused = 40;
  ASSERT_NO_FATAL_FAILURE(Load());
  Frames(2 * kHalf);
  std::map<std::string, Pose> straight = Snapshot();
  pendulumTrigger::canMovePend = false;
  NewRuntime(kFrame);
  ASSERT_NO_FATAL_FAILURE(Load());
  Frames(kHalf);
  Time::SetTimeScale(0);
  std::map<std::string, Pose> before = Snapshot();
  Frames(kPaused);
  EXPECT_EQ(Snapshot().size(), before.size());
  for (auto& [path, pose] : Snapshot()) {
    EXPECT_EQ(pose.position, before[path].position) << path << " moved while paused";
    EXPECT_EQ(pose.rotation, before[path].rotation) << path << " turned while paused";
  }
  Time::SetTimeScale(1);
  Frames(kHalf);
  std::map<std::string, Pose> paused = Snapshot();
  ASSERT_EQ(paused.size(), straight.size());
  for (auto& [path, pose] : straight) {
    SCOPED_TRACE(path);
    EXPECT_EQ(paused[path].position, pose.position);
    EXPECT_EQ(paused[path].rotation, pose.rotation);
    EXPECT_EQ(paused[path].velocity, pose.velocity);
  }
}

}  // namespace
