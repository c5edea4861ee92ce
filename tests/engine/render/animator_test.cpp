/*
 * Builds small state machines on a Rider > Hips > Spine hierarchy, steps the runtime and reads
 * back the local transforms the animator wrote. Most tests fill the animator's states, transitions
 * and parameters in code, then drive them with triggers, integers, Play or CrossFade; the last one
 * gets its rig from scene JSON. Every frame lasts 0.05 s, so a number of frames stands for a known
 * time, and the expected poses are worked out from it. Input set between frames takes effect in
 * the next one.
 */
#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_loader.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "support/runtime_test.h"

namespace eng {
namespace {

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  // Measures the distance between the two points, not each axis by itself. Returning an
  // AssertionResult lets a failure print both vectors.
  if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ToString(a) << " vs " << ToString(b);
}

::testing::AssertionResult SameRotation(const Quaternion& q, const Vector3& euler) {
  // Compares the angle between the rotations, because one rotation can be written as different
  // Euler angles. The limit is 0.05 degrees.
  if (Quaternion::Angle(q, Quaternion::Euler(euler)) < 0.05f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotation reads " << ToString(q.eulerAngles()) << ", expected "
                                       << ToString(euler);
}

// The path is relative to the animator's object: "Hips/Spine" starts below the rider. Channels
// that are not passed keep an empty PoseVector.
AnimatorPose Pose(const char* path, PoseVector position, PoseVector rotation = {}, PoseVector scale = {}) {
  AnimatorPose p;
  p.path = path;
  p.position = position;
  p.rotation = rotation;
  p.scale = scale;
  return p;
}

// A state with poses but no keyframes, so it shows the same pose for as long as it is active.
AnimatorState StillState(const char* name, std::vector<AnimatorPose> poses) {
  AnimatorState s;
  s.name = name;
  s.poses = std::move(poses);
  return s;
}

// With the default duration of 0 the target pose is reached in the frame that takes the
// transition, without a blend.
AnimatorTransition Transition(const char* from, const char* to, std::vector<AnimatorCondition> conditions,
                              float duration = 0) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  t.conditions = std::move(conditions);
  t.duration = duration;
  return t;
}

class AnimatorTest : public testsupport::RuntimeTest {
 protected:
  static constexpr double kDt = 0.05;

  // Sets the frame length on which all the frame counts below depend; another value would break
  // their expected poses.
  double FrameDelta() const override { return kDt; }
  void SetUp() override {
    testsupport::RuntimeTest::SetUp();
    rider = GameObject::Create("Rider");
    GameObject* hips = GameObject::Create("Hips");
    hips->transform()->SetParent(rider->transform());
    GameObject* spine = GameObject::Create("Spine");
    spine->transform()->SetParent(hips->transform());
    spine_ = spine->transform();
    hips_ = hips->transform();
    animator = rider->AddComponent<Animator>();
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame();
  }

  // The rider's four poses keyed on one integer, as the bikes drive them.
  void UsePoseMachine(float crossfade) {
    // Each pose differs from the others in all three channels. Pose i has y = 1 + i, a z rotation
    // of 20 x i degrees and a y scale of 1 + i, so LeanBack (i = 2) reads 3, 40 degrees and 3.
    const char* names[] = {"Neutral", "LeanForward", "LeanBack", "Ride"};
    for (int i = 0; i < 4; ++i) {
      animator->states.push_back(StillState(
          names[i], {Pose("Hips/Spine", Vector3(0, 1 + i, 0), Vector3(0, 0, 20.0f * i), Vector3(1, 1 + i, 1))}));
      AnimatorCondition c;
      c.parameter = "CharPoseNo";
      c.mode = AnimatorConditionMode::Equals;
      c.threshold = static_cast<float>(i);
      // Starting from "Any", every pose can be reached from every other without passing through a
      // third.
      animator->transitions.push_back(Transition("Any", names[i], {c}, crossfade));
    }
    AnimatorParameter p;
    p.name = "CharPoseNo";
    p.type = AnimatorParameterType::Int;
    animator->parameters.push_back(p);
  }

  GameObject* rider = nullptr;
  Animator* animator = nullptr;
  Transform* spine_ = nullptr;
  Transform* hips_ = nullptr;
};

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndIsConsumed) {
  animator->states = {StillState("Idle", {Pose("Hips", Vector3(0, 0, 0))}),
                      StillState("Jump", {Pose("Hips", Vector3(0, 2, 0))})};
  AnimatorState& jump = animator->states[1];
  // Ten frames of 0.05 s.
  jump.length = 0.5f;
  AnimatorParameter trigger;
  trigger.name = "Jump";
  trigger.type = AnimatorParameterType::Trigger;
  animator->parameters = {trigger};
  AnimatorCondition c;
  c.parameter = "Jump";
  c.mode = AnimatorConditionMode::If;
  // Has no conditions, so the exit time alone takes it: 0.95 x 0.5 = 0.475 s, between the 0.45 s
  // of nine frames and the 0.5 s of ten. Rounding of the summed frame times therefore cannot move
  // it to another frame.
  AnimatorTransition back = Transition("Jump", "Idle", {});
  back.hasExitTime = true;
  back.exitTime = 0.95f;  // clear of the frame boundary at 0.5 s
  animator->transitions = {Transition("Idle", "Jump", {c}), back};

  Frames(3);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(hips_->localPosition(), Vector3(0, 0, 0));
  animator->SetTrigger("Jump");
  // GetBool also reads a trigger: true while it is set and waiting, false once a transition has
  // used it.
  EXPECT_TRUE(animator->GetBool("Jump"));
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Jump");
  EXPECT_EQ(hips_->localPosition(), Vector3(0, 2, 0));
  EXPECT_FALSE(animator->GetBool("Jump"));  // consumed by the transition
  // Back to idle once the jump has played its length, and no second jump without a new trigger.
  Frames(9);
  EXPECT_TRUE(animator->IsInState("Jump"));
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Idle"));
  Frames(20);
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(hips_->localPosition(), Vector3(0, 0, 0));
  // A reset trigger fires nothing.
  animator->SetTrigger("Jump");
  // Taken back before a frame runs, so no transition gets to see it.
  animator->ResetTrigger("Jump");
  Frames(2);
  EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, AnIntegerConditionCrossfadesThroughABlendedPose) {
  UsePoseMachine(0.2f);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Neutral"));
  EXPECT_TRUE(Near(spine_->localPosition(), Vector3(0, 1, 0)));

  animator->SetInteger("CharPoseNo", 2);
  EXPECT_EQ(animator->GetInteger("CharPoseNo"), 2);
  // Halfway from Neutral to LeanBack each channel is the mean of the two poses: y (1 + 3) / 2 = 2,
  // rotation (0 + 40) / 2 = 20 degrees, y scale (1 + 3) / 2 = 2. The current state is already the
  // target while the blend runs.
  Frames(2);  // 0.1 s of a 0.2 s crossfade
  EXPECT_TRUE(animator->IsInState("LeanBack"));
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_TRUE(Near(spine_->localPosition(), Vector3(0, 2, 0)));
  EXPECT_TRUE(SameRotation(spine_->localRotation(), Vector3(0, 0, 20)));
  EXPECT_TRUE(Near(spine_->localScale(), Vector3(1, 2, 1)));
  Frames(2);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_TRUE(Near(spine_->localPosition(), Vector3(0, 3, 0)));
  EXPECT_TRUE(SameRotation(spine_->localRotation(), Vector3(0, 0, 40)));

  // Set on every physics step with the same value: the pose holds, nothing restarts.
  for (int i = 0; i < 5; ++i) {
    // The condition of the "Any" transition still holds here, yet the state it leads to is already
    // active and must not be entered again. A restart would show as a new 0.2 s crossfade.
    animator->SetInteger("CharPoseNo", 2);
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition());
  }
  EXPECT_TRUE(Near(spine_->localPosition(), Vector3(0, 3, 0)));
}

TEST_F(AnimatorTest, DisabledItWritesNothingAndResumesWhenEnabled) {
  UsePoseMachine(0);
  Frames(1);
  animator->SetEnabled(false);
  // A position that none of the poses contains, so any write by the disabled animator would show.
  spine_->SetLocalPosition(Vector3(7, 7, 7));
  animator->SetInteger("CharPoseNo", 3);
  Frames(5);
  EXPECT_EQ(spine_->localPosition(), Vector3(7, 7, 7));
  // The integer was set while the animator was disabled, but no transition is taken until it is
  // enabled; then the stored 3 leads straight to Ride, with y = 1 + 3 = 4.
  EXPECT_TRUE(animator->IsInState("Neutral"));
  animator->SetEnabled(true);
  Frames(1);
  EXPECT_TRUE(animator->IsInState("Ride"));
  EXPECT_TRUE(Near(spine_->localPosition(), Vector3(0, 4, 0)));
}

TEST_F(AnimatorTest, KeyframesInterpolateAndLoopOrHold) {
  const struct {
    bool loop;
    // At 1.25 s the looping state is back at 0.25 s, where y is 0.5, while the other holds its
    // last key at 2. The normalized time is not wrapped and goes on to 1.25 in both.
    float yAt0_25, yAt1_25, normalizedAt1_25;
  } cases[] = {{true, 0.5f, 0.5f, 1.25f}, {false, 0.5f, 2.0f, 1.25f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loop ? "looping" : "holding");
    AnimatorState s;
    s.name = "Bob";
    s.loop = c.loop;
    AnimatorKeyframe k0, k1;
    k0.time = 0;
    k0.poses = {Pose("Hips", Vector3(0, 0, 0), Vector3(0, 0, 0))};
    k1.time = 1;
    k1.poses = {Pose("Hips", Vector3(0, 2, 0), Vector3(0, 90, 0))};
    s.keyframes = {k0, k1};
    animator->states = {s};
    // The second case replaces the states of an animator that has already run for 1.25 s.
    // Rebuilding makes it start over, so that five frames mean 0.25 s again.
    animator->Rebuild();
    // A quarter of the way between the keys at 0 s and 1 s: y = 2 x 0.25 = 0.5 and 90 x 0.25 =
    // 22.5 degrees.
    Frames(5);
    EXPECT_NEAR(hips_->localPosition().y, c.yAt0_25, 1e-4f);
    EXPECT_TRUE(SameRotation(hips_->localRotation(), Vector3(0, 22.5f, 0)));
    Frames(20);
    EXPECT_NEAR(hips_->localPosition().y, c.yAt1_25, 1e-4f);
    EXPECT_NEAR(animator->normalizedTime(), c.normalizedAt1_25, 1e-4f);
  }
}

TEST_F(AnimatorTest, SpeedPlayAndCrossFadeByCode) {
  UsePoseMachine(0);
  // If they stayed, the integer's starting value 0 would satisfy the "Any" transition to Neutral
  // and pull the animator out of the state that Play chose.
  animator->transitions.clear();  // only code drives the states here
  animator->Play("Ride");
  Frames(1);
  EXPECT_TRUE(Near(spine_->localPosition(), Vector3(0, 4, 0)));
  animator->CrossFade("LeanForward", 0.4f);
  // At speed 2 the 0.4 s fade takes 0.2 s, or four frames. After two of them y is halfway from
  // Ride's 4 to LeanForward's 2, which is 3.
  animator->speed = 2;  // the fade runs twice as fast
  Frames(2);
  EXPECT_TRUE(Near(spine_->localPosition(), Vector3(0, 3, 0)));
  Frames(2);
  EXPECT_TRUE(Near(spine_->localPosition(), Vector3(0, 2, 0)));
  EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, BadNamesLogOnceAndAreSkipped) {
  // The bad path comes first, so the check on Hips below shows that the poses after it are still
  // applied.
  animator->states = {StillState("Idle", {Pose("Hips/Nope", Vector3(1, 1, 1)), Pose("Hips", Vector3(0, 3, 0))})};
  LogCapture log;
  Frames(3);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Hips/Nope"), 1);
  EXPECT_EQ(hips_->localPosition(), Vector3(0, 3, 0));
  // Repeats both bad calls over several frames; each name may be reported only on its first use.
  for (int i = 0; i < 3; ++i) {
    animator->SetInteger("Missing", 1);
    animator->Play("NoSuchState");
    Frames(1);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"Missing\""), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "NoSuchState"), 1);
  // The unknown state name left the current state alone, and reading an unknown parameter gives 0.
  EXPECT_TRUE(animator->IsInState("Idle"));
  EXPECT_EQ(animator->GetInteger("Missing"), 0);
}

TEST_F(AnimatorTest, LoadsFromASceneFile) {
  // Down sets only the arm's rotation while Up sets its position too, so the fade has to blend a
  // channel that its starting state does not have.
  const char* text = R"({"format": 1, "objects": [{"name": "Rig", "children": [{"name": "Arm"}],
    "components": [{"type": "Animator", "fields": {
      "defaultState": "Down",
      "parameters": [{"name": "Up", "type": "bool", "default": false}],
      "states": [
        {"name": "Down", "poses": [{"path": "Arm", "rotation": [0, 0, -30]}]},
        {"name": "Up", "poses": [{"path": "Arm", "rotation": [0, 0, 60], "position": [0, 1, 0]}]}],
      "transitions": [{"from": "Down", "to": "Up", "duration": 0.1,
                       "conditions": [{"parameter": "Up", "mode": "If"}]}]}}]}]})";
  nlohmann::json doc = nlohmann::json::parse(text);
  LoadResult r = BuildSceneObjects("scenes/animator_fixture.json", doc, Runtime::Get().activeScene());
  // Ends the test on a failed load, with the first error if there is one, before roots[0] is read.
  ASSERT_TRUE(r.ok) << (r.errors.empty() ? "" : r.errors[0]);
  ActivateLoaded(r.roots);
  GameObject* rig = r.roots[0];
  Transform* arm = rig->transform()->Find("Arm");
  auto* a = rig->GetComponent<Animator>();
  ASSERT_NE(a, nullptr);
  Frames(1);
  EXPECT_TRUE(SameRotation(arm->localRotation(), Vector3(0, 0, -30)));
  a->SetBool("Up", true);
  Frames(1);  // halfway through the 0.1 s fade
  // Halfway from -30 to 60 degrees: -30 + 90 / 2 = 15.
  EXPECT_TRUE(SameRotation(arm->localRotation(), Vector3(0, 0, 15)));
  EXPECT_TRUE(Near(arm->localPosition(), Vector3(0, 0.5f, 0)));  // from where the arm stood
  Frames(1);
  EXPECT_TRUE(SameRotation(arm->localRotation(), Vector3(0, 0, 60)));
}

}  // namespace
}  // namespace eng
