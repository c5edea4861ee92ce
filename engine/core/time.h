#pragma once
// Game time. Scaled time stops at time scale 0; unscaled and real time go on.
#include <cstdint>

namespace eng {

class Time {
 public:
  static float time();       // scaled seconds since start-up (the step's time in fixed phases)
  static float deltaTime();  // scaled seconds of this frame (the fixed delta in fixed phases)
  static float unscaledTime();
  static float unscaledDeltaTime();     // capped at 0.333 s
  static float realtimeSinceStartup();  // follows the clock, uncapped
  static float fixedDeltaTime();        // 0.02 s unless the project sets another
  static float fixedTime();
  static float timeScale();
  // Takes effect from the next frame; a negative scale is stored as 0.
  static void SetTimeScale(float scale);
  static int64_t frameCount();
  // Scaled seconds since the last scene switch: 0 all through the switch's frame (its fixed
  // steps included), never negative.
  static float timeSinceLevelLoad();
  static bool inFixedTimeStep();

  static constexpr float kMaximumDeltaTime = 0.333f;
};

// Where real time comes from: the system clock in windowed runs, a test clock elsewhere.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds elapsed since the previous call (the first call returns 0).
  virtual double NextFrameDelta() = 0;
  // Real seconds since the clock started.
  virtual double Now() const = 0;
};

// Advances each frame by a chosen delta, without sleeping.
class TestClock : public Clock {
 public:
  explicit TestClock(double frameDelta = 1.0 / 60.0) : delta_(frameDelta) {}
  void SetDelta(double d) { delta_ = d; }
  double delta() const { return delta_; }
  double NextFrameDelta() override {
    now_ += delta_;
    return delta_;
  }
  double Now() const override { return now_; }

 private:
  double delta_;
  double now_ = 0;
};

class SystemClock : public Clock {
 public:
  SystemClock();
  double NextFrameDelta() override;
  double Now() const override;

 private:
  double start_;
  double last_;
};

}  // namespace eng
