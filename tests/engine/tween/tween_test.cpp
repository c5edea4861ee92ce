/*
 * Runs tweens in a stepped test runtime and checks what they do to transforms, colours and
 * callbacks. A test makes objects with Make, starts tweens from Args tables, moves time on with
 * Frames and reads the objects back. A frame normally lasts 0.125 s, so a one-second tween is at
 * half time after four frames and done after eight, and most expected numbers follow from that.
 * The small components defined first receive callbacks by method name, hold colours for fades to
 * write, or start tweens from inside a frame. Table-driven tests use new objects in each pass, and
 * those that count tweens over a whole runtime or check frame numbers call NewRuntime first.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/class_registry.h"
#include "engine/core/color_target.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/tween/named_path.h"
#include "support/runtime_test.h"

namespace eng {
namespace {

// Records every method the tweens call on it, with the frame it happened in.
class TweenRecorder : public MonoBehaviour {
  ENG_COMPONENT(TweenRecorder)
 public:
  // Note appends to calls and frames together, so the same index in both describes one call.
  // OnValue fills values alone and leaves no trace in calls.
  std::vector<std::string> calls;
  std::vector<int64_t> frames;
  std::vector<float> values;

  void First() { Note("First"); }
  void Second() { Note("Second"); }
  void Finished() { Note("Finished"); }
  void Started() { Note("Started"); }
  // The argument becomes part of the recorded text, so one string comparison shows both which
  // method ran and what it received: 7 is kept as FinishedWith(7).
  void FinishedWith(int v) { Note("FinishedWith(" + std::to_string(v) + ")"); }
  void Named(std::string s) { Note("Named(" + s + ")"); }
  void Scaled(float f) { Note("Scaled(" + std::to_string(f) + ")"); }
  void OnValue(float v) { values.push_back(v); }

  // Compares the whole text, so a call with a parameter is counted under its full form, such as
  // Named(abc), and not under the bare method name.
  int Count(const std::string& name) const {
    int n = 0;
    for (auto& c : calls) n += c == name;
    return n;
  }
  // Gives the frame of the earliest matching call, or -1 when there was none. Later calls of the
  // same name do not change the result.
  int64_t FrameOf(const std::string& name) const {
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i] == name) return frames[i];
    return -1;
  }

 private:
  void Note(std::string s) {
    calls.push_back(std::move(s));
    frames.push_back(Time::frameCount());
  }
};

// The strings given to oncomplete, onstart and onupdate refer to methods listed here. Count,
// FrameOf and Note are left out because they are called from C++ alone.
ENG_CLASS_NAMED(TweenRecorder, "TweenRecorder", MonoBehaviour)
ENG_METHOD(First)
ENG_METHOD(Second)
ENG_METHOD(Finished)
ENG_METHOD(Started)
ENG_METHOD(FinishedWith)
ENG_METHOD(Named)
ENG_METHOD(Scaled)
ENG_METHOD(OnValue)
ENG_END()

// Stands in for a renderer or a legacy screen texture: fades and colour tweens drive it.
class ColorProbe : public MonoBehaviour, public ColorTarget {
  ENG_COMPONENT(ColorProbe)
 public:
  // Opaque white as the start value lets a fade to 0 pass through alpha 0.5 at half time. Tests
  // also write this field directly, which the accessors below then report to the tweens.
  Color color = Color::white();
  Color GetTargetColor() const override { return color; }
  void SetTargetColor(const Color& c) override { color = c; }
};
ENG_CLASS_NAMED(ColorProbe, "TweenColorProbe", MonoBehaviour)
ENG_END()

// Stands in for a canvas image: it has a colour but is no ColorTarget.
class CanvasImageStandIn : public MonoBehaviour {
  ENG_COMPONENT(CanvasImageStandIn)
 public:
  // Opaque green, so that each case of the fade and colour test would visibly change at least one
  // channel if it reached this component.
  Color color = Color(0, 1, 0, 1);
};
ENG_CLASS_NAMED(CanvasImageStandIn, "TweenCanvasImageStandIn", MonoBehaviour)
ENG_END()

// Starts a tween from its first Update, and another from a completion callback.
class TweenStarter : public MonoBehaviour {
  ENG_COMPONENT(TweenStarter)
 public:
  // Update runs in each frame; this flag keeps it from starting a second move, which would compete
  // with the first one.
  bool started = false;
  void Update() override {
    if (started) return;
    started = true;
    Tween::MoveTo(gameObject(), Args{{"x", 1}, {"time", 0.5}, {"easetype", "linear"}, {"oncomplete", "Chain"}});
  }
  // Runs as the completion callback of the first move, so this tween is created within the tween
  // step and not in Update. It moves y and leaves x at its final value.
  void Chain() { Tween::MoveTo(gameObject(), Args{{"y", 1}, {"time", 0.25}, {"easetype", "linear"}}); }
};
ENG_CLASS_NAMED(TweenStarter, "TweenStarter", MonoBehaviour)
ENG_METHOD(Chain)
ENG_END()

using TweenCall = bool (*)(GameObject*, const Args&);

::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  // Measures the distance between the two points, not the difference per axis. It suits values
  // that went through rounding; exact end values are compared with EXPECT_EQ instead.
  if ((a - b).magnitude() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ToString(a) << " vs " << ToString(b);
}

::testing::AssertionResult SameRotation(const Quaternion& q, const Vector3& euler) {
  // Compares the angle between the two rotations and not their Euler numbers, because one rotation
  // can be written in several ways: -80 and 280 degrees about z count as equal.
  if (Quaternion::Angle(q, Quaternion::Euler(euler)) < 0.05f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotation reads " << ToString(q.eulerAngles()) << ", expected "
                                       << ToString(euler);
}

class TweenTest : public testsupport::RuntimeTest {
 protected:
  // Binary-exact frames keep the expected values exact.
  static constexpr double kDt = 0.125;

  double FrameDelta() const override { return kDt; }
  static GameObject* Make(const char* name, const Vector3& position = Vector3()) {
    GameObject* g = GameObject::Create(name);
    // Sets the world position, before any parent is assigned. Tests that need an object placed
    // under a parent move it again after SetParent.
    g->transform()->SetPosition(position);
    return g;
  }
  static Vector3 Pos(GameObject* g) { return g->transform()->position(); }
};

// ---- argument tables ------------------------------------------------------------------------

TEST(TweenArgs, KeysMatchWithoutCaseAndTheLastEntryWins) {
  Args a{{"Time", 2}, {"easeType", "linear"}, {"TIME", 3.5}};
  ASSERT_NE(a.Find("time"), nullptr);
  float f = 0;
  // Time and TIME are both kept as entries, which is why the size below is 3. The lookup returns
  // the later one, 3.5.
  EXPECT_TRUE(a.Find("tImE")->GetFloat(f));
  EXPECT_EQ(f, 3.5f);
  // Set also changes the type of the stored value: the string linear gives way to the number 21.
  a.Set("EASETYPE", 21);
  EXPECT_EQ(a.size(), 3u);  // replaced in place, not appended
  EXPECT_TRUE(a.Find("easetype")->IsNumber());
  EXPECT_FALSE(a.Has("delay"));
  // Whole numbers keep their type as callback parameters.
  Value v;
  ASSERT_TRUE(TweenValue(7).ToValue(v));
  EXPECT_EQ(KindOf(v), ValueKind::Int);
  ASSERT_TRUE(TweenValue(7.5).ToValue(v));
  EXPECT_EQ(KindOf(v), ValueKind::Float);
  // A string literal stays a string (not a bool), a lambda becomes a callback.
  std::string s;
  EXPECT_TRUE(TweenValue("easeOutBack").GetString(s));
  EXPECT_EQ(s, "easeOutBack");
  TweenValue fn([](float) {});
  EXPECT_STREQ(fn.TypeName(), "callback");
}

TEST_F(TweenTest, KeysAndEaseNamesIgnoreCaseAndUnknownKeysAreIgnored) {
  GameObject* g = Make("Mover");
  LogCapture log;
  ASSERT_TRUE(Tween::MoveTo(g, Args{{"Y", 2}, {"TIME", 1}, {"EaseType", "LINEAR"}, {"wobble", 3}}));
  // Four frames are 0.5 s of the one-second tween, so a linear move from 0 to 2 stands at 1.
  Frames(4);
  EXPECT_NEAR(Pos(g).y, 1.0f, 1e-5f);
  Frames(4);
  EXPECT_EQ(Pos(g).y, 2.0f);  // the exact end value
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
}

TEST_F(TweenTest, EaseByNameOrNumberWithTheDefaultForMissingOrUnknownOnes) {
  // Works out to 2 * 31/32 = 1.9375. That is far from the 1.0 of a linear curve, so the fallback
  // cannot be mistaken for it.
  const float expo = 2.0f * (1.0f - std::pow(2.0f, -5.0f));  // easeOutExpo at half time, range 2
  const struct {
    const char* label;
    Args ease;
    float expectedHalf;
    // A missing ease falls back silently, while an unknown name or number falls back with one
    // warning. In all three cases the tween still runs to its exact end.
    int warnings;
  } cases[] = {
      {"by number", Args{{"easetype", 21}}, 1.0f, 0},
      {"by name", Args{{"easetype", "easeInQuad"}}, 0.5f, 0},
      {"none given", Args{}, expo, 0},
      {"unknown name", Args{{"easetype", "easeWobbly"}}, expo, 1},
      {"number out of range", Args{{"easetype", 34}}, expo, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject* g = Make(c.label);
    // The table row is const, so the shared arguments are added to a copy. Set returns the table,
    // which allows the calls to be chained.
    Args args = c.ease;
    args.Set("y", 2).Set("time", 1);
    LogCapture log;
    ASSERT_TRUE(Tween::MoveTo(g, args));
    Frames(4);
    EXPECT_NEAR(Pos(g).y, c.expectedHalf, 1e-5f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "ease"), c.warnings);
    Frames(4);
    EXPECT_EQ(Pos(g).y, 2.0f);
  }
}

TEST_F(TweenTest, BadCallsLogAndCreateNothing) {
  GameObject* g = Make("Target");
  LogCapture log;
  EXPECT_FALSE(Tween::MoveTo(nullptr, Args{{"y", 1}}));
  EXPECT_FALSE(Tween::MoveTo(g, Args{{"time", 1}}));        // nothing to animate
  EXPECT_FALSE(Tween::FadeTo(g, Args{{"alpha", "half"}}));  // wrong type, so no alpha
  EXPECT_FALSE(Tween::ValueTo(g, Args{{"from", 0}}));       // no "to"
  EXPECT_FALSE(Tween::MoveTo(g, Args{{"path", "NoSuchPath"}}));
  // Count without an object covers the whole runtime, so a half-created tween would show up here
  // whichever object it belonged to.
  EXPECT_EQ(Tween::Count(), 0);
  // Five calls fail, so at least five warnings are due. The comparison leaves room for a call that
  // logs more than one, for instance for the badly typed alpha and then for the lack of anything
  // to animate.
  EXPECT_GE(log.Count(LogLevel::Warning, "Tween."), 5);
}

// ---- timing -----------------------------------------------------------------------------------

TEST_F(TweenTest, ZeroTimeAppliesInTheCreatingCallUnlessDelayed) {
  GameObject* g = Make("Snap");
  auto* rec = g->AddComponent<TweenRecorder>();
  ASSERT_TRUE(Tween::MoveTo(g, Args{{"x", 5}, {"time", 0}, {"oncomplete", "Finished"}}));
  EXPECT_EQ(Pos(g).x, 5.0f);
  EXPECT_EQ(rec->Count("Finished"), 1);
  // The value, the callback and the removal all happened inside the call; no frame has run yet.
  EXPECT_EQ(Tween::Count(g), 0);

  ASSERT_TRUE(Tween::MoveTo(g, Args{{"x", 9}, {"time", 0}, {"delay", 0.25}}));
  EXPECT_EQ(Pos(g).x, 5.0f);
  // One frame is 0.125 s of the 0.25 s delay, so x stays put. The second frame uses up the delay
  // exactly, and the zero-time tween applies within that same frame.
  Frames(1);
  EXPECT_EQ(Pos(g).x, 5.0f);
  Frames(1);
  EXPECT_EQ(Pos(g).x, 9.0f);
}

TEST_F(TweenTest, ToTweensReadTheirStartWhenTheDelayRunsOutAndCountTheLeftover) {
  // With 0.3 s frames the 0.5 s delay ends in the middle of a frame, which makes the leftover time
  // visible.
  Runtime::Get().testClock()->SetDelta(0.3);
  GameObject* g = Make("Late");
  ASSERT_TRUE(Tween::MoveTo(g, Args{{"x", 10}, {"time", 1}, {"delay", 0.5}, {"easetype", "linear"}}));
  g->transform()->SetPosition(Vector3(4, 0, 0));  // moved by someone else before the start
  Frames(1);
  EXPECT_EQ(Pos(g).x, 4.0f);
  Frames(1);  // 0.6 s: started 0.1 s ago
  // The start is the 4 read when the delay ran out, not the 0 at creation: 4 + 6 * 0.1 = 4.6. The
  // next frame gives 4 + 6 * 0.4 = 6.4.
  EXPECT_NEAR(Pos(g).x, 4.6f, 1e-4f);
  Frames(1);
  EXPECT_NEAR(Pos(g).x, 6.4f, 1e-4f);
  Frames(2);
  EXPECT_EQ(Pos(g).x, 10.0f);

  // A negative delay counts as none: the tween is under way in the first frame.
  GameObject* h = Make("Eager");
  ASSERT_TRUE(Tween::MoveTo(h, Args{{"x", 3}, {"time", 3}, {"delay", -2}, {"easetype", "linear"}}));
  Frames(1);
  // One frame of 0.3 s out of 3 s on a range of 3 gives 0.3. If the delay of -2 counted as time
  // already spent, x would read 2.3.
  EXPECT_NEAR(Pos(h).x, 0.3f, 1e-4f);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsCountingFromTheNextOne) {
  GameObject* g = Make("Starter");
  g->AddComponent<TweenStarter>();
  Frames(1);  // made in Update: none of this frame's time belongs to it
  EXPECT_EQ(Tween::Count(g), 1);
  EXPECT_EQ(Pos(g).x, 0.0f);
  // Two frames are 0.25 s of the 0.5 s move. Had the creating frame been counted too, x would be
  // at 0.75.
  Frames(2);
  EXPECT_NEAR(Pos(g).x, 0.5f, 1e-5f);
  Frames(2);  // done; its completion starts the next tween within the tween step
  EXPECT_EQ(Pos(g), Vector3(1, 0, 0));
  // The one live tween is the chained move. Its y is still 0 because none of the completing
  // frame's time is passed on to it.
  EXPECT_EQ(Tween::Count(g), 1);
  Frames(1);
  EXPECT_NEAR(Pos(g).y, 0.5f, 1e-5f);
  Frames(1);
  EXPECT_EQ(Pos(g), Vector3(1, 1, 0));
}

TEST_F(TweenTest, StartCallbackFiresWhenTheDelayRunsOut) {
  GameObject* g = Make("Starter");
  auto* rec = g->AddComponent<TweenRecorder>();
  ASSERT_TRUE(Tween::ScaleTo(g, Args{{"x", 2}, {"time", 0.5}, {"delay", 0.25}, {"onstart", "Started"}}));
  EXPECT_EQ(rec->Count("Started"), 0);
  Frames(1);
  EXPECT_EQ(rec->Count("Started"), 0);
  Frames(1);
  EXPECT_EQ(rec->Count("Started"), 1);
  // Makes eight frames in total, or 1 s. This is past the end of the tween at 0.75 s, so a
  // repeated start callback would have been counted.
  Frames(6);
  EXPECT_EQ(rec->Count("Started"), 1);
}

TEST_F(TweenTest, SpeedSetsTheDurationFromTheDistance) {
  GameObject* g = Make("Fast");
  // Speed takes precedence over time: a distance of 10 at 5 units per second lasts 2 s, or 16
  // frames. With the given time of 100 s, x would be only 0.1 after eight frames.
  ASSERT_TRUE(Tween::MoveTo(g, Args{{"x", 10}, {"speed", 5}, {"time", 100}, {"easetype", "linear"}}));
  Frames(8);
  EXPECT_NEAR(Pos(g).x, 5.0f, 1e-4f);
  Frames(8);
  EXPECT_EQ(Pos(g).x, 10.0f);
  EXPECT_EQ(Tween::Count(g), 0);
}

TEST_F(TweenTest, TimeScaleZeroStopsTweensUnlessTheyIgnoreIt) {
  const struct {
    const char* label;
    Args extra;
    // With the time scale at 0, eight frames still amount to one unscaled second. The last case
    // spends 0.5 s of it on the delay, so the linear move to 2 gets halfway, to 1.
    float xAfterOneSecond;
  } cases[] = {
      {"scaled", Args{}, 0.0f},
      {"ignoring the time scale", Args{{"ignoretimescale", true}}, 2.0f},
      {"ignoring it, delay on the same clock", Args{{"ignoretimescale", true}, {"delay", 0.5}}, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Time::SetTimeScale(0);
    GameObject* g = Make(c.label);
    Args args = c.extra;
    args.Set("x", 2).Set("time", 1).Set("easetype", "linear");
    ASSERT_TRUE(Tween::MoveTo(g, args));
    Frames(8);
    EXPECT_NEAR(Pos(g).x, c.xAfterOneSecond, 1e-5f);
    // The scale returns to 1 before the clean-up, and the next pass sets it to 0 again before it
    // creates its tween.
    Time::SetTimeScale(1);
    Frames(1);
    Object::Destroy(g);
    Frames(1);
  }
}

TEST_F(TweenTest, InactiveObjectsPauseTheirTweens) {
  GameObject* g = Make("Paused");
  ASSERT_TRUE(Tween::MoveTo(g, Args{{"x", 1}, {"time", 1}, {"easetype", "linear"}}));
  Frames(4);
  EXPECT_NEAR(Pos(g).x, 0.5f, 1e-5f);
  g->SetActive(false);
  // Eight frames are a full second, enough to finish the move if its clock kept running while the
  // object is inactive.
  Frames(8);
  EXPECT_NEAR(Pos(g).x, 0.5f, 1e-5f);
  EXPECT_EQ(Tween::Count(g), 1);
  g->SetActive(true);
  // Resumes from 0.5 s: two frames bring it to 0.75 s, and two more to the end.
  Frames(2);
  EXPECT_NEAR(Pos(g).x, 0.75f, 1e-5f);
  Frames(2);
  EXPECT_EQ(Pos(g).x, 1.0f);
}

TEST_F(TweenTest, AZeroTimeTweenOnAnInactiveObjectAppliesInTheCreatingCall) {
  // Hidden by itself or by a parent, the object takes a zero-time tween at once, as a shown one
  // does, and its activation applies nothing again; a delayed one waits for the activation.
  for (bool hiddenByParent : {false, true}) {
    SCOPED_TRACE(hiddenByParent ? "inactive parent" : "inactive object");
    GameObject* root = Make("Page");
    GameObject* g = Make("Panel");
    // The root stays at the origin with its default scale, so parenting leaves the panel's world
    // values as they are and both passes can expect the same numbers.
    g->transform()->SetParent(root->transform());
    auto* colour = g->AddComponent<ColorProbe>();
    ASSERT_TRUE(Tween::MoveTo(g, Args{{"x", 1}, {"time", 1}}));  // started, then paused; replaced below
    Frames(1);
    (hiddenByParent ? root : g)->SetActive(false);
    // Starts outside the tween's range of 0 to 2, so the final 2 can only have come from the
    // callback.
    float value = -1;
    int completions = 0;
    // Replaces the paused move although the object is inactive, because a zero-time tween starts
    // within its creating call.
    ASSERT_TRUE(Tween::MoveTo(g, Args{{"x", 5}, {"time", 0}, {"oncomplete", [&] { ++completions; }}}));
    ASSERT_TRUE(Tween::ScaleTo(g, Args{{"y", 3}, {"time", 0}}));
    ASSERT_TRUE(Tween::RotateTo(g, Args{{"z", 90}, {"time", 0}}));
    ASSERT_TRUE(Tween::FadeTo(g, Args{{"alpha", 0.25}, {"time", 0}}));
    ASSERT_TRUE(
        Tween::ValueTo(g, Args{{"from", 0}, {"to", 2}, {"time", 0}, {"onupdate", [&](float v) { value = v; }}}));
    // Of the same kind as the moves above, but it does not replace or apply anything yet, since
    // its delay has still to pass.
    ASSERT_TRUE(Tween::MoveTo(g, Args{{"y", 9}, {"time", 0}, {"delay", 0.25}}));
    EXPECT_EQ(Pos(g), Vector3(5, 0, 0));
    EXPECT_EQ(g->transform()->localScale(), Vector3(1, 3, 1));
    EXPECT_TRUE(SameRotation(g->transform()->rotation(), Vector3(0, 0, 90)));
    EXPECT_EQ(colour->color.a, 0.25f);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tween::Count(g), 1) << "only the delayed tween is left, and the paused one was replaced";

    // Moved by code while hidden: showing the object does not write the tweens' values again.
    Frames(4);
    g->transform()->SetPosition(Vector3(7, 0, 0));
    g->transform()->SetLocalScale(Vector3(1, 1, 1));
    colour->color.a = 1;
    (hiddenByParent ? root : g)->SetActive(true);
    // The first shown frame accounts for half of the delay. This leaves the hand-written position,
    // scale and alpha untouched, so any value written again by the activation would be seen.
    Frames(1);
    EXPECT_EQ(Pos(g), Vector3(7, 0, 0));
    EXPECT_EQ(g->transform()->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(colour->color.a, 1.0f);
    EXPECT_EQ(completions, 1);
    // The delay has now run out and y goes to 9. x keeps the hand-set 7 because this move names y
    // alone.
    Frames(2);
    EXPECT_EQ(Pos(g), Vector3(7, 9, 0)) << "the delay counted only while shown";
    Object::DestroyImmediate(root);
  }
}

TEST_F(TweenTest, ADestroyedObjectsTweensEndSilently) {
  GameObject* g = Make("Doomed");
  // A separate object that outlives the doomed one, so a callback sent by mistake would still find
  // a receiver and be recorded.
  GameObject* listener = Make("Listener");
  auto* rec = listener->AddComponent<TweenRecorder>();
  ASSERT_TRUE(
      Tween::MoveTo(g, Args{{"x", 1}, {"time", 0.5}, {"oncomplete", "Finished"}, {"oncompletetarget", listener}}));
  ASSERT_TRUE(Tween::FadeTo(
      g, Args{{"alpha", 0}, {"time", 0.5}, {"delay", 0.25}, {"onstart", "Started"}, {"onstarttarget", listener}}));
  // After 0.125 s the move is running while the fade still waits out its delay, so the destruction
  // meets a tween in each state.
  Frames(1);
  // Capturing starts after the tweens were created, so the log checks cover the destruction and
  // the frames that follow.
  LogCapture log;
  Object::Destroy(g);
  // A full second lies past the planned end of both tweens, 0.5 s and 0.75 s, so late callbacks
  // would have had time to appear.
  Frames(8);
  EXPECT_EQ(Tween::Count(), 0);
  EXPECT_TRUE(rec->calls.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning, ""), 0);
  EXPECT_EQ(log.Count(LogLevel::Error, ""), 0);
}

// ---- conflicts -------------------------------------------------------------------------------

TEST_F(TweenTest, ConflictsAreSettledWhenTheNewcomerStarts) {
  // Goes from 0 to 10 in 1 s and so completes in frame 8 unless it is replaced. Rows with an
  // undelayed newcomer show the outcome straight after the second call, because such a tween
  // starts in its creating call.
  const Args first{{"y", 10}, {"time", 1}, {"easetype", "linear"}, {"oncomplete", "First"}};
  const struct {
    const char* label;
    TweenCall firstCall;
    TweenCall secondCall;
    // In the identical row the ease and the callback differ from the first tween's, yet the
    // newcomer still drops out. What makes them identical is the target and the time; changing the
    // time alone leads to replacement.
    Args second;
    bool secondOnOtherObject;
    int liveAfterCreating;  // right after the second call
    int liveAfterOneFrame;
    bool firstCompletes, secondCompletes;
    int64_t firstCompletesInFrame;  // -1: not checked
  } cases[] = {
      {"same kind, other target: replaced", Tween::MoveTo, Tween::MoveTo,
       Args{{"y", -4}, {"time", 1}, {"oncomplete", "Second"}}, false, 1, 1, false, true, -1},
      {"same kind, same target, other time: replaced", Tween::MoveTo, Tween::MoveTo,
       Args{{"y", 10}, {"time", 2}, {"oncomplete", "Second"}}, false, 1, 1, false, true, -1},
      {"identical: the newcomer drops out", Tween::MoveTo, Tween::MoveTo,
       Args{{"y", 10}, {"time", 1}, {"easetype", "easeInQuad"}, {"oncomplete", "Second"}}, false, 1, 1, true, false, 8},
      {"a from-tween runs as a to-tween of the same kind", Tween::MoveTo, Tween::MoveFrom,
       Args{{"y", -5}, {"time", 1}, {"oncomplete", "Second"}}, false, 1, 1, false, true, -1},
      {"different family: both run", Tween::MoveTo, Tween::ScaleTo,
       Args{{"x", 3}, {"time", 1}, {"oncomplete", "Second"}}, false, 2, 2, true, true, 8},
      {"same family, other method: both run", Tween::MoveTo, Tween::MoveBy,
       Args{{"x", 2}, {"time", 1}, {"oncomplete", "Second"}}, false, 2, 2, true, true, 8},
      {"same kind on another object: both run", Tween::MoveTo, Tween::MoveTo,
       Args{{"y", -4}, {"time", 1}, {"oncomplete", "Second"}}, true, 2, 2, true, true, 8},
      {"delayed newcomer replaces at its start, not at creation", Tween::MoveTo, Tween::MoveTo,
       Args{{"y", -4}, {"time", 0.5}, {"delay", 0.5}, {"oncomplete", "Second"}}, false, 2, 2, false, true, -1},
      {"value tweens never conflict", Tween::ValueTo, Tween::ValueTo,
       Args{{"from", 0}, {"to", 1}, {"time", 1}, {"oncomplete", "Second"}}, false, 2, 2, true, true, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new runtime for each row keeps tweens of earlier rows out of the total count and lets the
    // frame numbers start again, which the expected completion in frame 8 relies on.
    NewRuntime(kDt);
    GameObject* g = Make("Subject");
    GameObject* other = Make("Other");
    auto* rec = g->AddComponent<TweenRecorder>();
    auto* otherRec = other->AddComponent<TweenRecorder>();
    Args firstArgs = first;
    // A value tween needs from and to. The y left over from the shared arguments is an unknown key
    // for it and is ignored.
    if (c.firstCall == Tween::ValueTo) firstArgs.Set("from", 0).Set("to", 1);
    ASSERT_TRUE(c.firstCall(g, firstArgs));
    Frames(2);
    const float yBefore = Pos(g).y;
    // The call returns true even when the newcomer drops out as identical, so the return value
    // does not tell whether a tween was added.
    ASSERT_TRUE(c.secondCall(c.secondOnOtherObject ? other : g, c.second));
    EXPECT_EQ(Tween::Count(), c.liveAfterCreating);
    Frames(1);
    EXPECT_EQ(Tween::Count(), c.liveAfterOneFrame);
    // Of all the rows, this condition picks the delayed newcomer: two moves of one kind on one
    // object that are both still alive after a frame.
    if (c.firstCall == Tween::MoveTo && c.liveAfterOneFrame == 2 && !c.secondOnOtherObject &&
        c.secondCall == Tween::MoveTo) {
      EXPECT_GT(Pos(g).y, yBefore);  // the first is still moving while the newcomer waits
    }
    // Five seconds outlast every tween in the table, the longest of which takes 2 s, so the
    // completion counts and the final count of 0 are settled.
    Frames(40);
    EXPECT_EQ(rec->Count("First"), c.firstCompletes ? 1 : 0);
    // The callback goes to the object that the tween runs on, so in the row with another object it
    // lands in the second recorder.
    EXPECT_EQ(rec->Count("Second") + otherRec->Count("Second"), c.secondCompletes ? 1 : 0);
    if (c.firstCompletesInFrame >= 0) {
      EXPECT_EQ(rec->FrameOf("First"), c.firstCompletesInFrame);
    }
    EXPECT_EQ(Tween::Count(), 0);
  }
}

TEST_F(TweenTest, StopByFamilyOrKindLeavesTheStoppedWhereTheyAre) {
  const struct {
    const char* what;
    // Out of five tweens. Both moveby and bogus leave all five running, but moveby is a known name
    // with no matching tween, while bogus also logs a warning.
    int remaining;
    bool moveStopped;
    // The name color stops the fade as well, because fades belong to the colour family.
    bool fadeStopped;
  } cases[] = {
      {"move", 4, true, false},  {"MoveTo", 4, true, false}, {"moveby", 5, false, false}, {"fade", 4, false, true},
      {"color", 4, false, true}, {"scale", 4, false, false}, {"value", 4, false, false},  {"bogus", 5, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewRuntime(kDt);
    GameObject* g = Make("Busy");
    auto* rec = g->AddComponent<TweenRecorder>();
    auto* probe = g->AddComponent<ColorProbe>();
    const Args common{{"time", 1}, {"easetype", "linear"}};
    Tween::MoveTo(g, Args(common).Set("y", 8).Set("oncomplete", "First"));
    Tween::ScaleTo(g, Args(common).Set("x", 3));
    Tween::RotateTo(g, Args(common).Set("z", 90));
    Tween::FadeTo(g, Args(common).Set("alpha", 0));
    Tween::ValueTo(g, Args(common).Set("from", 0).Set("to", 1));
    // Stops at half time, with y at 4 and alpha at 0.5. Neither is a start or an end value, so a
    // stop that rewinds or finishes the tween would be noticed.
    Frames(4);
    LogCapture log;
    Tween::Stop(g, c.what);
    EXPECT_EQ(Tween::Count(g), c.remaining);
    EXPECT_EQ(log.Count(LogLevel::Warning, "unknown tween family"), std::string(c.what) == "bogus" ? 1 : 0);
    const float y = Pos(g).y, alpha = probe->color.a;
    // One more second is enough for the tweens that were not stopped to reach their ends.
    Frames(8);
    if (c.moveStopped) {
      EXPECT_EQ(Pos(g).y, y);
      EXPECT_EQ(rec->Count("First"), 0);
    } else {
      EXPECT_EQ(Pos(g).y, 8.0f);
      EXPECT_EQ(rec->Count("First"), 1);
    }
    // Without a stop the fade arrives at exactly 0; with one, the alpha must equal the value read
    // right after Stop.
    EXPECT_EQ(probe->color.a, c.fadeStopped ? alpha : 0.0f);
  }
}

TEST_F(TweenTest, StopKnowsEveryKindByItsNameAndItsFromName) {
  // Seven running tweens of six kinds; each name stops exactly the kinds it names.
  const struct {
    const char* what;
    // 0 means a known name without a running tween, and -1 an unknown name that must also log a
    // warning. MoveFrom and moveto both stop the same tween, since a from-tween runs as a
    // to-tween.
    int stopped;
  } cases[] = {
      {"MoveFrom", 1}, {"moveto", 1},     {"MOVEBY", 1},      {"move", 2},          {"colour", 2},
      {"fadefrom", 1}, {"ColorFrom", 1},  {"ValueTo", 1},     {"value", 1},         {"shakeposition", 1},
      {"shake", 1},    {"PunchScale", 1}, {"punch", 1},       {"PunchRotation", 0}, {"rotatefrom", 0},
      {"scaleadd", 0}, {"ValueFrom", -1}, {"MoveByFrom", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewRuntime(kDt);
    GameObject* g = Make("Busy");
    g->AddComponent<ColorProbe>();
    const Args common{{"time", 1}};
    ASSERT_TRUE(Tween::MoveFrom(g, Args(common).Set("y", 8)));
    ASSERT_TRUE(Tween::MoveBy(g, Args(common).Set("x", 1)));
    ASSERT_TRUE(Tween::ColorTo(g, Args(common).Set("g", 0.5)));
    ASSERT_TRUE(Tween::FadeTo(g, Args(common).Set("alpha", 0)));
    ASSERT_TRUE(Tween::ValueTo(g, Args(common).Set("from", 0).Set("to", 1)));
    ASSERT_TRUE(Tween::ShakePosition(g, Args(common).Set("amount", Vector3(1, 1, 0))));
    ASSERT_TRUE(Tween::PunchScale(g, Args(common).Set("amount", Vector3(0.5f, 0.5f, 0))));
    Frames(2);
    // Also shows that none of the seven replaced another: the fade and the colour tween act on the
    // same probe, and the two moves on the same transform, but their kinds differ.
    ASSERT_EQ(Tween::Count(g), 7);
    LogCapture log;
    Tween::Stop(g, c.what);
    // The maximum turns the marker -1 into 0, since an unknown name stops nothing.
    EXPECT_EQ(Tween::Count(g), 7 - std::max(c.stopped, 0));
    EXPECT_EQ(log.Count(LogLevel::Warning, "unknown tween family"), c.stopped < 0 ? 1 : 0);
  }
}

TEST_F(TweenTest, StopAndStopByNameEndTweensWithoutCallbacks) {
  GameObject* g = Make("Named");
  auto* rec = g->AddComponent<TweenRecorder>();
  Tween::MoveTo(g, Args{{"x", 4}, {"time", 1}, {"name", "slide"}, {"oncomplete", "First"}});
  Tween::ScaleTo(g, Args{{"x", 4}, {"time", 1}, {"name", "grow"}, {"oncomplete", "Second"}});
  Frames(2);
  // Takes no object: the name alone selects the tween, and the scale tween called grow keeps
  // running.
  Tween::StopByName("slide");
  EXPECT_EQ(Tween::Count(g), 1);
  const float x = Pos(g).x;
  Tween::Stop(g);
  EXPECT_EQ(Tween::Count(g), 0);
  const float sx = g->transform()->localScale().x;
  // Brings the total to 12 frames, or 1.5 s, past the planned end of both tweens. A callback or a
  // further write would have happened by then.
  Frames(10);
  EXPECT_EQ(Pos(g).x, x);
  EXPECT_EQ(g->transform()->localScale().x, sx);
  EXPECT_TRUE(rec->calls.empty());
}

// ---- loops -----------------------------------------------------------------------------------

TEST_F(TweenTest, LoopAndPingPongOverSeveralCycles) {
  const struct {
    const char* label;
    // Holds the loop type either as a name or as a number; 1 stands for loop and 2 for pingpong in
    // the rows below.
    TweenValue loop;
    const char* ease;
    double delay;
    // A cycle of 0.5 s spans four frames. A plain loop shows 0 and not 1 in frame 4, because the
    // end of one cycle is already the start of the next. With a repeating 0.25 s delay the end
    // stays visible: x reaches 1 in frame 6, holds it in frame 7 and starts again at 0 in frame 8.
    std::vector<float> xPerFrame;
    int completions;
  } cases[] = {
      {"loop", TweenValue("loop"), "linear", 0, {.25f, .5f, .75f, 0, .25f, .5f, .75f, 0, .25f, .5f, .75f, 0}, 3},
      // Played backwards in time: the return leg retraces the ease-in curve.
      {"pingpong",
       TweenValue("PingPong"),
       "easeInQuad",
       0,
       {.0625f, .25f, .5625f, 1, .5625f, .25f, .0625f, 0, .0625f, .25f, .5625f, 1},
       3},
      {"pingpong by number, the delay repeating",
       TweenValue(2),
       "linear",
       0.25,
       {0, 0, .25f, .5f, .75f, 1, 1, 1, .75f, .5f, .25f, 0},
       2},
      {"loop by number, the delay repeating",
       TweenValue(1),
       "linear",
       0.25,
       {0, 0, .25f, .5f, .75f, 1, 1, 0, .25f, .5f, .75f, 1},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject* g = Make(c.label);
    auto* rec = g->AddComponent<TweenRecorder>();
    ASSERT_TRUE(Tween::MoveTo(g, Args{{"x", 1},
                                      {"time", 0.5},
                                      {"looptype", c.loop},
                                      {"easetype", c.ease},
                                      {"delay", c.delay},
                                      {"oncomplete", "Finished"}}));
    for (size_t i = 0; i < c.xPerFrame.size(); ++i) {
      Frames(1);
      EXPECT_NEAR(Pos(g).x, c.xPerFrame[i], 1e-5f) << "frame " << i + 1;
    }
    // Completion fires once per cycle, and each pingpong leg counts as a cycle: 12 frames make
    // three cycles of 0.5 s, or two of 0.75 s when the delay repeats.
    EXPECT_EQ(rec->Count("Finished"), c.completions);
    EXPECT_EQ(Tween::Count(g), 1);  // loops never end by themselves
    Tween::Stop(g);
  }
}

TEST_F(TweenTest, EndlessSpinKeepsTurning) {
  GameObject* g = Make("Spinner");
  ASSERT_TRUE(
      Tween::RotateBy(g, Args{{"Z", 1}, {"time", 1}, {"easetype", "Linear"}, {"islocal", true}, {"loopType", 1}}));
  // RotateBy counts in whole turns, so z = 1 is 360 degrees per second and two frames make 90
  // degrees. A cycle ends in the rotation it began with, so the restart causes no visible jump.
  for (int turn = 0; turn < 3; ++turn) {
    Frames(2);
    EXPECT_TRUE(SameRotation(g->transform()->rotation(), Vector3(0, 0, 90)));
    Frames(2);
    EXPECT_TRUE(SameRotation(g->transform()->rotation(), Vector3(0, 0, 180)));
    Frames(4);
    EXPECT_TRUE(SameRotation(g->transform()->rotation(), Vector3(0, 0, 0)));
  }
}

// ---- callbacks -------------------------------------------------------------------------------

TEST_F(TweenTest, CompletionCallsAMethodByNameWithItsParams) {
  const struct {
    const char* label;
    const char* method;
    TweenValue params;
    bool onOther;
    const char* expected;
  } cases[] = {
      {"no params", "Finished", TweenValue(), false, "Finished"},
      {"a whole number", "FinishedWith", TweenValue(7), false, "FinishedWith(7)"},
      {"a float", "Scaled", TweenValue(2.5), false, "Scaled(2.500000)"},
      {"a string, on another target", "Named", TweenValue("abc"), true, "Named(abc)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject* g = Make("Caller");
    GameObject* other = Make("Callee");
    auto* own = g->AddComponent<TweenRecorder>();
    auto* far = other->AddComponent<TweenRecorder>();
    Args args{{"y", 1}, {"time", 0.25}, {"oncomplete", c.method}};
    // An empty TweenValue stands for no parameter. In that case the key is left out, which tests a
    // call without oncompleteparams and not one with an empty value.
    if (!std::holds_alternative<std::monostate>(c.params.storage())) args.Set("oncompleteparams", c.params);
    if (c.onOther) args.Set("oncompletetarget", other);
    ASSERT_TRUE(Tween::MoveTo(g, args));
    // The tween lasts 0.25 s, or two frames. After the first one neither recorder may have been
    // called.
    Frames(1);
    EXPECT_TRUE(own->calls.empty() && far->calls.empty());
    Frames(1);
    // The callback goes to the object given as oncompletetarget, or to the tweened object if there
    // is none. The other recorder has to stay empty.
    auto* receiver = c.onOther ? far : own;
    auto* bystander = c.onOther ? own : far;
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(receiver->calls[0], c.expected);
    EXPECT_TRUE(bystander->calls.empty());
  }
}

TEST_F(TweenTest, ValueToReportsEveryValueByNameAndInCode) {
  GameObject* g = Make("Counter");
  auto* rec = g->AddComponent<TweenRecorder>();
  // The lambdas below hold references to these vectors, so they must stay alive for as long as the
  // tweens can run.
  std::vector<float> seen;
  std::vector<Vector3> seenVectors;
  ASSERT_TRUE(
      Tween::ValueTo(g, Args{{"from", 0}, {"to", 10}, {"time", 0.5}, {"easetype", "linear"}, {"onupdate", "OnValue"}}));
  ASSERT_TRUE(
      Tween::ValueTo(g, Args{{"from", 10}, {"to", 0}, {"time", 0.5}, {"easetype", "linear"}, {"onupdate", [&](float v) {
                                                                                                seen.push_back(v);
                                                                                              }}}));
  ASSERT_TRUE(Tween::ValueTo(g, Args{{"from", Vector3(0, 0, 0)},
                                     {"to", Vector3(2, 4, 0)},
                                     {"time", 0.5},
                                     {"easetype", "linear"},
                                     {"onupdate", [&](Vector3 v) { seenVectors.push_back(v); }}}));
  // The tweens take four frames. The expected lists hold five values, the start value and one for
  // each of those frames; the two extra frames must add nothing.
  Frames(6);
  EXPECT_EQ(rec->values, (std::vector<float>{0, 2.5f, 5, 7.5f, 10}));
  EXPECT_EQ(seen, (std::vector<float>{10, 7.5f, 5, 2.5f, 0}));
  ASSERT_EQ(seenVectors.size(), 5u);
  // Index 2 is the value at half time, after the start value and one step.
  EXPECT_TRUE(Near(seenVectors[2], Vector3(1, 2, 0)));
  EXPECT_EQ(seenVectors.back(), Vector3(2, 4, 0));
  EXPECT_EQ(Pos(g), Vector3());  // value tweens move nothing
}

// ---- from-tweens ---------------------------------------------------------------------------

TEST_F(TweenTest, FromTweensWriteTheGivenValueAtCreationAndReturnToTheCurrentOne) {
  GameObject* g = Make("Title", Vector3(0, 1, 0));
  g->transform()->SetLocalScale(Vector3(2, 2, 2));
  ASSERT_TRUE(Tween::MoveFrom(g, Args{{"y", 5}, {"time", 0.5}, {"delay", 0.25}, {"easetype", "linear"}}));
  // Has no delay, unlike the move above, so the scale begins to grow back while the move still
  // holds its start value.
  ASSERT_TRUE(Tween::ScaleFrom(g, Args{{"x", 0}, {"y", 0}, {"time", 0.5}, {"easetype", "linear"}}));
  EXPECT_EQ(Pos(g), Vector3(0, 5, 0));
  EXPECT_EQ(g->transform()->localScale(), Vector3(0, 0, 2));  // z keeps its value

  GameObject* panel = Make("Panel");
  auto* a = panel->AddComponent<ColorProbe>();
  // Differs from the child's 0.4, so that a single end value shared by the whole hierarchy would
  // be caught.
  a->color = Color(1, 1, 1, 0.8f);
  GameObject* child = Make("Child");
  child->transform()->SetParent(panel->transform());
  auto* b = child->AddComponent<ColorProbe>();
  b->color = Color(1, 0, 0, 0.4f);
  ASSERT_TRUE(Tween::FadeFrom(panel, Args{{"a", 0}, {"time", 0.5}, {"easetype", "linear"}}));
  EXPECT_EQ(a->color.a, 0.0f);
  EXPECT_EQ(b->color.a, 0.0f);

  Frames(2);
  // The delay has just run out after 0.25 s, so y still shows 5. After two more frames it is
  // halfway back to 1, at 3.
  EXPECT_NEAR(Pos(g).y, 5.0f, 1e-5f);
  EXPECT_TRUE(Near(g->transform()->localScale(), Vector3(1, 1, 2)));
  // Half of each target's own alpha: 0.4 out of 0.8 here, and 0.2 out of 0.4 for the child.
  EXPECT_NEAR(a->color.a, 0.4f, 1e-5f);
  EXPECT_NEAR(b->color.a, 0.2f, 1e-5f);
  Frames(2);
  EXPECT_NEAR(Pos(g).y, 3.0f, 1e-5f);
  Frames(2);
  EXPECT_EQ(Pos(g), Vector3(0, 1, 0));
  EXPECT_EQ(g->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(a->color.a, 0.8f);  // each target returns to its own alpha
  EXPECT_EQ(b->color.a, 0.4f);
  EXPECT_EQ(b->color.r, 1.0f);
}

// ---- fades and colours ------------------------------------------------------------------------

TEST_F(TweenTest, FadeActsOnColorTargetsOfTheHierarchyAndLeavesCanvasGraphicsAlone) {
  const struct {
    const char* label;
    TweenCall call;
    Args args;
    Color parentEnd, childEnd;
    bool childrenIncluded;
  } cases[] = {
      {"fade, children by default", Tween::FadeTo, Args{{"alpha", 0}}, Color(1, 1, 1, 0), Color(1, 0, 0, 0), true},
      {"fade, own object only", Tween::FadeTo, Args{{"alpha", 0}, {"includechildren", false}}, Color(1, 1, 1, 0),
       Color(1, 0, 0, 1), false},
      {"colour, one channel", Tween::ColorTo, Args{{"g", 0.5}}, Color(1, 0.5f, 1, 1), Color(1, 0.5f, 0, 1), true},
      {"colour, whole", Tween::ColorTo, Args{{"color", Color(0, 0, 1, 0.5f)}}, Color(0, 0, 1, 0.5f),
       Color(0, 0, 1, 0.5f), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject* page = Make("Page");
    auto* own = page->AddComponent<ColorProbe>();
    GameObject* child = Make("Text");
    child->transform()->SetParent(page->transform());
    auto* text = child->AddComponent<ColorProbe>();
    // Starts red where the parent starts white. A colour tween on g alone therefore has to begin
    // from each target's own colour, and the child's red and blue channels have to survive it.
    text->color = Color(1, 0, 0, 1);
    GameObject* canvasChild = Make("CanvasImage");
    canvasChild->transform()->SetParent(page->transform());
    auto* image = canvasChild->AddComponent<CanvasImageStandIn>();
    GameObject* hidden = Make("Hidden");
    hidden->transform()->SetParent(child->transform());
    auto* hiddenProbe = hidden->AddComponent<ColorProbe>();
    // An inactive grandchild with a colour target. It must stay white in every case, including
    // those that do reach the active children.
    hidden->SetActive(false);

    Args args = c.args;
    args.Set("time", 0.5).Set("easetype", "linear");
    ASSERT_TRUE(c.call(page, args));
    Frames(2);
    // Calculated for the parent, which starts white. In the case that changes g alone, g should be
    // 0.75 here and alpha still 1.
    const Color halfway = Color::Lerp(Color(1, 1, 1, 1), c.parentEnd, 0.5f);
    EXPECT_NEAR(own->color.a, halfway.a, 1e-5f);
    EXPECT_NEAR(own->color.g, halfway.g, 1e-5f);
    Frames(2);
    // Compares all four channels exactly, so the channels that a case does not name are checked
    // for being unchanged as well.
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(own->color[i], c.parentEnd[i]) << "channel " << i;
      EXPECT_EQ(text->color[i], c.childEnd[i]) << "channel " << i;
    }
    EXPECT_EQ(image->color.ToRGBA8(), Color(0, 1, 0, 1).ToRGBA8());
    EXPECT_EQ(hiddenProbe->color.ToRGBA8(), Color::white().ToRGBA8());
    Object::Destroy(page);
    Frames(1);
  }
}

// ---- kinds ------------------------------------------------------------------------------------

TEST_F(TweenTest, RotationKinds) {
  const struct {
    const char* label;
    TweenCall call;
    Args args;
    // createdZ is read before any frame runs. It equals startZ except in the from case, which
    // writes its 90 degrees within the call and then turns back to 0.
    float startZ, createdZ, halfZ, endZ;
  } cases[] = {
      {"to: the shorter arc", Tween::RotateTo, Args{{"z", 10}}, 350, 350, 0, 10},
      {"to: the shorter arc backwards", Tween::RotateTo, Args{{"z", -80}}, 80, 80, 0, -80},
      {"by: whole turns", Tween::RotateBy, Args{{"z", 0.25}}, 0, 0, 45, 90},
      {"add: degrees", Tween::RotateAdd, Args{{"z", 45}}, 10, 10, 32.5f, 55},
      {"from: written at once", Tween::RotateFrom, Args{{"rotation", Vector3(0, 0, 90)}}, 0, 90, 45, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject* g = Make(c.label);
    g->transform()->SetEulerAngles(Vector3(0, 0, c.startZ));
    Args args = c.args;
    args.Set("time", 1).Set("easetype", "linear");
    ASSERT_TRUE(c.call(g, args));
    EXPECT_TRUE(SameRotation(g->transform()->rotation(), Vector3(0, 0, c.createdZ)));
    // From 350 to 10 the shorter way is +20 degrees, so half time reads 0. From 80 to -80 it is
    // -160 degrees, which passes through 0 too. RotateBy turns 0.25 into 90 degrees, whereas
    // RotateAdd takes its 45 as degrees.
    Frames(4);
    EXPECT_TRUE(SameRotation(g->transform()->rotation(), Vector3(0, 0, c.halfZ)));
    Frames(4);
    EXPECT_TRUE(SameRotation(g->transform()->rotation(), Vector3(0, 0, c.endZ)));
  }
}

TEST_F(TweenTest, ScaleKindsAreLocalAndSingleAxesWriteOnlyThemselves) {
  const struct {
    const char* label;
    TweenCall call;
    Args args;
    Vector3 half, end;
  } cases[] = {
      {"to, one axis", Tween::ScaleTo, Args{{"x", 3}}, Vector3(2, 2, 1), Vector3(3, 2, 1)},
      {"to, whole", Tween::ScaleTo, Args{{"Scale", Vector3(3, 4, 5)}}, Vector3(2, 3, 3), Vector3(3, 4, 5)},
      {"by multiplies", Tween::ScaleBy, Args{{"amount", Vector3(2, 3, 1)}}, Vector3(1.5f, 4, 1), Vector3(2, 6, 1)},
      {"add adds", Tween::ScaleAdd, Args{{"y", 1}}, Vector3(1, 2.5f, 1), Vector3(1, 3, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject* parent = Make("Parent");
    parent->transform()->SetLocalScale(Vector3(10, 10, 10));
    GameObject* g = Make(c.label);
    // The false keeps the local scale instead of the world scale. Under a parent scaled by 10, a
    // tween that worked in world scale would miss the expected local numbers.
    g->transform()->SetParent(parent->transform(), false);
    // x, y and z are not all equal, so the results tell multiplying from adding: ScaleBy takes y
    // from 2 to 2 * 3 = 6, and ScaleAdd takes it from 2 to 2 + 1 = 3.
    g->transform()->SetLocalScale(Vector3(1, 2, 1));
    Args args = c.args;
    args.Set("time", 1).Set("easetype", "linear");
    ASSERT_TRUE(c.call(g, args));
    Frames(4);
    EXPECT_TRUE(Near(g->transform()->localScale(), c.half));
    Frames(4);
    EXPECT_EQ(g->transform()->localScale(), c.end);
  }
}

TEST_F(TweenTest, MovesWriteOnlyTheirAxesAndMoveByUsesOwnAxes) {
  const struct {
    const char* label;
    TweenCall call;
    Args args;
    // Includes the 2 that the loop adds to y at half time. In the local row the tween owns y, so
    // it overwrites that change and ends at (1, 1, 0) plus the parent's (1, 0, 0).
    Vector3 end;
  } cases[] = {
      {"to, one world axis", Tween::MoveTo, Args{{"x", 4}}, Vector3(4, 7, 0)},
      {"to, local", Tween::MoveTo, Args{{"position", Vector3(1, 1, 0)}, {"islocal", true}}, Vector3(2, 1, 0)},
      {"by, own axes", Tween::MoveBy, Args{{"x", 2}}, Vector3(0, 9, 0)},
      {"add, world axes", Tween::MoveAdd, Args{{"amount", Vector3(2, 0, 0)}, {"space", "world"}}, Vector3(2, 7, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject* parent = Make("Parent", Vector3(1, 0, 0));
    GameObject* g = Make(c.label);
    g->transform()->SetParent(parent->transform());
    // World values are set after parenting, so the object starts at (0, 5, 0) in the world
    // whatever the parent's offset is.
    g->transform()->SetPosition(Vector3(0, 5, 0));
    g->transform()->SetEulerAngles(Vector3(0, 0, 90));  // own x points along world y
    Args args = c.args;
    args.Set("time", 1).Set("easetype", "linear");
    ASSERT_TRUE(c.call(g, args));
    Frames(4);
    // Another writer moves y meanwhile; axes the tween does not own keep that.
    Vector3 p = Pos(g);
    // MoveBy along own x moves world y here and still keeps this change: 5 + 2 from the tween + 2
    // from outside = 9. A relative move adds its steps to the position it finds.
    g->transform()->SetPosition(Vector3(p.x, p.y + 2, p.z));
    Frames(4);
    EXPECT_TRUE(Near(Pos(g), c.end));
  }
}

TEST_F(TweenTest, PathsFollowACatmullRomCurveThroughTheirPoints) {
  GameObject* g = Make("Rider");
  ASSERT_TRUE(Tween::MoveTo(
      g, Args{{"path", std::vector<Vector3>{{1, 0, 0}, {2, 1, 0}}}, {"time", 1}, {"easetype", "linear"}}));
  // The object's position at the origin comes in front of the two given points, which makes two
  // arcs of equal duration. A quarter of the time is therefore the middle of the first arc, where
  // the curve dips below y = 0 before it rises to the last point.
  Frames(2);
  EXPECT_TRUE(Near(Pos(g), Vector3(0.4375f, -0.0625f, 0)));  // (9·p1 − p2) / 16 on the first arc
  Frames(2);
  EXPECT_TRUE(Near(Pos(g), Vector3(1, 0, 0)));  // through the middle point at half time
  Frames(4);
  EXPECT_EQ(Pos(g), Vector3(2, 1, 0));

  // A named path, without the current position in front.
  GameObject* holder = Make("PathHolder");
  auto* path = holder->AddComponent<NamedPath>();
  // The tween below asks for LIFT, so path names are matched without regard to case.
  path->pathName = "Lift";
  for (Vector3 p : {Vector3(5, 0, 0), Vector3(5, 6, 0)}) {
    GameObject* node = Make("Node", p);
    // The order of the nodes is the order of travel: from y = 0 up to y = 6.
    path->nodes.emplace_back(node->transform());
  }
  GameObject* lift = Make("Lift", Vector3(-3, -3, 0));
  ASSERT_TRUE(Tween::MoveTo(lift, Args{{"path", "LIFT"}, {"movetopath", false}, {"time", 1}, {"easetype", "linear"}}));
  // With movetopath off, the path begins at its first node, so the object jumps there from (-3,
  // -3, 0) within the creating call.
  EXPECT_TRUE(Near(Pos(lift), Vector3(5, 0, 0)));
  Frames(4);
  // Two nodes make a straight line, and a linear ease is at its middle at half time.
  EXPECT_TRUE(Near(Pos(lift), Vector3(5, 3, 0)));
  Frames(4);
  EXPECT_EQ(Pos(lift), Vector3(5, 6, 0));
}

TEST_F(TweenTest, PunchAndShakeAddADecayingOffsetAndEndWhereTheyBegan) {
  const struct {
    const char* label;
    TweenCall call;
    Vector3 amount;
    // Selects which transform value read returns, so that one loop can measure all three families.
    int channel;  // 0 position, 1 scale, 2 rotation
  } cases[] = {
      {"punch position", Tween::PunchPosition, Vector3(1, 0, 0), 0},
      {"punch scale", Tween::PunchScale, Vector3(0.5f, 0.5f, 0), 1},
      {"punch rotation", Tween::PunchRotation, Vector3(0, 0, 30), 2},
      {"shake position", Tween::ShakePosition, Vector3(1, 1, 0), 0},
      {"shake scale", Tween::ShakeScale, Vector3(0.2f, 0.2f, 0), 1},
      {"shake rotation", Tween::ShakeRotation, Vector3(0, 0, 10), 2},
  };
  auto read = [](GameObject* g, int channel) {
    if (channel == 0) return g->transform()->position();
    if (channel == 1) return g->transform()->localScale();
    Vector3 e = g->transform()->eulerAngles();
    // Brings angles into the signed range around 0. A swing to -5 degrees may read as 355, which
    // would look like a huge offset.
    return Vector3(Mathf::DeltaAngle(0, e.x), Mathf::DeltaAngle(0, e.y), Mathf::DeltaAngle(0, e.z));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    GameObject* g = Make(c.label, Vector3(3, 0, 0));
    const Vector3 start = read(g, c.channel);
    ASSERT_TRUE(c.call(g, Args{{"amount", c.amount}, {"time", 1}}));
    float largest = 0;
    // Looks at seven of the eight frames while the effect is running; the last frame is checked
    // separately, since it has to end at the start value.
    for (int i = 0; i < 7; ++i) {
      Frames(1);
      Vector3 offset = read(g, c.channel) - start;
      largest = std::max(largest, offset.magnitude());
      // The limit holds per axis, so an axis with an amount of 0 may not move beyond the rounding
      // allowance.
      for (int k = 0; k < 3; ++k) EXPECT_LE(std::fabs(offset[k]), std::fabs(c.amount[k]) + 1e-4f);
    }
    // A tween that did nothing would satisfy the limits above, so at least one frame has to show
    // an offset of more than 1 percent of the amount.
    EXPECT_GT(largest, 0.01f * c.amount.magnitude());
    Frames(1);
    // The tolerance is wider than Near's default because the rotation cases are compared in
    // degrees after a conversion back to Euler angles.
    EXPECT_TRUE(Near(read(g, c.channel), start, 1e-3f));
    EXPECT_EQ(Tween::Count(g), 0);
  }
}

}  // namespace
}  // namespace eng
