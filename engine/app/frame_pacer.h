#pragma once
// Paces the windowed frame loop at a fixed rate, whatever the display's refresh rate: per-frame
// game rules (decays, pushes per frame) are tuned for 60 frames per second, and vsync alone would
// run them 2.4 times as fast on a 144 Hz display.
//
// Frames start on a schedule of deadlines one period apart. Wait() sleeps until the next deadline
// (never spinning); a frame that ran late by less than a period is caught up by the following
// ones, so the average rate stays exact and a late wake-up never adds up. After a longer stall (a
// load, a dragged window) the schedule restarts from now instead of running a burst of frames.
#include <functional>

namespace eng {

class FramePacer {
 public:
  using Now = std::function<double()>;             // seconds on a monotonic clock
  using SleepUntil = std::function<void(double)>;  // returns at (or a little after) that time

  // The schedule starts at the construction: the first frame is due one period later.
  FramePacer(double period, Now now, SleepUntil sleepUntil);
  // On the steady clock, sleeping the calling thread.
  static FramePacer System(double period);

  // Called once a frame is shown; returns when the next one is due.
  void Wait();

  double period() const { return period_; }

 private:
  double period_;
  Now now_;
  SleepUntil sleepUntil_;
  double deadline_;
};

}  // namespace eng
