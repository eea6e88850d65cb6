#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlSubsystems.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/BrowserAudio.h"
#endif

namespace engine {

namespace {

std::string NoSound(const std::string& why) { return "No sound device (" + why + "); the game plays silent"; }

}  // namespace

OpenedOutput SdlAudioDevice::Open(Mixer& mixer) {
#ifndef __EMSCRIPTEN__
  // Open runs on a thread SDL did not make; what SDL keeps for such a thread (its error text
  // among it) is freed only when asked, after the text has gone into what Open gives back.
  struct ThreadStorage {
    ~ThreadStorage() { SDL_TLSCleanup(); }
  } threadStorage;
#endif
  if (!SdlSubsystems::Init(SDL_INIT_AUDIO)) return NoSound(SDL_GetError());
  // SDL's dummy driver opens and plays into nothing: that is no device to the player.
  if (const char* driver = SDL_GetCurrentAudioDriver(); !driver || std::string(driver) == "dummy") {
    std::string why = NoSound(std::string("audio driver ") + (driver ? driver : "none"));
    SdlSubsystems::Quit(SDL_INIT_AUDIO);
    return why;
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
  // writes the format it mixes in. The device opens paused.
  self->device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  // A driver without a device stays initialised: quitting SDL's ALSA driver waits for its
  // device-watching thread, which sleeps a tenth of a second at a time, and a short run would
  // wait for that at its end. It goes with the process.
  if (self->device == 0) return NoSound(SDL_GetError());
  return std::unique_ptr<AudioOutput>(std::move(self));
}

SdlAudioDevice::~SdlAudioDevice() {
  if (device == 0) return;  // never opened
  SDL_CloseAudioDevice(device);
  SdlSubsystems::Quit(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Start() {
  // Unpausing takes the device's lock, so SDL's thread sees every change made before.
  SDL_PauseAudioDevice(device, 0);
#ifdef __EMSCRIPTEN__
  BrowserAudio::StartOnFirstGesture();
#endif
  Log::Info(std::string("Sound on ") + SDL_GetCurrentAudioDriver());
}

void SdlAudioDevice::Lock() { SDL_LockAudioDevice(device); }
void SdlAudioDevice::Unlock() { SDL_UnlockAudioDevice(device); }

void SdlAudioDevice::Pull(void* self, uint8_t* stream, int bytes) {
  // SDL holds the device's lock around this call, so the game's changes wait for it.
  auto* device = static_cast<SdlAudioDevice*>(self);
  device->mixer.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace engine
