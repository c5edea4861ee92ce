// The windowed frame loop's pacing on a simulated clock: frames start on a 60 Hz schedule of
// deadlines whatever the presents cost (a fast machine, vsync of a 144 Hz display), late wake-ups
// and late frames do not add up, and a stall restarts the schedule instead of a burst of frames.
#include "engine/app/frame_pacer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

using eng::FramePacer;

namespace {

constexpr double kPeriod = 1.0 / 60.0;

// A clock that moves only when the loop works or sleeps.
struct SimulatedLoop {
  double now = 100.0;      // an arbitrary start, like a steady clock's
  double overshoot = 0.0;  // how late each sleep wakes up
  std::vector<double> sleeps;
  std::vector<double> frameStarts;
  FramePacer pacer{kPeriod, [this] { return now; },
                   [this](double t) {
                     EXPECT_GT(t, now) << "sleeps only into the future";
                     sleeps.push_back(t);
                     now = t + overshoot;
                   }};
  double start = now;

  // One frame: work (and present) for `cost` seconds, then wait for the next one.
  void Frame(double cost) {
    frameStarts.push_back(now);
    now += cost;
    pacer.Wait();
  }
  void Frames(int n, double cost) {
    for (int i = 0; i < n; ++i) Frame(cost);
  }
  double Elapsed() const { return now - start; }
};

struct CostCase {
  const char* what;
  double cost;
};

void PrintTo(const CostCase& c, std::ostream* os) { *os << c.what; }

class FramePacerCostTest : public ::testing::TestWithParam<CostCase> {};

TEST_P(FramePacerCostTest, FramesStartOnTheSixtyHertzScheduleWhateverAFrameCosts) {
  SimulatedLoop loop;
  loop.Frames(600, GetParam().cost);
  // Ten seconds for 600 frames, exactly: no truncated sleeps, no drift.
  EXPECT_NEAR(loop.Elapsed(), 10.0, 1e-9);
  for (size_t i = 0; i < loop.frameStarts.size(); ++i)
    ASSERT_NEAR(loop.frameStarts[i] - loop.start, static_cast<double>(i) * kPeriod, 1e-9) << "frame " << i;
  EXPECT_EQ(loop.sleeps.size(), 600u);
}

INSTANTIATE_TEST_SUITE_P(Costs, FramePacerCostTest,
                         ::testing::Values(CostCase{"idle", 0.0}, CostCase{"a light frame", 0.0013},
                                           CostCase{"vsync of a 144 Hz display", 1.0 / 144.0},
                                           CostCase{"vsync of a 120 Hz display", 1.0 / 120.0},
                                           CostCase{"almost a whole period", kPeriod * 0.98}),
                         [](const auto& info) {
                           std::string name = info.param.what;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(FramePacerTest, LateWakeUpsDoNotAddUp) {
  SimulatedLoop loop;
  loop.overshoot = 0.0007;  // a coarse scheduler
  loop.Frames(600, 0.002);
  // Each frame still starts from its deadline, not from the late wake-up before it.
  EXPECT_NEAR(loop.Elapsed(), 10.0 + 0.0007, 1e-9);
  EXPECT_NEAR(loop.sleeps.back() - loop.start, 600 * kPeriod, 1e-9);
}

TEST(FramePacerTest, AFrameLateByLessThanAPeriodIsCaughtUp) {
  SimulatedLoop loop;
  loop.Frames(10, 0.002);
  loop.Frame(kPeriod * 1.5);  // the eleventh frame runs half a period over
  size_t sleepsBefore = loop.sleeps.size();
  loop.Frame(0.002);  // the next starts at once and still sleeps to its own deadline
  EXPECT_EQ(loop.sleeps.size(), sleepsBefore + 1);
  loop.Frames(48, 0.002);
  EXPECT_NEAR(loop.Elapsed(), 1.0, 1e-9) << "60 frames in one second";
  EXPECT_NEAR(loop.frameStarts[11] - loop.start, 10 * kPeriod + kPeriod * 1.5, 1e-9);
  EXPECT_NEAR(loop.frameStarts[12] - loop.start, 12 * kPeriod, 1e-9);
}

TEST(FramePacerTest, AStallRestartsTheScheduleInsteadOfABurst) {
  SimulatedLoop loop;
  loop.Frames(5, 0.002);
  loop.Frame(1.0);  // a one-second load
  double stallEnd = loop.now;
  loop.Frames(5, 0.002);
  // The frame after the stall starts at once; no catching up of the sixty missed frames after it.
  EXPECT_NEAR(loop.frameStarts[6], stallEnd, 1e-9);
  for (size_t i = 7; i < loop.frameStarts.size(); ++i)
    EXPECT_NEAR(loop.frameStarts[i] - loop.frameStarts[i - 1], kPeriod, 1e-9) << "frame " << i;
}

}  // namespace
