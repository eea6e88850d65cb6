// Cost of the frame loop itself: a headless frame with many behaviours, and a single-mode
// reload of a scene with many objects.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace {

using namespace engine;

// Both benchmarks register a scene builder named Level that captures its object count from the
// benchmark argument, then load it through LoadNow. One then times frames and the other times
// further loads. Spinner is their common component: its Update writes a local rotation, so a frame
// includes transform changes as well as the calls.
struct Spinner : Behaviour {
  float angle = 0.0f;
  void Update() override {
    angle += 1.0f;
    GetTransform().SetLocalRotation(Euler(0, angle, 0));
  }
};

EngineSettings BenchSettings() { return {std::filesystem::temp_directory_path() / "towline-bench"}; }

// Requests the load and runs the loading point back to back, so no frame has to run in between.
void LoadNow(Engine& engine, const std::string& name) {
  SceneManager::LoadScene(name);
  engine.ProcessLoadingPoint();
}

void BM_FrameWithBehaviours(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Engine engine(BenchSettings());
  int count = static_cast<int>(state.range(0));
  SceneManager::Register("Level", [count](Scene&) {
    for (int i = 0; i < count; ++i) GameObject::Create("Spinner")->AddComponent<Spinner>();
  });
  LoadNow(engine, "Level");
  for (auto _ : state) engine.RunFrame(1.0 / 60.0);
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_SingleModeReload(benchmark::State& state) {
  Log::SetStderrEnabled(false);
  Engine engine(BenchSettings());
  int count = static_cast<int>(state.range(0));
  SceneManager::Register("Level", [count](Scene&) {
    auto root = GameObject::Create("Root");
    // Starts at 1 because the root counts too: 500 gives one root and 499 props.
    for (int i = 1; i < count; ++i) {
      auto go = GameObject::Create("Prop");
      go->GetTransform().SetParent(&root->GetTransform());
      go->AddComponent<Spinner>();
    }
  });
  // Loaded once untimed, so the first timed pass already has a scene to replace.
  LoadNow(engine, "Level");
  for (auto _ : state) LoadNow(engine, "Level");
}
BENCHMARK(BM_SingleModeReload)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
