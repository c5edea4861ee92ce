/*
 * Turns mouse and touch drags into a two-axis value that settles on whole steps. currentValue is
 * the step to rest on and smoothValue the displayed position: a drag moves smoothValue directly, a
 * release picks a new currentValue, and Ease brings the two together while nothing is touched.
 * Setup must run after the pixel distances are set, since it derives the drag factors from them.
 * Positions are compared in the coordinates of matrix, the same ones activeArea uses.
 */
#include "game/classic/editor/SwipeControlXY.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/gui.h"

ENG_CLASS(SwipeControlXY, eng::MonoBehaviour)
ENG_FIELD(controlEnabled)
ENG_FIELD(skipAutoSetup)
ENG_FIELD(allowInput)
ENG_FIELD(clickEdgeToSwitch)
ENG_FIELD(pxDistBetweenValues)
ENG_FIELD(startValue)
ENG_FIELD(currentValue)
ENG_FIELD(maxValue)
ENG_FIELD(activeArea)
ENG_FIELD(leftEdgeRectForClickSwitch)
ENG_FIELD(rightEdgeRectForClickSwitch)
ENG_FIELD(smoothValue)
ENG_FIELD(maxSpeed)
ENG_FIELD(debug)
ENG_METHOD(Setup)
ENG_END()

using eng::Vector2;
using eng::Vector3;

namespace {

float RoundEven(float v) { return eng::Mathf::Round(v); }

// One step per pixel distance; an axis without a distance never drags (no 1/0 in the drag).
float FactorFor(float px) { return px != 0 ? 1.0f / px : 0.0f; }

bool IsZero(const eng::Rect& r) { return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0; }

bool IsZero(const eng::Matrix4x4& m) {
  for (int i = 0; i < 16; ++i)
    if (m.m[i] != 0) return false;
  return true;
}

}  // namespace

void SwipeControlXY::Start() {
  eng::Log::Info("aaaaaaaaaaaaaa", this);
  if (clickEdgeToSwitch && !allowInput)
    eng::Log::Warning("You have enabled clickEdgeToSwitch, but it will not work because allowInput is disabled!", this);
  if (pxDistBetweenValues.x == 0 && pxDistBetweenValues.y == 0)
    eng::Log::Warning("pxDistBetweenValues is zero - you won't be able to swipe with this setting...", this);
  if (!skipAutoSetup) Invoke("Setup", 0.2f);
}

void SwipeControlXY::Setup() {
  partFactor = Vector2(FactorFor(pxDistBetweenValues.x), FactorFor(pxDistBetweenValues.y));
  // smoothValue takes the old currentValue before startValue replaces it, so the display eases
  // from one to the other.
  smoothValue = Vector2(RoundEven(currentValue.x), RoundEven(currentValue.y));
  currentValue = startValue;
  // Rectangles set earlier by the owner are kept; only the left one is tested.
  if (IsZero(leftEdgeRectForClickSwitch)) CalculateEdgeRectsFromActiveArea();
  // An all-zero matrix has no inverse, which MapPosition needs.
  if (IsZero(matrix)) matrix = eng::Matrix4x4::identity();
}

void SwipeControlXY::CalculateEdgeRectsFromActiveArea(const eng::Rect& r) {
  leftEdgeRectForClickSwitch = eng::Rect(r.x, r.y, r.width / 2, r.height);
  rightEdgeRectForClickSwitch = eng::Rect(r.x + r.width / 2, r.y, r.width / 2, r.height);
}

void SwipeControlXY::SetEdgeRects(const eng::Rect& leftRect, const eng::Rect& rightRect) {
  leftEdgeRectForClickSwitch = leftRect;
  rightEdgeRectForClickSwitch = rightRect;
}

void SwipeControlXY::MapPosition(Vector2 screen) {
  // Input runs upwards and the GUI downwards: on a screen 720 high, y = 700 becomes 20.
  pos = Vector3(screen.x, static_cast<float>(eng::Screen::height()) - screen.y, 0);
  tPos = matrix.inverse().MultiplyPoint3x4(pos).xy();
}

void SwipeControlXY::BeginDrag() {
  // Anchors the drag so that Drag at the same point gives back the present smoothValue. With 100
  // pixels per step, value 2 and pointer 300 the anchor is 2 + 3 = 5; moving to 250 then gives 5 -
  // 2.5 = 2.5.
  smoothStartPos = Vector2(smoothValue.x + partFactor.x * tPos.x, smoothValue.y + partFactor.y * tPos.y);
  // Filling the history drops the values of an earlier drag, which would distort the average taken
  // on release.
  prevSmoothValueX.fill(smoothValue.x);
  prevSmoothValueY.fill(smoothValue.y);
}

void SwipeControlXY::Drag() {
  smoothValue = Vector2(smoothStartPos.x - tPos.x * partFactor.x, smoothStartPos.y - tPos.y * partFactor.y);
  // A drag can go 0.12 steps past either end; the release brings it back into range.
  smoothValue.x = eng::Mathf::Clamp(smoothValue.x, -0.12f, maxValue.x + 0.12f);
  smoothValue.y = eng::Mathf::Clamp(smoothValue.y, -0.12f, maxValue.y + 0.12f);
}

// Picks the resting step from position and recent motion, for each axis. With smooth at 2.4 and a
// history average of 2.1 the projection is 2.7, so the target is 3 and the easing starts with
// velocity 0.3. If the projection is no further than offset from the current step, that step stays
// and the value eases back to it.
void SwipeControlXY::ReleaseRule() {
  auto axis = [](float smooth, float& current, const std::array<float, 5>& history, float offset, float& velocity,
                 float max) {
    float avg = 0;
    for (float v : history) avg += v;
    avg /= static_cast<float>(history.size());
    const float projected = smooth + (smooth - avg);
    if (std::fabs(current - projected) > offset) {
      current = RoundEven(projected);
      velocity = smooth - avg;
      // Clamped after rounding, since a fast swipe near an end can project beyond the last step.
      current = eng::Mathf::Clamp(current, 0.0f, max);
    }
  };
  axis(smoothValue.x, currentValue.x, prevSmoothValueX, smoothDragOffset.x, xVelocity, maxValue.x);
  axis(smoothValue.y, currentValue.y, prevSmoothValueY, smoothDragOffset.y, yVelocity, maxValue.y);
}

void SwipeControlXY::PushHistory() {
  // Runs from the oldest entry down, so each value is copied before it is overwritten.
  for (int i = 4; i > 0; --i) {
    prevSmoothValueX[i] = prevSmoothValueX[i - 1];
    prevSmoothValueY[i] = prevSmoothValueY[i - 1];
  }
  prevSmoothValueX[0] = smoothValue.x;
  prevSmoothValueY[0] = smoothValue.y;
}

void SwipeControlXY::FixedUpdate() {
  if (!controlEnabled) return;
  // Worked out anew each step; either input below can set it, and Ease then leaves the value to
  // the drag.
  touched = false;
  if (allowInput) {
    PointerStep();
    TouchStep();
  }
  Ease();
}

void SwipeControlXY::PointerStep() {
  const bool down = eng::Input::GetMouseButtonDown(0);
  const bool up = eng::Input::GetMouseButtonUp(0);
  // On release the button may no longer count as held, yet that step still has to run to finish
  // the drag.
  if (!eng::Input::GetMouseButton(0) && !up) return;
  MapPosition(eng::Input::mousePosition());
  canClickable = false;
  if (!tempBol) {
    tempMove = pos;
    tempBol = true;
  }
  // Remembers that the press began inside the area: such a drag goes on when the pointer leaves
  // it, and a press begun outside never starts one.
  if (down && activeArea.Contains(tPos)) mouseStartArea = 1;
  if (mouseStartArea != 1) return;
  touched = true;
  if (down) {
    mStartPos = tPos;
    BeginDrag();
  }
  Drag();
  if (up) {
    tempBol = false;
    if (pos.x == tempMove.x && pos.y == tempMove.y && pos.z == tempMove.z) canClickable = true;
    eng::Log::Info("tempMove" + eng::ToString(tempMove) + " & pos" + eng::ToString(pos) +
                       "canClickable:" + (canClickable ? "True" : "False"),
                   this);
    // Compares squares, so a tap is a move of less than 5 units; a move of (3, 4) already counts
    // as a drag.
    if ((tPos - mStartPos).sqrMagnitude() < 25) {
      if (clickEdgeToSwitch) {
        if (leftEdgeRectForClickSwitch.Contains(tPos))
          currentValue.x = std::max(0.0f, currentValue.x - 1);
        else if (rightEdgeRectForClickSwitch.Contains(tPos))
          currentValue.x = std::min(maxValue.x, currentValue.x + 1);
      }
    } else {
      ReleaseRule();
    }
    mouseStartArea = 0;
  }
  PushHistory();
}

void SwipeControlXY::TouchStep() {
  for (const eng::Touch& touch : eng::Input::touches()) {
    // The id is used as an index just below, so ids out of range are skipped first.
    if (touch.fingerId < 0 || touch.fingerId >= kFingerIds) continue;
    int& started = fingerStartArea[static_cast<size_t>(touch.fingerId)];
    MapPosition(touch.position);
    eng::Log::Info(eng::ToString(tPos) + " inside " + eng::ToString(activeArea) + "?", this);
    const bool ended = touch.phase == eng::TouchPhase::Ended;
    const bool gone = ended || touch.phase == eng::TouchPhase::Canceled;
    if (touch.phase == eng::TouchPhase::Began && activeArea.Contains(tPos)) {
      started = 1;
      eng::Log::Info("hit!", this);
    }
    if (started == 1) {
      touched = true;
      if (touch.phase == eng::TouchPhase::Began) BeginDrag();
      Drag();
      // A cancelled touch picks no new step, so the value eases back to the current one.
      if (ended) ReleaseRule();
      PushHistory();
    }
    // Cleared after the release is handled, so the next finger with this id must begin inside the
    // area again.
    if (gone) started = 0;
  }
}

void SwipeControlXY::Ease() {
  const float now = eng::Time::realtimeSinceStartup();
  if (!touched) {
    // Measured in real time, so the time scale does not change dt.
    const float dt = now - realtimeStamp;
    smoothValue.x = eng::Mathf::SmoothDamp(smoothValue.x, currentValue.x, xVelocity, 0.3f, maxSpeed.x, dt);
    smoothValue.y = eng::Mathf::SmoothDamp(smoothValue.y, currentValue.y, yVelocity, 0.3f, maxSpeed.y, dt);
  }
  // Also stamped while touched, so the first easing step after a drag does not cover the whole
  // drag.
  realtimeStamp = now;
}

void SwipeControlXY::OnGUI() {
  if (!debug) return;
  const auto& touches = eng::Input::touches();
  if (!touches.empty()) {
    const Vector2 t = touches.front().position;
    const float h = static_cast<float>(eng::Screen::height());
    eng::Gui::Label(eng::Rect(t.x + 15, h - t.y - 60, 200, 100),
                    "pos : " + eng::ToString(pos) + "\ntPos: " + eng::ToString(tPos));
  }
  // Set after the label, which is placed in screen coordinates; activeArea needs the palette's
  // matrix.
  eng::Gui::matrix = matrix;
  eng::Gui::Box(activeArea, "");
}
