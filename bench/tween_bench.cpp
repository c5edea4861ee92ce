// Tween step cost: headless frames of objects with running tweens against the same objects
// without them, and heap allocations per frame (the tweens should add none once running).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace {
std::atomic<long long> g_allocations{0};
}  // namespace

// Out of line, so the compiler does not pair an inlined malloc() or free() with its opposite.
[[gnu::noinline]] void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void RunFrames(benchmark::State& state, int objects, bool withTweens) {
  eng::Log::SetStderr(false);
  eng::Runtime::Create(eng::RuntimeOptions{});
  for (int i = 0; i < objects; ++i) {
    eng::GameObject* g = eng::GameObject::Create("Tweened");
    if (!withTweens) continue;
    eng::Tween::MoveTo(g, eng::Args{{"y", 2}, {"time", 0.7}, {"looptype", "pingpong"}, {"easetype", "easeInOutSine"}});
    eng::Tween::RotateBy(g, eng::Args{{"z", 1}, {"time", 1.3}, {"looptype", "loop"}, {"easetype", "linear"}});
    eng::Tween::ScaleTo(g, eng::Args{{"x", 2}, {"time", 0.9}, {"looptype", "pingpong"}});
  }
  for (int i = 0; i < 3; ++i) eng::Runtime::Get().Frame();  // every tween has started
  long long frames = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    eng::Runtime::Get().Frame();
    ++frames;
  }
  const long long allocations = g_allocations.load() - before;
  state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  state.counters["tweens"] = withTweens ? 3.0 * objects : 0.0;
  eng::Runtime::Destroy();
}

void BM_FrameWithoutTweens(benchmark::State& state) { RunFrames(state, static_cast<int>(state.range(0)), false); }
void BM_FrameWithTweens(benchmark::State& state) { RunFrames(state, static_cast<int>(state.range(0)), true); }

BENCHMARK(BM_FrameWithoutTweens)->Arg(100)->Arg(1000);
BENCHMARK(BM_FrameWithTweens)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
