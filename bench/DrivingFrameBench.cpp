// One steady headless frame of the real game while driving: the first pattern, the finger
// held down from the start, timed once the car is under way (logic, physics, interface; no
// autopilot, no drawing). Every heap allocation the frames make is counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/runner/Runner.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/TemporaryFolder.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void Count() {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
}

// Frames from the start of the run to the timed ones: the menu, the tap that starts the first
// pattern and four seconds of driving.
constexpr int WARM_UP_FRAMES = 300;
// Timed frames: ten seconds, well before the first pattern's end.
constexpr int TIMED_FRAMES = 600;

void BM_DrivingFrame(benchmark::State& state) {
  engine::Log::SetStderrEnabled(false);
  engine::TemporaryFolder folder{"towline-bench"};
  auto script = folder.Path() / "drive.script";
  std::ofstream(script) << "until active Canvas/RootMenu timeout 10\ntap 0.5 0.4\npress\nframes 100000\n";
  engine::RunOptions options;
  options.headless = true;
  options.dataDir = folder.Path() / "data";
  options.seed = 1;
  options.script = script;
  engine::Runner runner(options, game::GameScenes::Hooks());
  if (!runner.Start()) {
    state.SkipWithError("the game did not start");
    return;
  }
  for (int i = 0; i < WARM_UP_FRAMES; ++i) runner.Frame();
  allocations = 0;
  counting = true;
  for (auto _ : state)
    if (!runner.Frame()) {
      state.SkipWithError("the run ended");
      break;
    }
  counting = false;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations.load()) / static_cast<double>(state.iterations()));
  runner.Finish();
}
BENCHMARK(BM_DrivingFrame)->Iterations(TIMED_FRAMES)->Unit(benchmark::kMicrosecond);

}  // namespace

// The C library's allocator, counted: operator new, Bullet's and SQLite's allocations all
// come through here.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size) {
  Count();
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  Count();
  return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
  Count();
  return __libc_realloc(block, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}
int posix_memalign(void** block, std::size_t alignment, std::size_t size) {
  Count();
  *block = __libc_memalign(alignment, size);
  return *block ? 0 : ENOMEM;
}
}

BENCHMARK_MAIN();
