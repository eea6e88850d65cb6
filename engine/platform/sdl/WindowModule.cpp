/*
 * Fills the module's table with the SDL window and sound openers and hands out its address, which
 * stays valid because the table is static.
 */
#include "engine/platform/sdl/WindowModule.h"

#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace engine {

namespace {

std::unique_ptr<Platform> OpenSdlWindow(const WindowSettings& settings) {
  auto window = std::make_unique<SdlPlatform>();
  if (!window->Open(settings)) return nullptr;
  return window;
}

}  // namespace

const WindowModule& WindowModule::Linked() {
  static const WindowModule module{OpenSdlWindow, SdlAudioDevice::Open};
  return module;
}

}  // namespace engine

// C linkage keeps the symbol unmangled, so it matches WindowModule::ENTRY.
extern "C" const engine::WindowModule* towline_window_module() { return &engine::WindowModule::Linked(); }
