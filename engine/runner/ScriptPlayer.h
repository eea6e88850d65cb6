// Runs a scenario script against the frame loop: before each frame it applies the commands
// that take no time, up to one that needs frames; after each frame it counts time.
#pragma once

#include <string>

#include "engine/runner/Script.h"
#include "engine/runner/ScriptHost.h"

namespace engine {

class ScriptPlayer {
 public:
  enum class Status { NeedsFrame, Finished, Failed };

  ScriptPlayer(Script script, ScriptHost& host) : script(std::move(script)), host(host) {}

  Status Advance();
  // After each frame, with that frame's real frame time.
  void FrameDone(double realSeconds);
  // "line N: reason" once Failed.
  const std::string& Failure() const { return failure; }

 private:
  // One step of the current command: true when it is done.
  bool Perform(const ScriptCommand& cmd);
  bool Fail(const ScriptCommand& cmd, const std::string& reason);
  bool TimedOut(const ScriptCommand& cmd, const std::string& what);
  bool LogLineSince(const std::string& text);
  void Next();

  Script script;
  ScriptHost& host;
  size_t index = 0;
  long framesDone = 0;   // of the current command
  double elapsed = 0.0;  // real frame time of the current command
  int phase = 0;
  size_t logCursor = 0;  // "until log" looks at lines after the last one it matched
  std::string failure;
};

}  // namespace engine
