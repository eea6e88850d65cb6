// Whole runs of the towline executable, one process per run, timed from fork to exit: a
// headless attempt, start-up to the first frame, the first build of the gameplay scene, real
// reloads of it (the same level, and the next one), and frames in a window at 540 × 960 under
// each pipeline (SDL's offscreen driver, two llvmpipe threads unless LP_NUM_THREADS says
// otherwise). Every run starts on a fresh data folder; each iteration is one run, so figures
// come from --benchmark_repetitions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int RELOADS = 30;                 // in reload.script
constexpr int NEXTS = 11;                   // in next.script
constexpr double WINDOW_DRIVE_SECONDS = 8;  // of real frame time, in window.script
constexpr const char* FINAL_DUMP = "final.json";

struct Finished {
  int ExitCode = -1;
  double WallSeconds = 0.0;
  long MaxResidentKb = 0;
  nlohmann::json Dump;  // the final state, null when none was written
};

// A run of the executable in a fresh folder that is its working folder and its data folder.
class WholeRun {
 public:
  WholeRun() : dir(folder.Path()) {}

  // Runs towline with `args` after the data folder and dump options; `window` runs it without
  // --headless on SDL's offscreen driver.
  Finished Run(std::vector<std::string> args, bool window = false) {
    std::vector<std::string> all{TOWLINE_BINARY, "--data-dir", (dir / "data").string(), "--dump-state", FINAL_DUMP};
    if (!window) all.push_back("--headless");
    all.insert(all.end(), args.begin(), args.end());
    fs::remove(dir / FINAL_DUMP);
    Finished done = Execute(all, window);
    if (fs::exists(dir / FINAL_DUMP)) done.Dump = ReadJson(FINAL_DUMP);
    return done;
  }

  nlohmann::json ReadJson(const std::string& file) const { return nlohmann::json::parse(std::ifstream(dir / file)); }

 private:
  Finished Execute(const std::vector<std::string>& args, bool window) const {
    engine::ChildProcess::Launch launch{args, dir, {}, {}};
    if (window) launch.Environment.emplace_back("SDL_VIDEODRIVER", "offscreen");
    auto start = std::chrono::steady_clock::now();
    int child = engine::ChildProcess::Start(launch);
    engine::ChildProcess::Ended ended = engine::ChildProcess::Wait(child);
    Finished done;
    done.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    done.ExitCode = engine::ChildProcess::ExitCode(ended.Status);
    done.MaxResidentKb = ended.MaxResidentKb;
    return done;
  }

  engine::TemporaryFolder folder{"towline-bench"};
  fs::path dir;
};

std::string Script(const std::string& name) { return (fs::path(TOWLINE_BENCH_DIR) / name).string(); }

bool Succeeded(benchmark::State& state, const Finished& run, const std::string& what) {
  if (run.ExitCode == 0 && !run.Dump.is_null()) return true;
  state.SkipWithError((what + " failed with exit code " + std::to_string(run.ExitCode)).c_str());
  return false;
}

// One attempt of bench/attempt.script; its frames cost what the attempt took beyond a run of a
// single frame, which pays the start-up and the quit.
void BM_HeadlessAttempt(benchmark::State& state) {
  for (auto _ : state) {
    Finished attempt = WholeRun().Run({"--script", Script("attempt.script")});
    Finished oneFrame = WholeRun().Run({"--frames", "1"});
    if (!Succeeded(state, attempt, "the attempt") || !Succeeded(state, oneFrame, "the one-frame run")) return;
    state.SetIterationTime(attempt.WallSeconds);
    double frames = attempt.Dump["frame"].get<double>();
    state.counters["game_s_per_wall_s"] = attempt.Dump["time"].get<double>() / attempt.WallSeconds;
    state.counters["frames"] = frames;
    state.counters["us_per_frame"] = (attempt.WallSeconds - oneFrame.WallSeconds) / (frames - 1) * 1e6;
    state.counters["max_rss_MB"] = static_cast<double>(attempt.MaxResidentKb) / 1024.0;
  }
}
BENCHMARK(BM_HeadlessAttempt)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// From exec to the end of a one-frame run: content, the start scene and its first frame, the
// quit save. Argument: 0 headless, 1 in a window with the standard pipeline, 2 with matcap.
void BM_StartupToFirstFrame(benchmark::State& state) {
  int where = static_cast<int>(state.range(0));
  std::vector<std::string> args{"--frames", "1"};
  if (where > 0) args.insert(args.end(), {"--pipeline", where == 1 ? "standard" : "matcap"});
  for (auto _ : state) {
    Finished run = WholeRun().Run(args, where > 0);
    if (!Succeeded(state, run, "the run")) return;
    state.SetIterationTime(run.WallSeconds);
    state.counters["max_rss_MB"] = static_cast<double>(run.MaxResidentKb) / 1024.0;
  }
}
BENCHMARK(BM_StartupToFirstFrame)->ArgName("window")->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The first build of the gameplay scene and its HUD: bench/first-build.script, which ends on
// the menu over them, less a run of one frame, which pays the start-up and the quit. The start
// scene's second of frames before the hand-over (60 headless frames of an empty scene) is in it.
void BM_FirstGameplayBuild(benchmark::State& state) {
  for (auto _ : state) {
    Finished menu = WholeRun().Run({"--script", Script("first-build.script")});
    Finished oneFrame = WholeRun().Run({"--frames", "1"});
    if (!Succeeded(state, menu, "the run to the menu") || !Succeeded(state, oneFrame, "the one-frame run")) return;
    state.SetIterationTime(menu.WallSeconds - oneFrame.WallSeconds);
    state.counters["max_rss_MB"] = static_cast<double>(menu.MaxResidentKb) / 1024.0;
  }
}
BENCHMARK(BM_FirstGameplayBuild)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// One reload of the gameplay scene (and its HUD) with the developer key: the wall time of
// bench/reload.script beyond bench/reload-baseline.script, per reload.
void BM_SceneReload(benchmark::State& state) {
  for (auto _ : state) {
    Finished reloads = WholeRun().Run({"--script", Script("reload.script")});
    Finished baseline = WholeRun().Run({"--script", Script("reload-baseline.script")});
    if (!Succeeded(state, reloads, "the reloads") || !Succeeded(state, baseline, "the baseline")) return;
    state.SetIterationTime((reloads.WallSeconds - baseline.WallSeconds) / RELOADS);
  }
}
BENCHMARK(BM_SceneReload)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// One reload of the gameplay scene to the next level with the level-complete panel's Next, each
// showing a pattern not shown before in the process: the wall time of bench/next.script beyond
// bench/next-baseline.script, which runs as many frames without the levels, per Next.
void BM_NextReload(benchmark::State& state) {
  for (auto _ : state) {
    Finished nexts = WholeRun().Run({"--developer", "--script", Script("next.script")});
    Finished baseline = WholeRun().Run({"--developer", "--script", Script("next-baseline.script")});
    if (!Succeeded(state, nexts, "the Nexts") || !Succeeded(state, baseline, "the baseline")) return;
    if (nexts.Dump["frame"] != baseline.Dump["frame"]) {
      state.SkipWithError(("next-baseline.script ends on frame " + baseline.Dump["frame"].dump() +
                           ", next.script on frame " + nexts.Dump["frame"].dump())
                              .c_str());
      return;
    }
    state.SetIterationTime((nexts.WallSeconds - baseline.WallSeconds) / NEXTS);
  }
}
BENCHMARK(BM_NextReload)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The mean frame time while driving in a window: in a window a frame lasts its real time, so
// the drive's eight seconds over its frame count. Argument: 0 standard pipeline, 1 matcap.
void BM_WindowFrame(benchmark::State& state) {
  std::string pipeline = state.range(0) == 1 ? "matcap" : "standard";
  for (auto _ : state) {
    WholeRun run;
    Finished drive = run.Run({"--script", Script("window.script"), "--size", "540x960", "--pipeline", pipeline}, true);
    if (!Succeeded(state, drive, "the drive")) return;
    double frames = drive.Dump["frame"].get<double>() - run.ReadJson("drive.json")["frame"].get<double>();
    state.SetIterationTime(WINDOW_DRIVE_SECONDS / frames);
    state.counters["frames"] = frames;
    state.counters["max_rss_MB"] = static_cast<double>(drive.MaxResidentKb) / 1024.0;
  }
}
BENCHMARK(BM_WindowFrame)->ArgName("matcap")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
