// The gameplay scene with its HUD at 540 × 960 through OpenGL offscreen, drawn by the standard
// pipeline (pipeline:0) and by the matcap pipeline at its starting tier (pipeline:1), side by
// side in one run; by default on two llvmpipe threads. "Frame" is a whole engine frame,
// "Draw" the drawing alone; each iteration waits until the GPU has finished. Time is wall
// time, CPU the whole process's (the rasteriser's threads with it), which a loaded machine
// disturbs less.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateDump.h"
#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "game/render/PipelineChoice.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelScene.h"

namespace {

using namespace engine;

constexpr glm::ivec2 SCREEN{540, 960};
// Enough for the level run to set the car down on the road and the camera to settle.
constexpr int WARM_FRAMES = 90;

enum class Measure { Frame, Draw };

void RunLevel(benchmark::State& state, Measure measure) {
  Log::SetStderrEnabled(false);
  auto dataDir = std::filesystem::temp_directory_path() / "towline-matcap-bench";
  std::filesystem::remove_all(dataDir);
  Engine engine(EngineSettings{dataDir});
  SdlPlatform window;
  if (!window.Open(WindowSettings{SCREEN, false, true})) {
    state.SkipWithError("no OpenGL 3.3 context");
    return;
  }
  StateDump::ClearSections();
  game::GameScenes::Register();
  game::PipelineChoice::Choose(state.range(0) == 1 ? game::PipelineChoice::MATCAP : "standard");
  SceneManager::LoadScene(game::LevelScene::NAME);
  engine.ProcessLoadingPoint();
  InputFrame input;
  input.screenSize = glm::vec2(SCREEN);
  RenderDevice& device = *Renderer::Current().Device();
  for (int warm = 0; warm < WARM_FRAMES; ++warm) {
    engine.GetInput().Feed(input);
    engine.RunFrame(1.0 / 60.0);
  }
  device.WaitIdle();
  for (auto _ : state) {
    if (measure == Measure::Frame) {
      engine.GetInput().Feed(input);
      engine.RunFrame(1.0 / 60.0);
    } else {
      Renderer::Current().DrawFrame();
    }
    device.WaitIdle();
  }
  state.counters["meshes"] = static_cast<double>(Renderer::Current().Renderers().size());
}

void BM_MatcapLevelFrame(benchmark::State& state) { RunLevel(state, Measure::Frame); }
void BM_MatcapLevelDraw(benchmark::State& state) { RunLevel(state, Measure::Draw); }

BENCHMARK(BM_MatcapLevelFrame)->ArgName("pipeline")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_MatcapLevelDraw)->ArgName("pipeline")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
