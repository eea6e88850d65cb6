// Finds the windowed platform's module (WindowModule) for a run that opens a window: loaded
// once, the first time, and kept for the rest of the process, since what it made may live as
// long. Natively it is looked for where an installed tree keeps it, beside the executable in
// ../lib/towline, then where this build made it; a web build has it linked in.
#pragma once

namespace engine {

struct WindowModule;

class WindowModuleLoader {
 public:
  static constexpr const char* FILE_NAME = "libtowline_window.so";

  // None, with a log line naming the files tried and why each failed, when it cannot be loaded.
  static const WindowModule* Load();
};

}  // namespace engine
