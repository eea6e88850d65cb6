/*
 * Both calls hold one function-local mutex for the whole SDL call, so a start and a stop never
 * overlap across threads.
 */
#include "engine/platform/sdl/SdlSubsystems.h"

#include <SDL.h>

#include <mutex>

namespace engine {

namespace {

std::mutex& Turn() {
  static std::mutex turn;
  return turn;
}

}  // namespace

bool SdlSubsystems::Init(uint32_t flags) {
  std::lock_guard lock(Turn());
  return SDL_InitSubSystem(flags) == 0;
}

void SdlSubsystems::Quit(uint32_t flags) {
  std::lock_guard lock(Turn());
  SDL_QuitSubSystem(flags);
}

}  // namespace engine
