/*
 * Checks how PinchZoom turns a changing finger distance or the wheel into a camera zoom. Each
 * pixel of spread takes 0.5 off the field of view, held within 45 to 90, or off the orthographic
 * size, which has only a lower bound of 0.1. The fixture links a camera before the first frame;
 * tests then simulate touches frame by frame and read the camera back. The paused flag is static,
 * and the base fixture resets it between tests.
 */
#include <cmath>
#include <limits>

#include "editor_test_support.h"
#include "engine/render/camera.h"
#include "engine/ui/gui_element.h"
#include "game/classic/editor/PinchZoom.h"

namespace editortest {
namespace {

class PinchZoomTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    GameObject* g = GameObject::Create("Camera");
    cam_ = g->AddComponent<Camera>();
    zoom_ = g->AddComponent<PinchZoom>();
    // Assigned before the first frame, so the component starts with its camera in place.
    zoom_->_camera = cam_;
    Frames(1);
  }
  // Fingers 0 and 1 put down `from` apart around x 640, then moved to `to` apart.
  static void Pinch(float from, float to) {
    // Began, Moved and Ended each get a frame of their own, because the zoom comes from the change
    // between frames. The last one lifts the fingers, so the next case starts with none.
    Input::SimulateTouch(0, {640 - from / 2, 360}, TouchPhase::Began);
    Input::SimulateTouch(1, {640 + from / 2, 360}, TouchPhase::Began);
    Frames(1);
    Input::SimulateTouch(0, {640 - to / 2, 360}, TouchPhase::Moved);
    Input::SimulateTouch(1, {640 + to / 2, 360}, TouchPhase::Moved);
    Frames(1);
    Input::SimulateTouch(0, {640 - to / 2, 360}, TouchPhase::Ended);
    Input::SimulateTouch(1, {640 + to / 2, 360}, TouchPhase::Ended);
    Frames(1);
  }
  Camera* cam_ = nullptr;
  PinchZoom* zoom_ = nullptr;
};

TEST_F(PinchZoomTest, FingerDistanceZoomsWithinTheClamps) {
  struct Case {
    bool ortho;
    float start, from, to, expected;
  };
  // The capped rows would otherwise give 85 + 10 = 95 and 50 - 10 = 40 degrees, and the
  // orthographic one 5 - 10 = -5.
  const Case cases[] = {
      {false, 60, 100, 80, 70},   // closing by 20 px: +10 degrees
      {false, 85, 100, 80, 90},   // capped at 90
      {false, 60, 100, 120, 50},  // spreading by 20 px
      {false, 50, 100, 120, 45},  // floored at 45
      {true, 5, 100, 80, 15},     // orthographic size: no upper bound
      {true, 5, 100, 120, 0.1f},  // floored at 0.1
      {false, 60, 0, 0, 60},      // one start point, no movement: no change and no division
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ortho << " " << c.start << " " << c.from << "->" << c.to);
    cam_->orthographic = c.ortho;
    cam_->fieldOfView = c.ortho ? 60 : c.start;
    cam_->orthographicSize = c.ortho ? c.start : 5;
    Pinch(c.from, c.to);
    EXPECT_NEAR(c.ortho ? cam_->orthographicSize : cam_->fieldOfView, c.expected, 1e-4);
  }
}

TEST_F(PinchZoomTest, OnlyExactlyTwoFingersAndNotWhilePaused) {
  struct Case {
    const char* what;
    int fingers;
    bool paused;
  };
  for (const Case& c : {Case{"one", 1, false}, Case{"three", 3, false}, Case{"paused", 2, true}}) {
    SCOPED_TRACE(c.what);
    cam_->fieldOfView = 60;
    Editortarget::ispaused = c.paused;
    // Neighbouring fingers go from 100 to 130 px apart. With two fingers and no pause that would
    // take 15 degrees off, so an unchanged 60 shows that the input was ignored.
    for (int f = 0; f < c.fingers; ++f) Input::SimulateTouch(f, {500 + 100.0f * f, 360}, TouchPhase::Began);
    Frames(1);
    for (int f = 0; f < c.fingers; ++f) Input::SimulateTouch(f, {500 + 130.0f * f, 360}, TouchPhase::Moved);
    Frames(1);
    for (int f = 0; f < c.fingers; ++f) Input::SimulateTouch(f, {500 + 130.0f * f, 360}, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(cam_->fieldOfView, 60);
  }
}

TEST_F(PinchZoomTest, AHeldKeyBindingIsNoSecondFinger) {
  // A held binding produces a touch at its GUI element, so the button needs a place and a size on
  // the screen.
  GameObject* button = GameObject::Create("PauseButton");
  button->transform()->SetPosition({0.9f, 0.9f, 0});
  button->transform()->SetLocalScale({0, 0, 1});
  button->AddComponent<GuiTexture>()->pixelInset = Rect(-20, -20, 40, 40);
  Input::SimulateControl("PauseButton", true);
  Input::SimulateTouch(0, {300, 300}, TouchPhase::Began);
  Frames(1);
  // Makes sure the situation is real: there are two touches, so going by the count alone would
  // zoom.
  ASSERT_EQ(Input::touchCount(), 2);
  Input::SimulateTouch(0, {400, 300}, TouchPhase::Moved);
  Frames(1);
  EXPECT_EQ(cam_->fieldOfView, 60);
}

TEST_F(PinchZoomTest, WheelStepsCountAsTenPixelsOfSpread) {
  Input::SimulateScroll({0, 1});
  Frames(1);
  EXPECT_FLOAT_EQ(cam_->fieldOfView, 55);
  Input::SimulateScroll({0, -2});
  Frames(1);
  EXPECT_FLOAT_EQ(cam_->fieldOfView, 65);
  // Ten steps would take off 50 degrees and reach 15, so the floor of 45 applies.
  Input::SimulateScroll({0, 10});
  Frames(1);
  EXPECT_FLOAT_EQ(cam_->fieldOfView, 45);
  Editortarget::ispaused = true;
  Input::SimulateScroll({0, -1});
  Frames(1);
  EXPECT_FLOAT_EQ(cam_->fieldOfView, 45);
}

TEST_F(PinchZoomTest, WithoutCameraOneLineAndIdle) {
  zoom_->_camera = {};
  eng::LogCapture log;
  // Both kinds of input are tried, and together they may log only one error.
  Pinch(100, 80);
  Input::SimulateScroll({0, 1});
  Frames(2);
  EXPECT_EQ(log.Count(LogLevel::Error, "no camera"), 1);
  EXPECT_EQ(cam_->fieldOfView, 60);
}

TEST_F(PinchZoomTest, ANonFiniteStepLeavesTheCamera) {
  // Two points this far apart have a distance that overflows to infinity, and the difference of
  // two infinities is NaN. Written to the camera, it would stay there, since further sums with NaN
  // give NaN.
  const float big = std::numeric_limits<float>::max();
  Input::SimulateTouch(0, {-big, 0}, TouchPhase::Began);
  Input::SimulateTouch(1, {big, 0}, TouchPhase::Began);
  Frames(1);
  Input::SimulateTouch(0, {-big, 10}, TouchPhase::Moved);
  Frames(1);
  EXPECT_EQ(cam_->fieldOfView, 60);
  // Repeats the check for the orthographic size, which is a separate value with its own bound.
  cam_->orthographic = true;
  Input::SimulateTouch(1, {big, 10}, TouchPhase::Moved);
  Frames(1);
  EXPECT_EQ(cam_->orthographicSize, 5);
}

}  // namespace
}  // namespace editortest
