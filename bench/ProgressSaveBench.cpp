// Cost of a Progress save as the game makes one after each scene load, on pause and at quit:
// both records written as XML and set in the store in one synced commit.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/core/Progress.h"
#include "tests/support/TemporaryFolder.h"

namespace {

void BM_ProgressSave(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::TemporaryFolder folder("progress-bench");
  engine::Engine engine(engine::EngineSettings{folder.Path()});
  engine::SceneManager::Register("Empty", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("Empty");
  engine.ProcessLoadingPoint();
  for (auto _ : state) {
    ++game::Progress::game().Coins;
    game::Progress::Save();
  }
}
BENCHMARK(BM_ProgressSave)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
