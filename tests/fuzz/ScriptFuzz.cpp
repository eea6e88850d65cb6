// libFuzzer target for the scenario-script parser: any text is refused with a "line N:"
// reason or gives commands whose numbers are usable as they stand.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/runner/Script.h"

namespace {

using engine::ScriptCommand;
using Kind = ScriptCommand::Kind;

// Feeds arbitrary bytes to the script parser and aborts when the result breaks a rule, which
// libFuzzer records as a crash. A refusal must start with "line "; otherwise the commands are
// checked in order, each against the line of the one before. Fail does not return, so nothing
// after a failed check runs.
[[noreturn]] void Fail(const char* what, int line) {
  std::fprintf(stderr, "command of line %d: %s\n", line, what);
  std::abort();
}

// NaN fails both comparisons and so counts as out of range.
bool InUnitRange(float value) { return value >= 0.0f && value <= 1.0f; }

void CheckCommand(const ScriptCommand& cmd, int previousLine) {
  if (cmd.line <= previousLine) Fail("line numbers do not increase", cmd.line);
  if (cmd.frames < 0) Fail("a negative number of frames", cmd.line);
  // The finite test is needed because NaN would pass the comparison with zero.
  if (!std::isfinite(cmd.seconds) || cmd.seconds < 0) Fail("seconds that never pass", cmd.line);
  if (!std::isfinite(cmd.timeout) || cmd.timeout <= 0) Fail("a timeout that never or always fires", cmd.line);
  if (!InUnitRange(cmd.position.x) || !InUnitRange(cmd.position.y)) Fail("a position off the screen", cmd.line);
  bool needsPath = cmd.kind == Kind::UntilActive || cmd.kind == Kind::UntilLog || cmd.kind == Kind::Click ||
                   cmd.kind == Kind::Type || cmd.kind == Kind::Dump;
  if (needsPath && cmd.path.empty()) Fail("an empty path or text", cmd.line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  auto parsed = engine::Script::Parse(in);
  if (auto* error = std::get_if<std::string>(&parsed)) {
    if (!error->starts_with("line ")) Fail("a refusal without its line number", 0);
    return 0;
  }
  // Starting from zero makes 1 the lowest line number accepted.
  int previousLine = 0;
  for (const ScriptCommand& cmd : std::get<engine::Script>(parsed).Commands()) {
    CheckCommand(cmd, previousLine);
    previousLine = cmd.line;
  }
  return 0;
}
