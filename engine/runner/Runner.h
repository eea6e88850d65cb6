// Runs the game from the command line: headless at a fixed frame time as fast as it can, or
// in a window; plays a scenario script, the autopilot, dumps the state at the end.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/ScriptedInput.h"
#include "engine/runner/RunOptions.h"

namespace engine {

class DataFolderLock;
class Engine;
class Platform;
class ScriptHost;
class ScriptPlayer;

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

// One run of the game, held as state so that whatever owns the frames can drive it: the
// blocking loop of Run, or a browser's frame callback calling Frame until it says the run is
// over. Start, every Frame and Finish run in that order, Finish once.
class Runner {
 public:
  static constexpr int EXIT_OK = 0;
  static constexpr int EXIT_BAD_ARGUMENTS = 2;
  static constexpr int EXIT_SCRIPT_FAILED = 3;

  static int Main(int argc, char** argv, const GameHooks& hooks);
  // The whole run with parsed options, frame after frame until it is over; the exit code.
  static int Run(const RunOptions& options, const GameHooks& hooks);

  Runner(RunOptions options, GameHooks hooks);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // The engine, the platform and the game's first scene. False when the run cannot start;
  // ExitCode says why, and the run ends there without Finish.
  bool Start();
  // One frame: the script's and the autopilot's presses, the platform's input, the engine's
  // frame, the platform's end of frame. False, without running a frame, once the run is over:
  // the frames are done, the game quit, the script finished or failed.
  bool Frame();
  // The screenshot, the quit notification and the state dump; the exit code.
  int Finish();
  int ExitCode() const { return exitCode; }

 private:
  bool Scripted() const { return !options.script.empty(); }
  // The script's commands up to its next frame; false when it has finished or failed.
  bool AdvanceScript();
  void FeedInput();

  RunOptions options;
  GameHooks hooks;
  int exitCode = EXIT_OK;
  long frame = 0;  // frames run so far
  // Declared in the order they are made; the platform goes before the engine it attached
  // its renderer device to.
  std::unique_ptr<DataFolderLock> folderLock;  // held until the engine and its store are gone
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Platform> platform;
  ScriptedInput input;
  std::unique_ptr<ScriptHost> host;
  std::unique_ptr<ScriptPlayer> player;
};

}  // namespace engine
