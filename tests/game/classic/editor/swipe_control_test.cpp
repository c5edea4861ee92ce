/*
 * Checks SwipeControlXY, which turns pointer movement into a value on two axes: smoothValue
 * follows the drag and then eases towards the whole target in currentValue. Most tests build a
 * control through MakeSwipe, press, move and release over its area, and compare both values.
 * Dragging left raises the value by pixels divided by the step size. Tests that build several
 * controls switch the old one off or destroy it, since each live control reads the same global
 * input.
 */
#include <cmath>

#include "editor_test_support.h"
#include "engine/core/mathf.h"
#include "engine/ui/gui_element.h"

namespace editortest {
namespace {

class SwipeControlTest : public EditorTest {
 protected:
  // A swipe value over the area (0, 0, 400, 200) with 100 px steps, set up at once.
  SwipeControlXY* MakeSwipe(Vector2 px = {100, 100}, Vector2 max = {5, 5}) {
    GameObject* g = GameObject::Create("Swipe");
    // Inactive until the fields are set, so that the component doesn't start with its defaults.
    g->SetActive(false);
    auto* s = g->AddComponent<SwipeControlXY>();
    s->skipAutoSetup = true;
    s->pxDistBetweenValues = px;
    s->maxValue = max;
    s->activeArea = Rect(0, 0, 400, 200);
    g->SetActive(true);
    Frames(1);
    // Called by hand because the automatic set-up is skipped; it derives the pixel factors from
    // the fields above.
    s->Setup();
    return s;
  }
  // Stops touches from also acting as the mouse, so one finger isn't handled twice.
  static void FingerOnly() { Input::SetSimulateMouseWithTouches(false); }
};

TEST_F(SwipeControlTest, PressInsideDragsAndOneOutsideNeverDoes) {
  struct Case {
    const char* what;
    Vector2 press;
    float expected;
  };
  // Inside, 50 px to the left over a 100 px step give 0.5. The press at x 500 lies beyond the 400
  // px area.
  for (const Case& c : {Case{"inside", {150, 100}, 0.5f}, Case{"outside", {500, 100}, 0.0f}}) {
    SCOPED_TRACE(c.what);
    SwipeControlXY* s = MakeSwipe();
    MouseDown(Px(c.press.x, c.press.y));
    MouseTo(Px(c.press.x - 50, c.press.y));
    EXPECT_EQ(s->touched, c.expected != 0);
    EXPECT_FLOAT_EQ(s->smoothValue.x, c.expected);
    MouseUp(Px(c.press.x - 50, c.press.y));
    s->gameObject()->SetActive(false);
  }
}

TEST_F(SwipeControlTest, DraggingStopsAPointTwelveBeyondEitherEnd) {
  struct Case {
    float from, to, expected;
  };
  // 390 px over a 50 px step would be 7.8 values either way, so both rows run into the limit: 5 +
  // 0.12 and 0 - 0.12.
  for (const Case& c : {Case{390, 0, 5.12f}, Case{10, 400, -0.12f}}) {
    SwipeControlXY* s = MakeSwipe({50, 50});
    MouseDown(Px(c.from, 100));
    MouseTo(Px(c.to, 100));
    EXPECT_FLOAT_EQ(s->smoothValue.x, c.expected) << c.from << " to " << c.to;
    MouseUp(Px(c.to, 100));
    s->gameObject()->SetActive(false);
  }
}

// A finger put down and lifted elsewhere: the history holds the value at the press, so the
// release projects twice the movement beyond it.
TEST_F(SwipeControlTest, ReleaseProjectsTheFlingOntoAWholeTarget) {
  FingerOnly();
  struct Case {
    float movePx;  // finger movement to the left
    float max;
    float target;
  };
  const Case cases[] = {
      {5, 5, 1},     // projects 1.1: within 0.2 of the target, which stays
      {130, 5, 4},   // 2.3, projected 3.6 from 1
      {130, 3, 3},   // the same fling stops at the maximum
      {-130, 5, 0},  // projected -1.6 stops at 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movePx);
    SwipeControlXY* s = MakeSwipe({100, 100}, {c.max, 0});
    // Starting with both values at 1 leaves no easing to mix with the fling.
    s->smoothValue = s->currentValue = Vector2(1, 0);
    Input::SimulateTouch(1, Px(200, 100), TouchPhase::Began);
    Frames(1);
    // The finger ends at a new place without a Moved phase, so the release itself has to take in
    // the last movement.
    Input::SimulateTouch(1, Px(200 - c.movePx, 100), TouchPhase::Ended);
    Frames(1);
    EXPECT_FLOAT_EQ(s->currentValue.x, c.target);
    if (c.target == 4) {
      // The velocity is in values, not pixels: 130 px over a 100 px step.
      EXPECT_FLOAT_EQ(s->xVelocity, 1.3f);
    }
    s->gameObject()->SetActive(false);
  }
}

TEST_F(SwipeControlTest, EdgeClicksStopAtZeroAndAtTheMaximum) {
  struct Case {
    float start;
    float clickX;
  };
  // A click on the left half at 0 would step to -1, and one on the right half at 5 would step to
  // 6.
  for (const Case& c : {Case{0, 100}, Case{5, 300}}) {
    SwipeControlXY* s = MakeSwipe({100, 100}, {5, 0});
    s->smoothValue = s->currentValue = Vector2(c.start, 0);
    MouseDown(Px(c.clickX, 100));
    MouseUp(Px(c.clickX, 100));
    // Gives any wrong step time to show in the eased value as well.
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(s->currentValue.x, c.start);
    EXPECT_NEAR(s->smoothValue.x, c.start, 1e-4);
    s->gameObject()->SetActive(false);
  }
}

TEST_F(SwipeControlTest, OnlyAPressThatNeverMovedIsATap) {
  struct Case {
    const char* what;
    bool staleOutsidePress;
    float move;
    bool tap;
  };
  const Case cases[] = {
      {"still", false, 0, true},
      {"one unit", false, 1, false},
      {"stale first point of a press outside", true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SwipeControlXY* s = MakeSwipe();
    if (c.staleOutsidePress) {
      MouseDown(Px(600, 100));
      MouseUp(Px(600, 100));
    }
    MouseDown(Px(150, 100));
    // The flag is off during the press, because a tap can be told from a drag only at the release.
    EXPECT_FALSE(SwipeControlXY::canClickable);
    MouseTo(Px(150 + c.move, 100));
    MouseUp(Px(150 + c.move, 100));
    EXPECT_EQ(SwipeControlXY::canClickable, c.tap);
    Object::Destroy(s->gameObject());
    Frames(1);
  }
}

TEST_F(SwipeControlTest, OpeningSequenceSetsUpAfterAFifthOfASecond) {
  GameObject* g = GameObject::Create("Swipe");
  g->SetActive(false);
  auto* s = g->AddComponent<SwipeControlXY>();
  s->pxDistBetweenValues = Vector2(50, 25);
  s->startValue = Vector2(2, 1);
  // Differs from the start value on both axes, so the check below proves that set-up overwrites
  // it.
  s->currentValue = Vector2(3.5f, 0);
  eng::LogCapture log;
  g->SetActive(true);
  Frames(1);
  EXPECT_TRUE(log.Contains("aaaaaaaaaaaaaa"));
  EXPECT_EQ(s->partFactor, Vector2(1, 1));
  RunFor(0.25f);
  // The factor is one over the step: 1 / 50 = 0.02 and 1 / 25 = 0.04. Until set-up it stays at 1.
  EXPECT_FLOAT_EQ(s->partFactor.x, 0.02f);
  EXPECT_FLOAT_EQ(s->partFactor.y, 0.04f);
  EXPECT_EQ(s->currentValue, Vector2(2, 1));
  EXPECT_EQ(log.Count("pxDistBetweenValues is zero"), 0);
}

TEST_F(SwipeControlTest, AnAxisWithoutAStepNeverDragsAndStaysFinite) {
  SwipeControlXY* s = MakeSwipe({100, 0}, {5, 0});
  // A step of 0 gives a factor of 0 and not 1 / 0, so infinity never enters the value.
  EXPECT_EQ(s->partFactor.y, 0);
  MouseDown(Px(200, 100));
  // Moves on both axes, so x has to change while y stays put.
  MouseTo(Px(120, 150));
  MouseUp(Px(120, 150));
  RunFor(0.3f);
  EXPECT_TRUE(std::isfinite(s->smoothValue.y));
  EXPECT_EQ(s->smoothValue.y, 0);
  EXPECT_EQ(s->currentValue.y, 0);
  EXPECT_TRUE(std::isfinite(s->smoothValue.x));
  EXPECT_GT(s->smoothValue.x, 0);
}

TEST_F(SwipeControlTest, AKeyBindingTouchIsNoFinger) {
  // "PauseButton" is bound to P (assets/config/bindings.json); its touch sits on the control.
  GameObject* button = GameObject::Create("PauseButton");
  // GUI positions are fractions of the screen from the bottom left, which puts the button at (150,
  // 100) from the top left, inside the control's area.
  button->transform()->SetPosition({150.0f / 1280, 1 - 100.0f / 720, 0});
  button->transform()->SetLocalScale({0, 0, 1});
  button->AddComponent<GuiTexture>()->pixelInset = Rect(-20, -20, 40, 40);
  SwipeControlXY* s = MakeSwipe();
  Input::SimulateControl("PauseButton", true);
  Frames(1);
  bool bindingTouch = false;
  for (const Touch& t : Input::touches()) bindingTouch |= t.fingerId >= SwipeControlXY::kFingerIds;
  // Without this the test could pass simply because the binding made no touch.
  ASSERT_TRUE(bindingTouch);
  Input::SimulateControl("PauseButton", false);
  Frames(1);
  EXPECT_FALSE(s->touched);
  // The slots from kFingerIds upwards are tracked but not real fingers, so no start area may be
  // noted for them.
  for (int id = SwipeControlXY::kFingerIds; id < SwipeControlXY::kTrackedFingers; ++id)
    EXPECT_EQ(s->fingerStartArea[static_cast<size_t>(id)], 0) << id;
}

TEST_F(SwipeControlTest, StandsStillAtScaleZeroAndEasesTheWholeGapAfter) {
  SwipeControlXY* s = MakeSwipe({100, 100}, {5, 0});
  Frames(1);  // the easing clock is now
  s->currentValue = Vector2(3, 0);
  Time::SetTimeScale(0);
  // Thirty frames of 0.02 s are 0.6 s in which the value must not move, though it has a target.
  Frames(30);
  EXPECT_EQ(s->smoothValue.x, 0);
  Time::SetTimeScale(1);
  Frames(1);
  float velocity = 0;
  // What easing over a single 0.02 s frame would give. Passing twice that shows that the first
  // frame after the pause covers the time spent standing still, and the upper bound shows that it
  // doesn't overshoot.
  const float oneStep = Mathf::SmoothDamp(0, 3, velocity, 0.3f, 20, 0.02f);
  EXPECT_GT(s->smoothValue.x, 2 * oneStep);
  EXPECT_LE(s->smoothValue.x, 3.0f);
}

}  // namespace
}  // namespace editortest
