// One run through one pattern with one car and trailer, by the autopilot or by a plain
// player: the real towline executable, headless, started without a shell on a fresh data
// folder whose progress record (written through the game's own record code) selects the
// pattern, car and trailer. The autopilot's run ends at the level end, or when the script's
// timeout gives up. A plain player presses and lets go on a clock, blind to the road, as a
// newcomer does; its script cannot tell when the attempt is over, so it dumps the state
// after every press and the first dump that shows the attempt over is the result.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"

namespace game {

class BotTrial {
 public:
  // Who drives. A plain player leaves the menu and then presses for On seconds and lets go
  // for Off seconds, again and again; with Off 0 it holds all the way.
  struct Player {
    bool Autopilot = true;
    float On = 0.0f;
    float Off = 0.0f;
  };
  struct Setup {
    Player Driver;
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
  Result ReadAutopilot(int exitCode) const;
  Result ReadPlain() const;
  // Seconds from one plain press to the next, and the dumps the plain run writes.
  float Period() const;
  int Presses() const;
  std::filesystem::path PressDump(int press) const;
  void WriteProgress() const;
  void WriteScript() const;

  std::filesystem::path towline;
  Setup setup;
  engine::TemporaryFolder scratch{"towline-trial"};
  std::filesystem::path folder;
};

}  // namespace game
