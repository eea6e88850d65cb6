// Cost of one durable set (a synced commit) and of one read, on a store in a temporary folder.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/store/PreferenceStore.h"
#include "tests/support/TemporaryFolder.h"

namespace {

void DurableSet(benchmark::State& state) {
  engine::TemporaryFolder folder("prefs-bench");
  engine::PreferenceStore store(folder.Path() / "prefs.sqlite");
  long long coins = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.SetString("Coins", std::to_string(coins++)));
}
BENCHMARK(DurableSet);

void Read(benchmark::State& state) {
  engine::TemporaryFolder folder("prefs-bench");
  engine::PreferenceStore store(folder.Path() / "prefs.sqlite");
  for (int i = 0; i < 100; ++i) store.SetString("key" + std::to_string(i), std::string(64, 'v'));
  for (auto _ : state) benchmark::DoNotOptimize(store.GetString("key42"));
}
BENCHMARK(Read);

}  // namespace

BENCHMARK_MAIN();
