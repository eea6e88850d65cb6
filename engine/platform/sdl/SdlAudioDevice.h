// The sound device on SDL2's audio: 48 kHz stereo floats, pulled from the mixer on SDL's
// audio thread; the game's changes to the mixer take the device's lock.
#pragma once

#include <cstdint>

#include "engine/audio/AudioOutput.h"

namespace engine {

class Mixer;

class SdlAudioDevice : public AudioOutput {
 public:
  // The default device for `mixer`, open and silent until Start; or, when SDL has no audio
  // driver or device (as with SDL_AUDIODRIVER=dummy or none), the "No sound device" line that
  // says why, the game playing on silent. Logs nothing, so it may run on any thread.
  static OpenedOutput Open(Mixer& mixer);
  ~SdlAudioDevice() override;

  // From here on SDL's thread pulls the mix (on the game's thread: it logs the driver).
  void Start() override;
  void FrameDone(double) override {}
  void Lock() override;
  void Unlock() override;

 private:
  SdlAudioDevice(Mixer& mixer, uint32_t device) : mixer(mixer), device(device) {}
  static void Pull(void* self, uint8_t* stream, int bytes);

  Mixer& mixer;
  uint32_t device;  // SDL_AudioDeviceID, open for the object's life
};

}  // namespace engine
