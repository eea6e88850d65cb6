#include "engine/runner/Script.h"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/FileReader.h"
#include "engine/core/Printable.h"

namespace engine {

namespace {

using Kind = ScriptCommand::Kind;

// What separates words: the white space of `>>` on a stream, so that words and the rest of a
// line always agree.
constexpr const char* WHITE_SPACE = " \t\n\v\f\r";
// Far beyond any run, and exactly representable both as a double and as a long.
constexpr double MAX_FRAMES = 1e15;
// Far beyond any script a person or a test writes; a larger file or longer line is refused
// rather than read into memory without end.
constexpr size_t MAX_SCRIPT_BYTES = 16 * 1024 * 1024;
constexpr size_t MAX_LINE_LENGTH = 64 * 1024;

// Finite numbers only: "nan" and "inf" would make a wait that never ends or never fails.
bool ToNumber(const std::string& word, double& out) {
  try {
    size_t used = 0;
    out = std::stod(word, &used);
    return used == word.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The rest of the line after `count` words, as typed (inner spaces kept).
std::string RestAfter(const std::string& line, int count) {
  size_t pos = 0;
  for (int i = 0; i < count; ++i) {
    pos = line.find_first_not_of(WHITE_SPACE, pos);
    pos = line.find_first_of(WHITE_SPACE, pos);
    if (pos == std::string::npos) return {};
  }
  pos = line.find_first_not_of(WHITE_SPACE, pos);
  if (pos == std::string::npos) return {};
  auto end = line.find_last_not_of(WHITE_SPACE);
  return line.substr(pos, end - pos + 1);
}

// "TEXT [timeout S]" for the until commands.
std::string ParseUntilTail(const std::string& tail, ScriptCommand& cmd) {
  auto words = Words(tail);
  if (words.size() >= 2 && words[words.size() - 2] == "timeout") {
    if (!ToNumber(words.back(), cmd.timeout) || cmd.timeout <= 0) return "bad timeout '" + words.back() + "'";
    auto cut = tail.rfind("timeout");
    cmd.path = tail.substr(0, cut);
    cmd.path.erase(cmd.path.find_last_not_of(WHITE_SPACE) + 1);
  } else {
    cmd.path = tail;
  }
  return cmd.path.empty() ? "missing text or path" : "";
}

std::string ParsePosition(const std::vector<std::string>& w, ScriptCommand& cmd) {
  if (w.size() == 1) return "";
  if (w.size() != 3) return "expected no position or X Y";
  double x, y;
  if (!ToNumber(w[1], x) || !ToNumber(w[2], y) || x < 0 || x > 1 || y < 0 || y > 1)
    return "position must be two numbers from 0 to 1";
  cmd.position = {float(x), float(y)};
  return "";
}

std::string ParseLine(const std::string& line, ScriptCommand& cmd) {
  auto w = Words(line);
  const std::string& name = w[0];
  static const std::map<std::string, Kind> kinds = {
      {"frames", Kind::Frames}, {"seconds", Kind::Seconds}, {"press", Kind::Press},
      {"release", Kind::Release}, {"tap", Kind::Tap}, {"key", Kind::Key}, {"hold", Kind::Hold},
      {"unhold", Kind::Unhold}, {"click", Kind::Click}, {"type", Kind::Type}, {"dump", Kind::Dump},
  };
  if (name == "until") {
    if (w.size() < 3) return "expected 'until active PATH' or 'until log TEXT'";
    if (w[1] != "active" && w[1] != "log") return "unknown until condition '" + w[1] + "'";
    cmd.kind = w[1] == "active" ? Kind::UntilActive : Kind::UntilLog;
    return ParseUntilTail(RestAfter(line, 2), cmd);
  }
  auto it = kinds.find(name);
  if (it == kinds.end()) return "unknown command '" + name + "'";
  cmd.kind = it->second;
  switch (cmd.kind) {
    case Kind::Frames: {
      double n;
      if (w.size() != 2 || !ToNumber(w[1], n) || n < 0 || n > MAX_FRAMES || n != std::floor(n))
        return "expected a whole number of frames";
      cmd.frames = long(n);
      return "";
    }
    case Kind::Seconds:
      if (w.size() != 2 || !ToNumber(w[1], cmd.seconds) || cmd.seconds < 0) return "expected a number of seconds";
      return "";
    case Kind::Press:
    case Kind::Tap:
      return ParsePosition(w, cmd);
    case Kind::Release:
      return w.size() == 1 ? "" : "release takes no arguments";
    case Kind::Key:
    case Kind::Hold:
    case Kind::Unhold: {
      if (w.size() != 2) return "expected one key name";
      auto key = KeyFromName(w[1]);
      if (!key) return "unknown key '" + w[1] + "'";
      cmd.key = *key;
      return "";
    }
    case Kind::Click:
    case Kind::Dump:
      if (w.size() < 2) return "expected a path";
      cmd.path = RestAfter(line, 1);
      return "";
    case Kind::Type:
      if (w.size() < 2) return "expected a path and a text";
      cmd.path = w[1];
      cmd.text = RestAfter(line, 2);
      return "";
    default:
      return "";
  }
}

}  // namespace

std::variant<Script, std::string> Script::Parse(std::istream& in) {
  Script script;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.size() > MAX_LINE_LENGTH)
      return "line " + std::to_string(number) + ": longer than " + std::to_string(MAX_LINE_LENGTH) + " characters";
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (Words(line).empty()) continue;
    ScriptCommand cmd{};
    cmd.line = number;
    // The error quotes the script's own words, which may hold any byte.
    if (std::string error = ParseLine(line, cmd); !error.empty())
      return "line " + std::to_string(number) + ": " + Printable::Escape(error);
    script.commands.push_back(cmd);
  }
  return script;
}

std::variant<Script, std::string> Script::Load(const std::string& file) {
  std::string error;
  auto text = FileReader::Read(file, MAX_SCRIPT_BYTES, error);
  if (!text) return "cannot read the script " + Printable::Escape(file) + ": it " + error;
  std::istringstream in(*text);
  return Parse(in);
}

}  // namespace engine
