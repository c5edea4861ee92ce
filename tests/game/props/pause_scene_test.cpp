// A pause in the middle of the props' work: the gallery run with frames at time scale 0 inserted
// ends, that many frames later, in exactly the poses and velocities of the run without them. The
// run sets every kind of prop going: the relay zones (right Control), the wall (Space), the lift,
// a crate lifted by the jump pad, the truck counting and driving, the turning plate, the rock.
#include <cstdio>
#include <map>
#include <string>

#include "game/props/Bikejump.h"
#include "game/props/Loopmove.h"
#include "game/props/truckCarrier.h"
#include "prop_gallery_support.h"

using namespace eng;
using namespace proptest;

namespace {

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 velocity;
  bool operator==(const Pose&) const = default;
};
using Snapshot = std::map<std::string, Pose>;

class Pause : public PropGallery {
 protected:
  static std::string PathOf(const GameObject* g) {
    std::string out = g->name;
    for (Transform* t = g->transform()->parent(); t; t = t->parent()) out = t->gameObject()->name + "/" + out;
    return out;
  }
  static Snapshot Take() {
    Snapshot s;
    int n = 0;
    for (GameObject* root : Runtime::Get().activeScene()->roots)
      root->VisitPreOrder(true, [&](const GameObject* g) {
        Pose p{g->transform()->position(), g->transform()->rotation(), {}};
        if (auto* rb = g->GetComponent<Rigidbody>()) p.velocity = rb->velocity();
        if (auto* rb = g->GetComponent<Rigidbody2D>()) p.velocity = Vector3(rb->velocity());
        s[PathOf(g) + "#" + std::to_string(n++)] = p;
        return true;
      });
    return s;
  }
  static void Key(KeyCode k) {
    Input::SimulateKey(k, true);
    Frames(1);
    Input::SimulateKey(k, false);
  }
  // The run: `paused` frames at time scale 0 inserted after frame `at`.
  Snapshot Run(int paused, int at) {
    GameObject* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition(GameObject::Find("BouncePad/Pad")->transform()->position() + Vector3(0, 0.6f, 0));
    crate->AddComponent<BoxCollider>()->SetSize(Vector3(0.5f, 0.5f, 0.5f));
    crate->AddComponent<Rigidbody>()->SetMass(50);
    GameObject::Find("Lift/Platform")->GetComponent<Loopmove>()->SetEnabled(true);
    GameObject::Find("Truck/Loader")->GetComponent<truckCarrier>()->canMove = true;
    Frames(5);
    Key(KeyCode::RightControl);
    Key(KeyCode::Space);
    for (int f = 0; f < 200; ++f) {
      if (f == at) {
        Time::SetTimeScale(0);
        Frames(paused);
        Time::SetTimeScale(1);
      }
      Frames(1);
    }
    return Take();
  }
};

TEST_F(Pause, PausedFramesChangeNothingInTheProps) {
  constexpr int kPaused = 30;
  // Mid-work: the pad lifts the crate, the truck counts, tweens, waits and the lift run.
  const Snapshot plain = Run(0, 40);
  TearDown();
  SetUp();
  const Snapshot paused = Run(kPaused, 40);
  ASSERT_EQ(plain.size(), paused.size());
  int differences = 0;
  for (const auto& [path, pose] : plain) {
    auto it = paused.find(path);
    ASSERT_NE(it, paused.end()) << path;
    if (it->second == pose) continue;
    if (++differences <= 8)
      ADD_FAILURE() << path << ": position " << ToString(pose.position) << " vs " << ToString(it->second.position)
                    << ", velocity " << ToString(pose.velocity) << " vs " << ToString(it->second.velocity);
  }
  EXPECT_EQ(differences, 0);
}

}  // namespace
