// Cost of one committed preference set on a file store (WAL, synchronous = NORMAL).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/io/prefs.h"

namespace {

// A store in a fresh directory under /tmp for the length of one benchmark run.
class TempStore {
 public:
  TempStore() {
    char pattern[] = "/tmp/veltrano_bench_XXXXXX";
    const char* made = mkdtemp(pattern);
    dir_ = made ? made : "";
    ok_ = !dir_.empty() && eng::Prefs::Open(dir_);
  }
  ~TempStore() {
    eng::Prefs::Close();
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
  }
  bool ok() const { return ok_; }

 private:
  std::string dir_;
  bool ok_ = false;
};

void BM_PrefsSetInt(benchmark::State& state) {
  TempStore store;
  if (!store.ok()) return state.SkipWithError("no file store");
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::SetInt("totalCoins_QX", ++i));
}

void BM_PrefsSetString(benchmark::State& state) {
  TempStore store;
  if (!store.ok()) return state.SkipWithError("no file store");
  // About the size of a ten-element packed int array.
  std::string value = "AQAAAAABAAAAAQAAAAAAAAABAAAAAQAAAAEAAAABAAAAAQAAAAAAAAA=";
  for (auto _ : state) {
    value[1] = value[1] == 'Q' ? 'R' : 'Q';
    benchmark::DoNotOptimize(eng::Prefs::SetString("bikesUnlocked_QX", value));
  }
}

void BM_PrefsGetInt(benchmark::State& state) {
  TempStore store;
  if (!store.ok()) return state.SkipWithError("no file store");
  eng::Prefs::SetInt("totalCoins_QX", 5);
  for (auto _ : state) benchmark::DoNotOptimize(eng::Prefs::GetInt("totalCoins_QX"));
}

BENCHMARK(BM_PrefsSetInt)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PrefsSetString)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_PrefsGetInt)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
