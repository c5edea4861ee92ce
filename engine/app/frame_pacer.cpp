#include "engine/app/frame_pacer.h"

#include <chrono>
#include <thread>

namespace eng {

FramePacer::FramePacer(double period, Now now, SleepUntil sleepUntil)
    : period_(period), now_(std::move(now)), sleepUntil_(std::move(sleepUntil)) {
  deadline_ = now_() + period_;
}

FramePacer FramePacer::System(double period) {
  using Steady = std::chrono::steady_clock;
  auto now = [] { return std::chrono::duration<double>(Steady::now().time_since_epoch()).count(); };
  auto sleepUntil = [](double t) {
    auto at = Steady::time_point(std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(t)));
    std::this_thread::sleep_until(at);
  };
  return FramePacer(period, now, sleepUntil);
}

void FramePacer::Wait() {
  double now = now_();
  if (now < deadline_) {
    sleepUntil_(deadline_);
    deadline_ += period_;
  } else if (now < deadline_ + period_) {
    deadline_ += period_;  // late by less than a frame: the next frames catch up
  } else {
    deadline_ = now + period_;  // a stall: start the schedule again
  }
}

}  // namespace eng
