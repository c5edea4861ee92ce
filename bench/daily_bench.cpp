// Cost of the daily coin calendar's operations, the daily challenge's gate validation and the
// daily-bonus page's first frame, on a file-backed preference store (WAL, as the game runs).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/io/date_time.h"
#include "engine/io/prefs.h"
#include "engine/ui/graphic.h"
#include "game/core/RCCoins.h"
#include "game/menu/DailyBonus_QX.h"
#include "game/menu/Daily_New.h"

namespace {

using eng::DateTime;
using eng::Prefs;

const DateTime kStart(2026, 6, 1, 10, 0, 0);

// A store in a fresh directory under /tmp for the length of one benchmark run, with the clock
// under the benchmark's control.
class TempStore {
 public:
  TempStore() {
    char pattern[] = "/tmp/veltrano_bench_XXXXXX";
    const char* made = mkdtemp(pattern);
    dir_ = made ? made : "";
    ok_ = !dir_.empty() && Prefs::Open(dir_);
    DateTime::SetClock([this] { return now; });
    eng::Log::SetLevel(eng::LogLevel::Error);
  }
  ~TempStore() {
    DateTime::ResetClock();
    Prefs::Close();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    eng::Log::SetLevel(eng::LogLevel::Info);
  }
  bool ok() const { return ok_; }
  DateTime now = kStart;

 private:
  std::string dir_;
  bool ok_ = false;
};

// Nothing due: the stored time is an hour old (the common case on a menu visit).
void BM_CheckDailyCoins(benchmark::State& state) {
  TempStore store;
  if (!store.ok()) return state.SkipWithError("no file store");
  Prefs::SetInt("BikeDay", 3);
  Prefs::SetString("RCcoins", kStart.AddHours(-1).ToString());
  for (auto _ : state) benchmark::DoNotOptimize(RCCoins::CheckDailyCoins());
}

// A gift paid on every call: the clock moves a day ahead each time.
void BM_AddDailyCoins(benchmark::State& state) {
  TempStore store;
  if (!store.ok()) return state.SkipWithError("no file store");
  for (auto _ : state) {
    store.now = store.now.AddDays(1);
    if (RCCoins::AddDailyCoins() == 0) {
      state.PauseTiming();
      Prefs::DeleteKey("BikeDay");
      Prefs::DeleteKey("RCcoins");
      state.ResumeTiming();
    }
  }
}

// The gate validated by a page opening, closed (a countdown is written) or open (the gate moves a
// day ahead), on a runtime holding the gate's object.
void BM_ValidateDailyTime(benchmark::State& state) {
  TempStore store;
  if (!store.ok()) return state.SkipWithError("no file store");
  eng::Runtime::Create(eng::RuntimeOptions{});
  eng::GameObject* g = eng::GameObject::Create("Gate");
  auto* gate = g->AddComponent<Daily_New>();
  gate->timeTxt = eng::GameObject::Create("Countdown")->AddComponent<eng::Text>();
  bool open = state.range(0) != 0;
  for (auto _ : state) {
    if (open) store.now = store.now.AddDays(1);
    gate->ValidateDailyTime();
  }
  eng::Runtime::Destroy();
}

// The frame in which the page opens: its entry tweens, its first frame over the eight entries.
void BM_DailyBonusFirstFrame(benchmark::State& state) {
  TempStore store;
  if (!store.ok()) return state.SkipWithError("no file store");
  Prefs::SetInt("BikeDay", 3);
  eng::Runtime::Create(eng::RuntimeOptions{});
  for (auto _ : state) {
    state.PauseTiming();
    eng::GameObject* page = eng::GameObject::Create("DailyBonus");
    page->SetActive(false);
    auto* bonus = page->AddComponent<DailyBonus_QX>();
    for (int d = 0; d < 8; ++d) {
      eng::GameObject* e = eng::GameObject::Create("Day");
      e->transform()->SetParent(page->transform());
      auto* entry = e->AddComponent<dailyBonusObj_QX>();
      entry->thisImg = e->AddComponent<eng::Image>();
      eng::GameObject* tick = eng::GameObject::Create("Tick");
      tick->transform()->SetParent(e->transform());
      tick->SetActive(false);
      entry->tick = tick;
      bonus->objects.push_back(entry);
      bonus->objectsType2.push_back(e);
    }
    eng::Runtime::Get().Frame();
    state.ResumeTiming();
    bonus->Open();
    eng::Runtime::Get().Frame();
    state.PauseTiming();
    eng::Object::DestroyImmediate(page);
    state.ResumeTiming();
  }
  eng::Runtime::Destroy();
}

// For comparison: the same frame with the page left closed.
void BM_FrameWithThePageClosed(benchmark::State& state) {
  TempStore store;
  if (!store.ok()) return state.SkipWithError("no file store");
  eng::Runtime::Create(eng::RuntimeOptions{});
  eng::GameObject* page = eng::GameObject::Create("DailyBonus");
  page->SetActive(false);
  page->AddComponent<DailyBonus_QX>();
  for (auto _ : state) eng::Runtime::Get().Frame();
  eng::Runtime::Destroy();
}

BENCHMARK(BM_CheckDailyCoins)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AddDailyCoins)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ValidateDailyTime)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DailyBonusFirstFrame)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameWithThePageClosed)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
