/*
 * Puts the game's changes to the mixer behind the output's lock, so that a device mixing on
 * another thread sees whole changes. An output opened in the background arrives as a future;
 * RealTimeStep polls it on the game's thread and passes the result to Attach, which installs the
 * output or logs why there is none. The same step gives the output its frame time and then frees
 * the clips of ended voices.
 */
#include "engine/audio/AudioSystem.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// The output's lock for the length of one change.
class AudioSystem::Locked {
 public:
  explicit Locked(AudioOutput* output) : output(output) {
    // A null output is allowed: no other thread reads the mixer then, so there is nothing to hold.
    if (output) output->Lock();
  }
  ~Locked() {
    if (output) output->Unlock();
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  AudioOutput* output;
};

AudioSystem& AudioSystem::Current() { return Engine::Get().GetSystem<AudioSystem>(); }

AudioSystem::~AudioSystem() { output.reset(); }

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> next) {
  // The old output is destroyed before the new one starts, so two never pull from the mixer at
  // once. A null `next` just leaves the system without an output.
  output.reset();
  output = std::move(next);
  if (output) output->Start();
}

void AudioSystem::OpenOutput(std::function<OpenedOutput()> open) {
#ifdef __EMSCRIPTEN__
  // A page has no threads; its audio opens at once (and sounds from the first gesture).
  Attach(open());
#else
  // Assigning over an opening still under way waits here for it to finish and drops what it gave.
  opening = std::async(std::launch::async, std::move(open));
#endif
}

void AudioSystem::Attach(OpenedOutput opened) {
  if (auto* why = std::get_if<std::string>(&opened)) {
    Log::Warning(*why);
    return;
  }
  SetOutput(std::move(std::get<std::unique_ptr<AudioOutput>>(opened)));
}

VoiceId AudioSystem::Play(std::shared_ptr<const AudioClip> clip, const PlaySettings& settings) {
  // Without an output nothing mixes, so a voice started here would never advance and would keep
  // its slot.
  if (!output) return {};
  Locked lock(output.get());
  return mixer.Play(std::move(clip), settings);
}

void AudioSystem::Stop(VoiceId voice, float fadeSeconds) {
  Locked lock(output.get());
  mixer.Stop(voice, fadeSeconds);
}

void AudioSystem::SetVolume(VoiceId voice, float volume, float rampSeconds) {
  Locked lock(output.get());
  mixer.SetVolume(voice, volume, rampSeconds);
}

void AudioSystem::SetPitch(VoiceId voice, float pitch) {
  Locked lock(output.get());
  mixer.SetPitch(voice, pitch);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
  Locked lock(output.get());
  return mixer.IsPlaying(voice);
}

void AudioSystem::PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, float crossfadeSeconds) {
  if (!output || !clip) return;
  Locked lock(output.get());
  // The second test lets the same clip start again when its voice got no slot: `music` is then an
  // empty id, which is never playing.
  if (clip == musicClip && mixer.IsPlaying(music)) return;
  // The old loop keeps its slot while it fades, so a crossfade needs a second free voice.
  mixer.Stop(music, crossfadeSeconds);
  music = mixer.Play(clip, {.Bus = AudioBus::Music, .Volume = volume, .Loop = true, .FadeInSeconds = crossfadeSeconds});
  musicClip = std::move(clip);
}

void AudioSystem::SetBusMuted(AudioBus bus, bool muted) {
  Locked lock(output.get());
  mixer.SetBusGain(bus, muted ? 0.0f : 1.0f);
}

void AudioSystem::OnApplicationPause(bool paused) {
  Locked lock(output.get());
  mixer.SetPaused(paused);
}

void AudioSystem::RealTimeStep(float realSeconds) {
  // The zero wait only polls, so a slow device never holds up a frame. get() empties the future,
  // which makes Attach run once for each opening.
  if (opening.valid() && opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Attach(opening.get());
  if (!output) return;
  output->FrameDone(realSeconds);
  Locked lock(output.get());
  mixer.ReleaseEnded();
}

}  // namespace engine
