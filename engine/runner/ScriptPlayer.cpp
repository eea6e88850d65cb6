/*
 * Works through a parsed script between frames. Advance performs commands until one needs a frame,
 * the script ends or a command fails, and FrameDone then credits the finished frame to the command
 * still waiting. A wait is checked afresh on each Advance, against counters that Next clears when
 * the script moves on. Once a failure is recorded, Advance performs nothing more.
 */
#include "engine/runner/ScriptPlayer.h"

#include "engine/core/Log.h"
#include "engine/core/Printable.h"

namespace engine {

using Kind = ScriptCommand::Kind;

ScriptPlayer::Status ScriptPlayer::Advance() {
  while (failure.empty() && index < script.Commands().size()) {
    const auto& cmd = script.Commands()[index];
    // Perform returns false both for a wait and for an error; only the failure text tells them
    // apart.
    if (!Perform(cmd)) return failure.empty() ? Status::NeedsFrame : Status::Failed;
    Next();
  }
  return failure.empty() ? Status::Finished : Status::Failed;
}

void ScriptPlayer::FrameDone(double realSeconds) {
  ++framesDone;
  elapsed += realSeconds;
}

void ScriptPlayer::Next() {
  ++index;
  framesDone = 0;
  elapsed = 0.0;
  phase = 0;
}

bool ScriptPlayer::Fail(const ScriptCommand& cmd, const std::string& reason) {
  failure = "line " + std::to_string(cmd.line) + ": " + Printable::Escape(reason);
  return false;
}

bool ScriptPlayer::TimedOut(const ScriptCommand& cmd, const std::string& what) {
  // The margin absorbs rounding in the sum: ten frames of 0.1 s add up to 0.9999999999999999,
  // which still reaches 1.
  if (elapsed + 1e-9 < cmd.timeout) return false;
  return !Fail(cmd, what + " within " + std::to_string(cmd.timeout) + " s");
}

bool ScriptPlayer::LogLineSince(const std::string& text) {
  const auto& entries = Log::Entries();
  for (size_t i = logCursor; i < entries.size(); ++i)
    if (entries[i].text.find(text) != std::string::npos) {
      // Next leaves this cursor alone, so two equal waits in a row need two matching lines.
      logCursor = i + 1;
      return true;
    }
  return false;
}

bool ScriptPlayer::Perform(const ScriptCommand& cmd) {
  auto& pointer = host.Pointer();
  auto result = [&](const std::string& error) { return error.empty() || Fail(cmd, error); };
  switch (cmd.kind) {
    case Kind::Frames:
      return framesDone >= cmd.frames;
    case Kind::Seconds:
      return elapsed + 1e-9 >= cmd.seconds;
    case Kind::UntilActive:
      if (host.IsActive(cmd.path)) return true;
      TimedOut(cmd, "no active object '" + cmd.path + "'");
      return false;
    case Kind::UntilLog:
      if (LogLineSince(cmd.path)) return true;
      TimedOut(cmd, "no log line containing '" + cmd.path + "'");
      return false;
    case Kind::Press:
      pointer.Press(cmd.position);
      return true;
    case Kind::Release:
      pointer.Release();
      return true;
    case Kind::Tap:
      // The first pass presses and asks for a frame, the second releases, so the press lasts one
      // frame.
      if (phase++ == 0) {
        pointer.Press(cmd.position);
        return false;
      }
      pointer.Release();
      return true;
    case Kind::Key:
      pointer.Tap(cmd.key);
      return true;
    case Kind::Hold:
      pointer.Hold(cmd.key);
      return true;
    case Kind::Unhold:
      pointer.Unhold(cmd.key);
      return true;
    case Kind::Click:
      return result(host.Click(cmd.path));
    case Kind::Type:
      return result(host.Type(cmd.path, cmd.text));
    case Kind::Dump:
      return result(host.Dump(cmd.path));
  }
  return true;
}

}  // namespace engine
