// The engine's modules: shared objects loaded the first time a run needs what is in them (the
// window, the HTTP client), so that a run that never needs them never loads them nor the
// libraries they bring. A module is looked for where an installed tree keeps it, beside the
// executable in ../lib/towline, then where this build made it. A module holds its own objects
// alone and finds the rest of the engine in the executable (which exports it for them). Loaded
// modules stay for the rest of the process, since what they made may live as long.
#pragma once

#include <string>

namespace engine {

class ModuleLoader {
 public:
  // The address of the function `entry` in the module `fileName`; null, with a log line naming
  // each file tried and why it failed, when it cannot be loaded.
  static void* Entry(const std::string& fileName, const char* entry);
};

}  // namespace engine
