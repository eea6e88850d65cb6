// The sound device on SDL2's audio: 48 kHz stereo floats, pulled from the mixer on SDL's
// audio thread; the game's changes to the mixer take the device's lock.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioOutput.h"

namespace engine {

class Mixer;

class SdlAudioDevice : public AudioOutput {
 public:
  // The default device playing `mixer`; none (and a log line saying why, the game plays on
  // silent) when SDL has no audio driver or device, as with SDL_AUDIODRIVER=dummy or none.
  static std::unique_ptr<SdlAudioDevice> Open(Mixer& mixer);
  ~SdlAudioDevice() override;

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
