// A scenario script: one command a line, "#" starts a comment. Parsing checks every line
// first, so a bad script is refused before anything runs.
#pragma once

#include <istream>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

struct ScriptCommand {
  enum class Kind { Frames, Seconds, UntilActive, UntilLog, Press, Release, Tap, Key, Hold, Unhold, Click, Type, Dump };
  static constexpr double DEFAULT_TIMEOUT = 60.0;  // seconds of real frame time

  Kind kind;
  int line = 0;
  long frames = 0;
  double seconds = 0.0;
  double timeout = DEFAULT_TIMEOUT;
  std::string path;  // object path, log text or dump file
  std::string text;  // typed text
  glm::vec2 position{0.5f, 0.5f};  // normalised, from the top-left corner
  KeyCode key = KeyCode::None;
};

class Script {
 public:
  // The commands, or "line N: reason" for the first bad line.
  static std::variant<Script, std::string> Parse(std::istream& in);
  static std::variant<Script, std::string> Load(const std::string& file);

  const std::vector<ScriptCommand>& Commands() const { return commands; }

 private:
  std::vector<ScriptCommand> commands;
};

}  // namespace engine
