// Edges of keys and touches reach every fixed step of the frame they happen in, and only that
// frame; a frame without fixed steps leaves its edges to Update alone.
#include "engine/core/class_registry.h"
#include "engine/core/time.h"
#include "input_test_support.h"

using namespace eng;
using inputtest::InputTest;

namespace {

// Runs four frames at several frame lengths and records what input looks like from inside
// FixedUpdate and Update. The recorder stores a snapshot with its frame number in each callback,
// and the test then compares each snapshot with a table indexed by that frame. Input is simulated
// just before the frame that should see it.
class EdgeRecorder : public MonoBehaviour {
  ENG_COMPONENT(EdgeRecorder)
 public:
  struct Seen {
    int64_t frame;
    bool fixed;
    bool held, down, up;
    int touches;
    // Canceled fills the field when there is no touch; touches then is 0 and the phase is not
    // compared.
    TouchPhase phase;
  };
  void FixedUpdate() override { Record(true); }
  void Update() override { Record(false); }
  std::vector<Seen> seen;

 private:
  void Record(bool fixed) {
    Seen s{Time::frameCount(),
           fixed,
           Input::GetKey(KeyCode::Space),
           Input::GetKeyDown(KeyCode::Space),
           Input::GetKeyUp(KeyCode::Space),
           Input::touchCount(),
           Input::touchCount() > 0 ? Input::GetTouch(0).phase : TouchPhase::Canceled};
    seen.push_back(s);
  }
};
ENG_CLASS(EdgeRecorder, eng::MonoBehaviour)
ENG_END()

class InputEdgesTest : public InputTest {};

TEST_F(InputEdgesTest, EdgesReachEveryFixedStepOfTheirFrameOnly) {
  struct Row {
    double delta;
    std::vector<int> fixedSteps;  // per frame, frames 1..4
  };
  // The counts fit a fixed step of 0.02 s. At 0.01 s a frame, frames 1 and 3 have no step, so only
  // Update sees the press and the release, and the step in frame 2 must not see a late press. At
  // 0.06 s, all three steps of a frame see the same edge.
  const Row rows[] = {{0.01, {0, 1, 0, 1}}, {0.02, {1, 1, 1, 1}}, {0.06, {3, 3, 3, 3}}};
  // What every callback of frame f must see: press before frame 1, release before frame 3.
  struct Expect {
    bool held, down, up;
    int touches;
    TouchPhase phase;
  };
  const Expect byFrame[] = {{true, true, false, 1, TouchPhase::Began},
                            {true, false, false, 1, TouchPhase::Stationary},
                            {false, false, true, 1, TouchPhase::Ended},
                            {false, false, false, 0, TouchPhase::Canceled}};
  for (const Row& row : rows) {
    SCOPED_TRACE("delta " + std::to_string(row.delta));
    // The frame count starts again with the new runtime, which the range check on s.frame relies
    // on.
    NewRuntime(row.delta);
    auto* rec = GameObject::Create("recorder")->AddComponent<EdgeRecorder>();
    std::vector<int> steps(4, 0);
    for (int f = 1; f <= 4; ++f) {
      if (f == 1) {
        Input::SimulateKey(KeyCode::Space, true);
        Input::SimulateTouch(0, Vector2(5, 5), TouchPhase::Began);
      }
      if (f == 3) {
        Input::SimulateKey(KeyCode::Space, false);
        Input::SimulateTouch(0, Vector2(5, 5), TouchPhase::Ended);
      }
      rt().Frame();
    }
    int updates = 0;
    for (const EdgeRecorder::Seen& s : rec->seen) {
      // The frame number is used as an index below, so a value outside 1 to 4 must stop the test
      // here.
      ASSERT_GE(s.frame, 1);
      ASSERT_LE(s.frame, 4);
      if (s.fixed)
        ++steps[s.frame - 1];
      else
        ++updates;
      const Expect& e = byFrame[s.frame - 1];
      SCOPED_TRACE("frame " + std::to_string(s.frame) + (s.fixed ? " FixedUpdate" : " Update"));
      EXPECT_EQ(s.held, e.held);
      EXPECT_EQ(s.down, e.down);
      EXPECT_EQ(s.up, e.up);
      EXPECT_EQ(s.touches, e.touches);
      if (e.touches) {
        EXPECT_EQ(s.phase, e.phase);
      }
    }
    EXPECT_EQ(steps, row.fixedSteps);
    // One Update per frame. This also shows that the recorder ran at all, since the loop would
    // accept an empty list.
    EXPECT_EQ(updates, 4);
  }
}

}  // namespace
