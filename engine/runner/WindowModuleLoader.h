// Finds the windowed platform's module (WindowModule) for a run that opens a window, loaded
// the first time (ModuleLoader); a web build has it linked in.
#pragma once

namespace engine {

struct WindowModule;

class WindowModuleLoader {
 public:
  static constexpr const char* FILE_NAME = "libtowline_window.so";

  // None, with a log line saying why, when it cannot be loaded.
  static const WindowModule* Load();
};

}  // namespace engine
