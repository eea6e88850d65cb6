// The engine log: information, warning and error lines with an optional context object,
// written to every sink (stderr, a file, memory for tests and the state dump).
#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
  std::string context;  // the context object's name, empty without one
};

class Log {
 public:
  static void Info(std::string_view text, const Object* context = nullptr);
  static void Warning(std::string_view text, const Object* context = nullptr);
  static void Error(std::string_view text, const Object* context = nullptr);
  static void Write(LogLevel level, std::string_view text, const Object* context = nullptr);

  // Every line of this run in order (the memory sink).
  static const std::vector<LogEntry>& Entries();
  static bool Contains(std::string_view fragment);
  static int CountContaining(std::string_view fragment);
  static void ClearMemory();

  static void SetStderrEnabled(bool enabled);
  // Also appends every line to FILE; false (and a line on stderr) when it cannot be opened.
  // When a line cannot be written to it (a full disk), the file is given up with an error
  // line on stderr and in memory, and later lines go to the other sinks only.
  static bool OpenFile(const std::string& path);

 private:
  static Log& State();
  static std::string Format(const LogEntry& entry);
  void WriteToFile(const LogEntry& entry);

  std::vector<LogEntry> entries;
  bool toStderr = true;
  std::ofstream file;
  std::string filePath;
};

}  // namespace engine
