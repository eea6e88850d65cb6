#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserAudio.h"
#endif

namespace engine {

namespace {

void NoSound(const std::string& why) { Log::Warning("No sound device (" + why + "); the game plays silent"); }

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Mixer& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    NoSound(SDL_GetError());
    return nullptr;
  }
  // SDL's dummy driver opens and plays into nothing: that is no device to the player.
  if (const char* driver = SDL_GetCurrentAudioDriver(); !driver || std::string(driver) == "dummy") {
    NoSound(std::string("audio driver ") + (driver ? driver : "none"));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> self(new SdlAudioDevice(mixer, 0));
  SDL_AudioSpec want{};
  want.freq = AudioClip::SAMPLE_RATE;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // about 21 ms a block
  want.callback = [](void* user, Uint8* stream, int bytes) { Pull(user, stream, bytes); };
  want.userdata = self.get();
  // No changes allowed: SDL converts to whatever the hardware takes, so the mixer always
  // writes the format it mixes in.
  self->device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (self->device == 0) {
    NoSound(SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(self->device, 0);
#ifdef __EMSCRIPTEN__
  BrowserAudio::StartOnFirstGesture();
#endif
  Log::Info(std::string("Sound on ") + SDL_GetCurrentAudioDriver());
  return self;
}

SdlAudioDevice::~SdlAudioDevice() {
  SDL_CloseAudioDevice(device);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Lock() { SDL_LockAudioDevice(device); }
void SdlAudioDevice::Unlock() { SDL_UnlockAudioDevice(device); }

void SdlAudioDevice::Pull(void* self, uint8_t* stream, int bytes) {
  // SDL holds the device's lock around this call, so the game's changes wait for it.
  auto* device = static_cast<SdlAudioDevice*>(self);
  device->mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace engine
