// Runs the game from the command line: headless at a fixed frame time as fast as it can, or
// in a window; plays a scenario script, the autopilot, dumps the state at the end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/runner/RunOptions.h"

namespace engine {

// What the game gives the runner.
struct GameHooks {
  std::function<void()> registerGame;  // scenes, dump sections; called with the engine running
  std::string startScene;
  // Called before each frame with --bot: presses and releases like a player.
  std::function<void(ScriptedInput&)> autopilot{};
  // Checks the game's content before the first scene loads: empty when it is usable, else
  // the reason (the file, the field, what is wrong), and the run ends with exit code 2.
  std::function<std::string()> checkContent{};
  // Called once the game is registered and its content accepted, with the --pipeline value
  // ("standard" or "matcap"); installing a pipeline other than the standard one is the game's.
  std::function<void(const std::string&)> choosePipeline{};
  // What --version prints, e.g. "towline 1.0.0".
  std::string version{};
};

class Runner {
 public:
  static constexpr int EXIT_OK = 0;
  static constexpr int EXIT_BAD_ARGUMENTS = 2;
  static constexpr int EXIT_SCRIPT_FAILED = 3;

  static int Main(int argc, char** argv, const GameHooks& hooks);
  // The whole run with parsed options; returns the exit code.
  static int Run(const RunOptions& options, const GameHooks& hooks);
};

}  // namespace engine
