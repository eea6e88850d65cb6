// Cost of one durable set (a synced commit) and of one read, on a store in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeFolder() {
  std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return fs::temp_directory_path() / "prefs-bench";
  return pattern;
}

void DurableSet(benchmark::State& state) {
  const fs::path folder = MakeFolder();
  {
    engine::PreferenceStore store(folder / "prefs.sqlite");
    long long coins = 0;
    for (auto _ : state) benchmark::DoNotOptimize(store.SetString("Coins", std::to_string(coins++)));
  }
  fs::remove_all(folder);
}
BENCHMARK(DurableSet);

void Read(benchmark::State& state) {
  const fs::path folder = MakeFolder();
  {
    engine::PreferenceStore store(folder / "prefs.sqlite");
    for (int i = 0; i < 100; ++i) store.SetString("key" + std::to_string(i), std::string(64, 'v'));
    for (auto _ : state) benchmark::DoNotOptimize(store.GetString("key42"));
  }
  fs::remove_all(folder);
}
BENCHMARK(Read);

}  // namespace

BENCHMARK_MAIN();
