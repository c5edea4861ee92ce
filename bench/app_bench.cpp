// Frame pacing on the machine's own clock: the rate the windowed loop keeps with frames of a few
// costs (the argument, in microseconds of busy work before each wait), and how late the waits
// wake up on average. The loop should hold 60.00 frames per second in every case.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/app/frame_pacer.h"

namespace {

using Steady = std::chrono::steady_clock;

void Work(std::chrono::microseconds cost) {
  auto until = Steady::now() + cost;
  volatile unsigned sink = 0;
  while (Steady::now() < until) sink = sink + 1;
}

void BM_FramePacer60Hz(benchmark::State& state) {
  const int frames = 120;
  const auto cost = std::chrono::microseconds(state.range(0));
  double fps = 0, lateMs = 0;
  for (auto _ : state) {
    eng::FramePacer pacer = eng::FramePacer::System(1.0 / 60.0);
    auto start = Steady::now();
    double late = 0;
    for (int i = 1; i <= frames; ++i) {
      Work(cost);
      pacer.Wait();
      late += std::chrono::duration<double>(Steady::now() - start).count() - i / 60.0;
    }
    double seconds = std::chrono::duration<double>(Steady::now() - start).count();
    fps = frames / seconds;
    lateMs = late / frames * 1000.0;
  }
  state.counters["fps"] = fps;
  state.counters["late_ms"] = lateMs;
}
BENCHMARK(BM_FramePacer60Hz)->Arg(0)->Arg(2000)->Arg(12000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
