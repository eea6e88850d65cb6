// Cost of a Progress save as the game makes one after each scene load, on pause and at quit:
// both records written as XML and set in the store, each set a synced commit.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/Progress.h"

namespace {

namespace fs = std::filesystem;

fs::path MakeFolder() {
  std::string pattern = (fs::temp_directory_path() / "progress-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return fs::temp_directory_path() / "progress-bench";
  return pattern;
}

void BM_ProgressSave(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  const fs::path folder = MakeFolder();
  {
    engine::Engine engine(engine::EngineSettings{folder});
    engine::SceneManager::Register("Empty", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Empty");
    engine.ProcessLoadingPoint();
    for (auto _ : state) {
      ++game::Progress::game().Coins;
      game::Progress::Save();
    }
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_ProgressSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
