// What the windowed platform gives a run: the window (SdlPlatform and the OpenGL backend) and
// the sound device, both on SDL2. Natively it is a module of its own, loaded only when a run
// opens a window, so that a headless run never loads SDL, GL and the libraries they pull in;
// the module finds the rest of the engine in the executable that loads it. A web build links it
// in.
#pragma once

#include <memory>

#include "engine/audio/AudioOutput.h"

namespace engine {

class Mixer;
class Platform;
struct WindowSettings;

struct WindowModule {
  // The module's one exported name, of a function taking nothing and returning the module.
  static constexpr const char* ENTRY = "towline_window_module";

  // The window, opened and attached to the running engine's renderer; none (with a log line)
  // when there is no display or no OpenGL 3.3.
  std::unique_ptr<Platform> (*OpenWindow)(const WindowSettings& settings);
  // The default sound device for `mixer`, silent until started, or the line saying why there
  // is none; it logs nothing, so it may run on a thread of its own.
  OpenedOutput (*OpenSound)(Mixer& mixer);

  // The module of this binary (linked in), the loader's way to it.
  static const WindowModule& Linked();
};

}  // namespace engine
