/*
 * Gives a run its window module: web builds return the linked one, others call an entry looked up
 * in a shared library.
 */
#include "engine/runner/WindowModuleLoader.h"

#include "engine/platform/sdl/WindowModule.h"

#ifdef __EMSCRIPTEN__

namespace engine {

const WindowModule* WindowModuleLoader::Load() { return &WindowModule::Linked(); }

}  // namespace engine

#else

#include "engine/core/ModuleLoader.h"

namespace engine {

const WindowModule* WindowModuleLoader::Load() {
  // Initialised once, so a failed load stays null and is not tried again.
  static const WindowModule* module = [] {
    using Entry = const WindowModule* (*)();
    auto entry = reinterpret_cast<Entry>(ModuleLoader::Entry(FILE_NAME, WindowModule::ENTRY));
    return entry ? entry() : nullptr;
  }();
  return module;
}

}  // namespace engine

#endif
