/*
 * Sends each log line to stderr, an open file and a list in memory, all held by one shared state.
 * The public calls meet in Write, which builds the entry once and hands it to each sink. Searches
 * look only at the text in memory, not at the level or context.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstring>
#include <iostream>

#include "engine/core/Object.h"

namespace engine {

Log& Log::State() {
  static Log log;
  return log;
}

void Log::Info(std::string_view text, const Object* context) { Write(LogLevel::Info, text, context); }
void Log::Warning(std::string_view text, const Object* context) {
  Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) { Write(LogLevel::Error, text, context); }

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
  auto& log = State();
  // The context's name is copied now, so the entry stays readable after the object is freed.
  LogEntry entry{level, std::string(text), context ? context->DescribeForLog() : std::string()};
  if (log.toStderr) std::cerr << Format(entry) << '\n';
  if (log.file.is_open()) log.WriteToFile(entry);
  log.entries.push_back(std::move(entry));
}

void Log::WriteToFile(const LogEntry& entry) {
  // Flushing each line makes a failed write show in the stream state at once.
  file << Format(entry) << '\n' << std::flush;
  if (file) return;
  // The message is built before the file is closed, as closing may change errno. A closed file
  // makes Write skip this sink from then on.
  LogEntry failed{LogLevel::Error,
                  "cannot write the log file " + filePath + " (" + std::strerror(errno) +
                      "); later lines are not written to it",
                  ""};
  file.close();
  std::cerr << Format(failed) << '\n';
  entries.push_back(std::move(failed));
}

std::string Log::Format(const LogEntry& entry) {
  // The order must match LogLevel, whose value is the index.
  static const char* names[] = {"info", "warning", "error"};
  std::string line = std::string("[") + names[static_cast<int>(entry.level)] + "] " + entry.text;
  if (!entry.context.empty()) line += " (" + entry.context + ")";
  return line;
}

const std::vector<LogEntry>& Log::Entries() { return State().entries; }

bool Log::Contains(std::string_view fragment) { return CountContaining(fragment) > 0; }

int Log::CountContaining(std::string_view fragment) {
  int count = 0;
  for (auto& e : State().entries)
    if (e.text.find(fragment) != std::string::npos) ++count;
  return count;
}

void Log::ClearMemory() { State().entries.clear(); }

void Log::SetStderrEnabled(bool enabled) { State().toStderr = enabled; }

bool Log::OpenFile(const std::string& path) {
  auto& log = State();
  log.file.open(path, std::ios::app);
  log.filePath = path;
  if (!log.file.is_open()) {
    std::cerr << "[error] cannot open the log file " << path << '\n';
    return false;
  }
  return true;
}

}  // namespace engine
