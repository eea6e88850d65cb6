// The command line of the towline executable, parsed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <glm/glm.hpp>

namespace engine {

struct RunOptions {
  bool headless = false;
  std::filesystem::path dataDir;  // default: $XDG_DATA_HOME/towline or ~/.local/share/towline
  std::optional<uint64_t> seed;
  double frameSeconds = 1.0 / 60.0;  // headless frame time
  // Every frame frameSeconds long in a window too: a script played in a browser page, so
  // that it plays as it does headless.
  bool fixedFrameTime = false;
  std::optional<long> frames;        // stop after this many frames
  std::filesystem::path script;
  std::filesystem::path dumpState;
  std::filesystem::path screenshot;
  glm::ivec2 size{540, 960};
  std::string pipeline = "standard";
  bool bot = false;
  std::filesystem::path logFile;
  bool fullscreen = false;
  std::string scores;  // the scores server's http(s) address; empty = none named here
  // The HUD's test buttons and the keys that change progress or position.
  bool developer = false;
  bool showHelp = false;     // --help: print the usage and run nothing
  bool showVersion = false;  // --version: print the version and run nothing
  std::filesystem::path audioOut;  // the run's mixed sound as a WAV file, instead of a device
};

}  // namespace engine
