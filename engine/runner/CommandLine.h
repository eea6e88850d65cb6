// Parses the towline command line into RunOptions; bad arguments give a reason.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/runner/RunOptions.h"

namespace engine {

class CommandLine {
 public:
  // The options, or the reason the arguments are refused.
  static std::variant<RunOptions, std::string> Parse(const std::vector<std::string>& args);
  static std::string Usage();
  static std::filesystem::path DefaultDataDir();
};

}  // namespace engine
