// One run of the autopilot through one pattern with one car and trailer: the real towline
// executable, headless with --bot, started without a shell on a fresh data folder whose
// progress record (written through the game's own record code) selects the pattern, car and
// trailer. The run ends at the level end, or when the script's timeout gives up.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/TemporaryFolder.h"

namespace game {

class BotTrial {
 public:
  struct Setup {
    int Pattern = 0;
    int Car = 0;
    int Trailer = 0;
    int Seconds = 60;  // of real frame time before the run gives up on the level end
  };
  struct Result {
    bool Completed = false;  // reached the level end in the first attempt, in time
    float TimeLeft = 0.0f;   // seconds on the level timer at the end
    int Carried = 0;
    int Loaded = 0;
    std::string Problem;  // why it did not complete; empty when it did
  };

  // Runs every setup, up to `jobs` at a time; the results in the setups' order.
  static std::vector<Result> RunAll(const std::filesystem::path& towline, const std::vector<Setup>& setups, int jobs);

  // Prepares the data folder; the folder goes with the trial.
  BotTrial(const std::filesystem::path& towline, const Setup& setup);

 private:
  // Starts the executable; its process id, or -1.
  int Start();
  Result Read(int exitStatus) const;
  void WriteProgress() const;
  void WriteScript() const;

  std::filesystem::path towline;
  Setup setup;
  engine::TemporaryFolder scratch{"towline-trial"};
  std::filesystem::path folder;
};

}  // namespace game
