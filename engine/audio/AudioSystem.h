// The engine's sound: the mixer, hung on the frame, and the one output it plays through (a
// device, a WAV file, or none in a plain headless run, where every call does nothing).
// Game code plays clips and music here; the output only ever reads the mixer.
#pragma once

#include <functional>
#include <future>
#include <memory>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/PlaySettings.h"
#include "engine/audio/VoiceId.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioSystem : public EngineSystem {
 public:
  static constexpr SystemOrder ORDER = SystemOrder::Sound;

  static AudioSystem& Current();

  ~AudioSystem() override;

  // Replaces the output and starts it; the old one is closed first. Outputs pull from
  // MixerForOutput().
  void SetOutput(std::unique_ptr<AudioOutput> output);
  // Opens the output with `open` on a thread of its own, off the frames' path: opening a sound
  // device can take a tenth of a second (a sound server's handshake, a driver reading its
  // configuration). What it gives becomes the output at the end of the first frame after it
  // is ready, or its line is logged as a warning then; until then the game plays as without
  // an output, and what it set on the mixer meanwhile (bus gains, the pause) holds when the
  // output starts. A run that ends first waits for it and closes it unstarted.
  void OpenOutput(std::function<OpenedOutput()> open);
  bool HasOutput() const { return output != nullptr; }
  Mixer& MixerForOutput() { return mixer; }

  // None without an output, or when every voice is busy.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, const PlaySettings& settings);
  void Stop(VoiceId voice, float fadeSeconds = Mixer::SMOOTHING_SECONDS);
  void SetVolume(VoiceId voice, float volume, float rampSeconds = Mixer::SMOOTHING_SECONDS);
  void SetPitch(VoiceId voice, float pitch);
  bool IsPlaying(VoiceId voice) const;

  // Loops `clip` on the music bus, crossfading from the loop that plays over
  // `crossfadeSeconds`; the same clip again goes on where it is.
  void PlayMusic(std::shared_ptr<const AudioClip> clip, float volume, float crossfadeSeconds);
  // Silences a bus at once, or lets it sound again; voices on it keep running meanwhile.
  void SetBusMuted(AudioBus bus, bool muted);

  // A paused application hears nothing; its voices wait where they are.
  void OnApplicationPause(bool paused) override;
  // The frame's sound: once per frame with the frame's real time, also at time scale 0.
  void RealTimeStep(float realSeconds) override;

 private:
  class Locked;

  void Attach(OpenedOutput opened);

  Mixer mixer;  // declared before the output, which is closed before it
  std::unique_ptr<AudioOutput> output;
  std::shared_ptr<const AudioClip> musicClip;
  VoiceId music;
  std::future<OpenedOutput> opening;  // last: waited for and dropped before the mixer goes
};

}  // namespace engine
