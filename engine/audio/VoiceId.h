// Names one playing voice. A voice slot is reused once its sound ends; the generation tells
// a stale id from the slot's new voice, so changing an old id touches nothing.
#pragma once

#include <cstdint>

namespace engine {

struct VoiceId {
  int Slot = -1;             // -1 for no voice
  uint32_t Generation = 0;
  explicit operator bool() const { return Slot >= 0; }
};

}  // namespace engine
