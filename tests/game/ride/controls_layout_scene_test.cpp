// The four on-screen controls of the control camera at 1280 × 720: where their colliders lie on
// the screen at rest, while pressed and after release. A press grows a button and a release
// leaves it at its released size, so the rest size must already be the released one, and no two
// buttons may overlap whichever of them are pressed: a thumb on an edge presses one control.
#include <algorithm>
#include <map>
#include <string>

#include "ride_test_support.h"

using namespace ridetest;

namespace {

const char* const kControls[] = {"ForwardInput", "BackwardInput", "LeftLean", "RightLean"};
constexpr float kMinPixels = 64;

struct ScreenRect {
  float xMin, yMin, xMax, yMax;
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  bool Overlaps(const ScreenRect& o) const { return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax; }
};

std::string Describe(const ScreenRect& r) {
  return "(" + std::to_string(r.xMin) + ", " + std::to_string(r.yMin) + ") to (" + std::to_string(r.xMax) + ", " +
         std::to_string(r.yMax) + ")";
}

using ControlsLayoutTest = RideTest;

// The screen rectangle that the control's collider covers, seen by the control camera.
ScreenRect RectOf(const RBike* bike, const char* control) {
  GameObject* g = GameObject::Find(control);
  EXPECT_NE(g, nullptr) << control;
  if (!g) return {};
  Bounds b = g->GetComponent<Collider>()->bounds();
  Vector3 lo = bike->UICamera->WorldToScreenPoint(b.min());
  Vector3 hi = bike->UICamera->WorldToScreenPoint(b.max());
  return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
}

TEST_F(ControlsLayoutTest, ButtonsRestAtTheReleasedSizeAndNeverOverlap) {
  RBike* bike = Ride();
  ASSERT_NE(bike, nullptr);
  ASSERT_TRUE(bike->UICamera);
  ASSERT_EQ(Input::screenWidth(), 1280);
  ASSERT_EQ(Input::screenHeight(), 720);

  std::map<std::string, ScreenRect> rest, pressed, released;
  for (const char* c : kControls) rest[c] = RectOf(bike, c);
  for (const char* c : kControls) {
    Press(bike, c);
    Frames(1);
    pressed[c] = RectOf(bike, c);
    Release();
    Frames(1);
    released[c] = RectOf(bike, c);
    Frames(2);
  }

  for (const char* c : kControls) {
    SCOPED_TRACE(c);
    EXPECT_GT(pressed[c].width(), rest[c].width() + 1) << "a press grows the button";
    EXPECT_NEAR(released[c].width(), rest[c].width(), 0.5f) << "a release must give back the rest size";
    EXPECT_NEAR(released[c].height(), rest[c].height(), 0.5f);
    for (const auto* state : {&rest, &pressed, &released}) {
      const ScreenRect& r = state->at(c);
      EXPECT_GE(r.width(), kMinPixels) << Describe(r);
      EXPECT_GE(r.height(), kMinPixels) << Describe(r);
      EXPECT_TRUE(r.xMin >= 0 && r.yMin >= 0 && r.xMax <= 1280 && r.yMax <= 720) << "off screen: " << Describe(r);
    }
  }
  // Any two buttons, each at rest or pressed (two thumbs may hold two buttons).
  for (size_t i = 0; i < 4; ++i)
    for (size_t j = i + 1; j < 4; ++j)
      for (const auto* a : {&rest, &pressed})
        for (const auto* b : {&rest, &pressed}) {
          const ScreenRect& ra = a->at(kControls[i]);
          const ScreenRect& rb = b->at(kControls[j]);
          EXPECT_FALSE(ra.Overlaps(rb)) << kControls[i] << (a == &rest ? " at rest " : " pressed ") << Describe(ra)
                                        << " overlaps " << kControls[j] << (b == &rest ? " at rest " : " pressed ")
                                        << Describe(rb);
        }
}

}  // namespace
