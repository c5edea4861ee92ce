// The swipe detectors and the button effects: the sideways rule, easing and clamping of
// swipeDetection, the drag of swipeHorizontal with its limits and its no-swipe zone, the delayed
// looping punch of ButtonHighLightScript and the endless blink of tweenTexture.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/input/input.h"
#include "engine/ui/gui_element.h"
#include "game/core/ButtonHighLightScript.h"
#include "game/core/swipeDetection.h"
#include "game/core/swipeHorizontal.h"
#include "game/core/tweenTexture.h"
#include "game/game_test_support.h"

namespace gametest {
namespace {

// Steps the swipe detectors and button effects frame by frame under a simulated pointer, then
// checks positions, scales, tween counts and alpha. Swipe runs a frame after each pointer change,
// so the components see the press, the drag and the release separately. Tests with several cases
// call TearDown and SetUp themselves, which gives each case a new runtime without the earlier
// objects. SwipeHorizontalTest adds a target row, a zone texture and a swiper on top of this.
class SwipesTest : public ::testing::Test {
 protected:
  void SetUp() override { Runtime::Create(RuntimeOptions{}); }
  void TearDown() override {
    Runtime::Destroy();
    // The static outlives the runtime, so it is cleared by hand and the next test starts without
    // the previous object.
    tweenTexture::mee = nullptr;
  }
  static void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Get().Frame();
  }
  // Only sets the input state; callers run a frame afterwards to let the components react.
  static void Pointer(Vector2 at, bool down) {
    Input::SimulateMousePosition(at);
    Input::SimulateMouseButton(0, down);
  }
  // Press at `from`, drag in `steps` frames to `to`, release there.
  static void Swipe(Vector2 from, Vector2 to, int steps = 1, const std::function<void()>& eachHeldFrame = {}) {
    Pointer(from, true);
    Frames();
    for (int i = 1; i <= steps; ++i) {
      // The last step lands exactly on `to`: from x 700 to 1000 in 10 steps the pointer moves 30
      // pixels a frame.
      Pointer(from + (to - from) * (static_cast<float>(i) / steps), true);
      Frames();
      if (eachHeldFrame) eachHeldFrame();
    }
    Pointer(to, false);
    Frames();
  }
};

TEST_F(SwipesTest, SwipeDetectionTakesOnlySidewaysSwipes) {
  // A sideways swipe sets val to the object's x plus or minus 50, so from -10 it becomes -60 or
  // 40. Scaled to length 1, (-100, -50) has y about -0.45 and counts, while (-100, -60) does not,
  // so the two rows bracket the limit.
  const struct {
    const char* what;
    Vector2 move;
    float val;
  } cases[] = {
      {"100 left, 50 down", {-100, -50}, -10 - 50},
      {"100 left, 60 down (y about -0.51)", {-100, -60}, 0},
      {"100 right, 40 up", {100, 40}, -10 + 50},
      {"straight down", {0, -100}, 0},
      {"no move", {0, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    GameObject* g = GameObject::Create("Strip");
    g->transform()->SetPosition(Vector3(-10, 0, 0));
    auto* s = g->AddComponent<swipeDetection>();
    Swipe(Vector2(600, 300), Vector2(600, 300) + c.move);
    // The tolerance covers the easing, which shifts the object by less than 0.01 a frame before
    // the swipe is read.
    EXPECT_NEAR(s->val, c.val, 0.1f);
  }
}

TEST_F(SwipesTest, SwipeDetectionEasesInsideItsRangeAndSnapsOutsideIt) {
  // The range is -20 to 0: 5 snaps to 0 and -25 snaps to -20, each within one frame.
  const struct { float x, afterOneFrame; } cases[] = {{5, 0}, {-25, -20}, {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    TearDown();
    SetUp();
    GameObject* g = GameObject::Create("Strip");
    g->transform()->SetPosition(Vector3(c.x, 2, 3));
    g->AddComponent<swipeDetection>();
    Frames();
    EXPECT_FLOAT_EQ(g->transform()->position().x, c.afterOneFrame);
    EXPECT_EQ(g->transform()->position().y, 2);
  }
  // With no swipe at all the object eases towards x = 0 from its first frame.
  TearDown();
  SetUp();
  GameObject* g = GameObject::Create("Strip");
  g->transform()->SetPosition(Vector3(-10, 0, 0));
  g->AddComponent<swipeDetection>();
  Frames();
  const float first = g->transform()->position().x;
  EXPECT_GT(first, -10);
  // One frame of 1/60 s covers 0.05 / 60 of the 10 units left, about 0.0083, so x is near -9.9917.
  EXPECT_NEAR(first, -10 + 10 * (1.0f / 60) * 0.05f, 1e-4f);
  Frames(60);
  EXPECT_GT(g->transform()->position().x, first);
  EXPECT_LT(g->transform()->position().x, 0);
}

class SwipeHorizontalTest : public SwipesTest {
 protected:
  // The zone texture is created under the same name each time; `zone` only sets the name the
  // swiper looks for. Passing "" or "Nobody" therefore gives a swiper without a zone while the
  // texture is still there.
  swipeHorizontal* Make(float x, float minLimit, float maxLimit, const char* zone = "PlayButtonTex") {
    target_ = GameObject::Create("Row");
    target_->transform()->SetPosition(Vector3(x, 1, 0));
    // The no-swipe zone: a legacy texture over the screen's left half.
    GameObject* z = GameObject::Create("PlayButtonTex");
    z->transform()->SetPosition(Vector3(0, 0, 0));
    // With position and scale at zero, the pixel inset alone decides the area, x 0 to 640.
    z->transform()->SetLocalScale(Vector3(0, 0, 0));
    z->AddComponent<GuiTexture>()->pixelInset = Rect(0, 0, 640, 720);
    auto* s = GameObject::Create("Swiper")->AddComponent<swipeHorizontal>();
    s->targ = target_;
    s->ObjtoHave = zone;
    s->minLimit = minLimit;
    s->maxLimit = maxLimit;
    s->speed = 3;
    // Runs one frame with the fields set, so the test's press does not fall into the swiper's
    // first frame.
    Frames();
    return s;
  }
  float X() const { return target_->transform()->position().x; }
  // Belongs to the current runtime: after TearDown, call Make again before using X().
  GameObject* target_ = nullptr;
};

TEST_F(SwipeHorizontalTest, APressOnTheZoneNeverDragsEvenWhenItLeavesTheZone) {
  swipeHorizontal* s = Make(0, -50, 50);
  bool moved = false;
  // Each step is 40 pixels, so the pointer leaves the zone at step 9 (x 660). Checking every held
  // frame catches a drag that starts there, even if it were undone by the release.
  Swipe(Vector2(300, 360), Vector2(1100, 360), 20, [&] { moved |= X() != 0 || s->swipingisOn; });
  EXPECT_FALSE(moved) << "the press began on the no-swipe zone";
  EXPECT_EQ(X(), 0);
}

TEST_F(SwipeHorizontalTest, APressOffTheZoneDragsTheTargetTowardsTheStep) {
  for (const char* zone : {"PlayButtonTex", "", "Nobody"}) {
    SCOPED_TRACE(zone);
    TearDown();
    SetUp();
    swipeHorizontal* s = Make(0, -50, 50, zone);
    float during = 0;
    // `during` keeps the x of the last held frame, which separates the drag from anything the
    // release does.
    Swipe(Vector2(700, 360), Vector2(1000, 360), 10, [&] { during = X(); });
    EXPECT_GT(during, 0) << "dragging right moves the target right";
    EXPECT_FALSE(s->swipingisOn) << "the release ends the drag";
    const float released = X();
    Frames(10);
    EXPECT_EQ(X(), released) << "no drag after the release";
  }
  // Without a zone, a press on the left half drags too.
  TearDown();
  SetUp();
  Make(0, -50, 50, "");
  // The press at x 300 lies on the texture, but this swiper was given no zone name.
  Swipe(Vector2(300, 360), Vector2(100, 360), 10);
  EXPECT_LT(X(), 0);
}

TEST_F(SwipeHorizontalTest, PastTheUpperLimitItEasesBackAndAtTheLowerLimitTheDragEnds) {
  // Starts the target 2 units above its upper limit of 10.
  swipeHorizontal* s = Make(12, -5, 10);
  Pointer(Vector2(700, 360), true);
  Frames();
  std::vector<float> xs;
  for (int i = 0; i < 30; ++i) {
    Pointer(Vector2(700 + 5 * i, 360), true);
    Frames();
    xs.push_back(X());
    // The drag may switch off only once the target is below 10.
    EXPECT_TRUE(s->swipingisOn || X() < 10) << "frame " << i;
  }
  EXPECT_LT(xs.back(), 12) << "eases back below the limit while dragging";
  // Leaves room for a slight overshoot below the limit, but not for a drag further down.
  EXPECT_GT(xs.back(), 9.9f);
  Pointer(Vector2(900, 360), false);
  Frames();

  TearDown();
  SetUp();
  s = Make(-5, -5, 10);
  Pointer(Vector2(700, 360), true);
  Frames();
  EXPECT_FALSE(s->swipingisOn) << "reaching the lower limit ends the drag at once";
  // The target ends 0.05 inside the lower limit of -5.
  EXPECT_FLOAT_EQ(X(), -4.95f);
  for (int i = 0; i < 10; ++i) {
    // The button stays down and the pointer moves 20 pixels left a frame, so this is still the
    // first press.
    Pointer(Vector2(700 - 20 * i, 360), true);
    Frames();
  }
  EXPECT_FLOAT_EQ(X(), -4.95f) << "nor does the same press drag again";
  Pointer(Vector2(500, 360), false);
  Frames();
}

// ---- button effects ----------------------------------------------------------------------------

TEST_F(SwipesTest, TheHighlightPunchesFirstAtItsDelayAndThenWithoutPause) {
  GameObject* button = GameObject::Create("Play");
  auto* h = button->AddComponent<ButtonHighLightScript>();
  h->delayTime = 2;
  Frames();
  // Taken after the first frame, so the measured delay can be slightly off; 0.05 s allows about
  // three frames.
  const float enabledAt = Time::time();
  float firstChange = -1;
  // Each punch lasts 0.5 s; every half second after the first shows the button moving.
  bool moving[8] = {};
  while (Time::time() < enabledAt + 6) {
    Frames();
    const bool resting = button->transform()->localScale() == Vector3(1, 1, 1);
    if (!resting && firstChange < 0) firstChange = Time::time() - enabledAt;
    // At 3.2 s the sum is (3.2 - 2) / 0.5 = 2.4, so window 2. The loop's last frame can reach 6 s
    // and give 8, which the bound check keeps out of the array.
    const int window = static_cast<int>((Time::time() - enabledAt - 2) / 0.5f);
    if (!resting && window >= 0 && window < 8) moving[window] = true;
  }
  EXPECT_NEAR(firstChange, 2, 0.05f);
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(moving[i]) << "no punch in half second " << i << " after the first";
  // Shown again: the wait starts over.
  button->SetActive(false);
  button->SetActive(true);
  Frames(2);
  // Exactly one tween: hiding the button must not leave the old one running beside the new.
  EXPECT_EQ(eng::Tween::Count(button), 1);

  // A button away from its rest scale gets no punch.
  GameObject* big = GameObject::Create("Big");
  big->transform()->SetLocalScale(Vector3(1.2f, 1.2f, 1));
  big->AddComponent<ButtonHighLightScript>();
  const float t0 = Time::time();
  while (Time::time() < t0 + 3) Frames();
  EXPECT_EQ(eng::Tween::Count(big), 0);
}

TEST_F(SwipesTest, TheBlinkFadesOutAndInForEver) {
  GameObject* g = GameObject::Create("LikeGlow");
  g->transform()->SetPosition(Vector3(0.5f, 0.25f, 0));
  auto* tex = g->AddComponent<GuiTexture>();
  g->AddComponent<tweenTexture>();
  // Opened before the first frame, which is when the two position lines are logged.
  LogCapture log;
  Frames();
  ASSERT_TRUE(tweenTexture::mee);
  EXPECT_TRUE(log.Contains(" move 0.21"));
  EXPECT_TRUE(log.Contains(" actualPoas 0.25"));
  const float t0 = Time::time();
  // Out from 0.1 s to 0.3 s, in from 0.4 s to 0.6 s, out again at once until 0.8 s, in from 0.9 s:
  // a period of 0.5 s, with 0.1 s pauses before the first fade out and before each fade in.
  struct Window {
    // Windows are seconds after t0 and must stay in rising order, since the clock only runs
    // forward. Adding the 0.5 s period to 0.32 gives 0.82 and 1.32, and five periods after 0.55 is
    // 3.05. The low windows start 0.02 s after a fade ends, which leaves room for frame steps.
    float from, to;
    bool low;
  } windows[] = {{0.32f, 0.39f, true}, {0.55f, 0.6f, false}, {0.82f, 0.89f, true},
                 {1.05f, 1.1f, false}, {1.32f, 1.39f, true}, {3.05f, 3.1f, false}};
  for (const Window& w : windows) {
    // Start values are inverted, so the first sample replaces or matches both. Frames before
    // w.from run without being sampled.
    float lo = 1, hi = 0;
    while (Time::time() - t0 < w.to) {
      Frames();
      if (Time::time() - t0 >= w.from) {
        lo = std::min(lo, tex->color.a);
        hi = std::max(hi, tex->color.a);
      }
    }
    SCOPED_TRACE(testing::Message() << "from " << w.from);
    // A dark window tests its brightest sample and a lit one its dimmest, so the whole window has
    // to hold.
    if (w.low)
      EXPECT_LT(hi, 0.02f);
    else
      EXPECT_GT(lo, 0.9f);
  }
}

}  // namespace
}  // namespace gametest
