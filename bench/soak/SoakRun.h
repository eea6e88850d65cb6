// Plays the real game in this process for many attempts, the autopilot driving with random
// presses mixed in, and samples the process's memory at the start of every attempt, so that a
// leak or a cache that never stops growing shows as growth from one attempt to a later one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "bench/soak/MemoryUse.h"

namespace bench {

class SoakRun {
 public:
  // Frames without a new attempt after which the run counts a stall and reloads the level
  // with the developer key: three minutes of game time, longer than any timer with a continue.
  static constexpr long STALL_FRAMES = 180 * 60;

  struct Settings {
    int Attempts = 500;  // the run ends when this attempt starts
    uint64_t Seed = 1;   // of the game's random source and of the random presses
    std::filesystem::path DataDir;
    std::filesystem::path LogFile;  // every log line of the run; none when empty
  };

  // Taken before the first frame of an attempt, once its scenes are built.
  struct Sample {
    int Attempt = 0;  // 1 for the first
    long Frame = 0;
    int Pattern = 0;  // the level pattern shown, the only one whose meshes and bodies exist
    MemoryUse Memory;
    size_t LogLines = 0;
    size_t LogBytes = 0;  // what the engine's in-memory log holds, by design, for the state dump
  };

  struct Growth {
    int To = 0;  // the attempt compared with the first
    long ResidentKb = 0;
    long long HeapBytes = 0;
    long long HeapBytesBesideLog = 0;  // heap growth less the in-memory log's own growth
    long PeakResidentKb = 0;           // the highest resident sample in the range
  };

  struct Report {
    int ExitCode = -1;  // the runner's
    std::vector<Sample> Samples;
    long Frames = 0;
    long Bursts = 0;  // of random presses
    int Stalls = 0;
    double WallSeconds = 0.0;

    // From the sample of attempt `from` to the last one up to attempt `to` that shows the same
    // pattern: a scene holds its own pattern's meshes alone, so attempts on two patterns differ
    // by what the patterns hold (up to a megabyte), not by a leak. `from` must have been taken.
    Growth Between(int from, int to) const;
    const Sample& At(int attempt) const;
  };

  static Report Run(const Settings& settings);
};

}  // namespace bench
