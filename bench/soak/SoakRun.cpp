/*
 * Runs the game headless through the engine's runner, with hooks that wrap the game's own, and
 * records memory once per attempt. A load of the level scene raises a flag; the next call before a
 * frame turns it into a sample and asks to quit once enough attempts have begun. Between loads,
 * that same call passes the pointer to the autopilot or to a random burst. The finished report
 * then compares two samples of the same level pattern, so that different content does not pass for
 * growth.
 */
#include "bench/soak/SoakRun.h"

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "bench/soak/RandomPresses.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/posix/UrlOpener.h"
#include "engine/runner/Runner.h"
#include "game/level/GameProgressionManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelScene.h"

namespace bench {

namespace {

// The heap chunk behind a block malloc handed out: its usable size and glibc's size word, as
// mallinfo2 counts it.
size_t ChunkOf(const void* block) {
  // Null, as from an empty vector, counts as 0.
  return block ? ::malloc_usable_size(const_cast<void*>(block)) + sizeof(size_t) : 0;
}

// The text of a short string lies inside the object and is no block of malloc's, so it must not be
// passed to ChunkOf.
size_t HeapPart(const std::string& text) {
  constexpr size_t SHORT_STRING = 15;  // held inside the string object by libstdc++
  return text.capacity() > SHORT_STRING ? ChunkOf(text.data()) : 0;
}

// The log's share is its entry array plus the heap text of each entry. It is kept beside the heap
// total so that Between can subtract it.
SoakRun::Sample TakeSample(int attempt, long frame) {
  const auto& entries = engine::Log::Entries();
  size_t logBytes = ChunkOf(entries.data());
  for (const auto& entry : entries) logBytes += HeapPart(entry.text) + HeapPart(entry.context);
  return {attempt, frame, game::GameProgressionManager::CurrentPattern, MemoryUse::Now(), entries.size(), logBytes};
}

// Counts attempts, takes the samples and ends the run; between those, the game's own
// autopilot or a burst of random presses sets the finger.
class Soak {
 public:
  // Keeps references to the settings and the report, so both must outlive this object.
  Soak(const SoakRun::Settings& settings, SoakRun::Report& report)
      : settings(settings), report(report), presses(settings.Seed), game(game::GameScenes::Hooks()) {}

  // Returns the game's hooks with two replaced by wrappers that still call the originals. The
  // lambdas capture this object, which must stay in place until the run is over.
  engine::GameHooks Hooks() {
    engine::GameHooks hooks = game;
    hooks.registerGame = [this] {
      game.registerGame();
      engine::SceneManager::SceneLoaded().Add([this](engine::Scene& scene, engine::LoadSceneMode mode) {
        // Scenes loaded on top of another don't count as an attempt.
        if (mode == engine::LoadSceneMode::Single && scene.Name() == game::LevelScene::NAME) attemptLoaded = true;
      });
    };
    hooks.autopilot = [this](engine::ScriptedInput& input) { BeforeFrame(input); };
    return hooks;
  }

  long Bursts() const { return presses.Bursts(); }

 private:
  // Runs ahead of each frame. The order matters: a finished load is handled first, so its frame is
  // not counted towards a stall.
  void BeforeFrame(engine::ScriptedInput& input) {
    if (attemptLoaded) {
      attemptLoaded = false;
      framesInAttempt = 0;
      report.Samples.push_back(TakeSample(++attempts, report.Frames));
      if (attempts >= settings.Attempts) engine::Engine::Get().RequestQuit();
    } else if (++framesInAttempt > SoakRun::STALL_FRAMES) {
      // No level load came for more than STALL_FRAMES frames, so R is tapped. The count restarts,
      // and if the tap brings no load either, another follows after the same wait.
      ++report.Stalls;
      framesInAttempt = 0;
      input.Tap(engine::KeyCode::R);
    }
    ++report.Frames;
    // During a burst the autopilot still watches the road and clicks the panels' buttons,
    // but its finger goes nowhere.
    if (presses.Step(input))
      game.autopilot(idleFinger);
    else
      game.autopilot(input);
  }

  const SoakRun::Settings& settings;
  SoakRun::Report& report;
  RandomPresses presses;
  engine::ScriptedInput idleFinger;
  engine::GameHooks game;
  bool attemptLoaded = false;
  int attempts = 0;
  long framesInAttempt = 0;
};

}  // namespace

SoakRun::Report SoakRun::Run(const Settings& settings) {
  // Random taps reach the link buttons too; no browser is started for them.
  engine::UrlOpener::SetLauncher("true");
  engine::Log::SetStderrEnabled(false);
  Report report;
  // Declared before the runner starts and alive until after it returns, as the hooks point into
  // it.
  Soak soak(settings, report);
  engine::RunOptions options;
  options.headless = true;
  options.dataDir = settings.DataDir;
  options.seed = settings.Seed;
  options.bot = true;
  options.logFile = settings.LogFile;
  auto start = std::chrono::steady_clock::now();
  report.ExitCode = engine::Runner::Run(options, soak.Hooks());
  report.WallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  report.Bursts = soak.Bursts();
  return report;
}

// Throws when the attempt has no sample.
const SoakRun::Sample& SoakRun::Report::At(int attempt) const {
  for (const auto& sample : Samples)
    if (sample.Attempt == attempt) return sample;
  throw std::out_of_range("no sample of attempt " + std::to_string(attempt));
}

// Compares the sample of `from` with the latest one up to `to` that shows the same pattern. With
// from = 50 and to = 500, if that pattern last appeared at attempt 493, To is 493. If it never
// came back, To is 50 and the growth is 0.
SoakRun::Growth SoakRun::Report::Between(int from, int to) const {
  const Sample& first = At(from);
  const Sample* last = &first;
  for (const auto& sample : Samples)
    if (sample.Attempt > from && sample.Attempt <= to && sample.Pattern == first.Pattern) last = &sample;
  Growth growth;
  growth.To = last->Attempt;
  growth.ResidentKb = last->Memory.ResidentKb - first.Memory.ResidentKb;
  // Cast before subtracting: the sizes are unsigned, and a heap that shrank would wrap to a huge
  // number.
  growth.HeapBytes = static_cast<long long>(last->Memory.HeapBytes) - static_cast<long long>(first.Memory.HeapBytes);
  // If the heap grew by 300000 bytes and the log by 250000, 50000 remain.
  growth.HeapBytesBesideLog =
      growth.HeapBytes - (static_cast<long long>(last->LogBytes) - static_cast<long long>(first.LogBytes));
  // The peak is an absolute size, taken over samples of all patterns in the span.
  for (const auto& sample : Samples)
    if (sample.Attempt >= from && sample.Attempt <= growth.To)
      growth.PeakResidentKb = std::max(growth.PeakResidentKb, sample.Memory.ResidentKb);
  return growth;
}

}  // namespace bench
