// SDL counts and starts its subsystems without a lock of its own, and the sound device opens
// on a thread of its own while the window opens or closes on the game's: every start and stop
// of a subsystem goes through here, one at a time.
#pragma once

#include <cstdint>

namespace engine {

class SdlSubsystems {
 public:
  // SDL_InitSubSystem: false when it failed, SDL_GetError saying why.
  static bool Init(uint32_t flags);
  static void Quit(uint32_t flags);
};

}  // namespace engine
