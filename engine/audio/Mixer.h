// Mixes playing clips into stereo: a fixed set of voices, each with its volume, pitch, pan
// and loop, into two buses whose gains silence music or effects apart. Mix allocates
// nothing and frees nothing, so a device may call it on its own thread (under the lock its
// output provides); everything else runs on the game's thread.
#pragma once

#include <array>
#include <memory>

#include "engine/audio/AudioBus.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/PlaySettings.h"
#include "engine/audio/VoiceId.h"

namespace engine {

class Mixer {
 public:
  static constexpr int VOICES = 32;
  // Seconds over which a volume change or a stop without a fade is smoothed, short enough
  // to sound immediate and long enough not to click.
  static constexpr float SMOOTHING_SECONDS = 0.005f;

  // Starts `clip` on a free voice; none when every voice is busy or there is no clip.
  VoiceId Play(std::shared_ptr<const AudioClip> clip, const PlaySettings& settings);
  // Fades the voice out over `fadeSeconds` and ends it; nothing for a voice that ended.
  void Stop(VoiceId voice, float fadeSeconds = SMOOTHING_SECONDS);
  // Moves the voice's volume to `volume` over `rampSeconds`.
  void SetVolume(VoiceId voice, float volume, float rampSeconds = SMOOTHING_SECONDS);
  // The playback rate; reached gradually over the next mixed block, so a pitch set every
  // frame glides instead of stepping.
  void SetPitch(VoiceId voice, float pitch);
  bool IsPlaying(VoiceId voice) const;
  int PlayingCount() const;

  // 0 silences every voice of the bus over the next block (at once when none is audible);
  // 1 is full.
  void SetBusGain(AudioBus bus, float gain);
  float BusGain(AudioBus bus) const { return buses[static_cast<int>(bus)].Target; }
  // A paused mixer writes silence and holds every voice where it is.
  void SetPaused(bool paused) { this->paused = paused; }
  bool Paused() const { return paused; }

  // Writes `frames` stereo frames (left, right, left, ...) of the mix, clamped to -1..1.
  void Mix(float* stereo, int frames);
  // Drops the clips of the voices that ended. On the game's thread: the last reference to
  // a clip frees it, which the device's thread must never do.
  void ReleaseEnded();

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> Clip{};  // kept after the voice ends until ReleaseEnded
    uint32_t Generation = 0;
    bool Playing = false;
    PlaySettings Settings{};
    double Position = 0.0;  // frames into the clip
    float Pitch = 1.0f;
    float TargetPitch = 1.0f;
    float Gain = 0.0f;      // the volume now, moving towards TargetGain
    float TargetGain = 0.0f;
    float GainStep = 0.0f;  // per frame, > 0
    bool EndAtSilence = false;
  };
  struct Bus {
    float Gain = 1.0f;
    float Target = 1.0f;
  };

  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  static void Ramp(Voice& voice, float target, float seconds);
  // Adds one voice's block into `stereo`; `busFrom`..`busTo` is its bus's gain over the block.
  static void MixVoice(Voice& voice, float* stereo, int frames, float busFrom, float busTo);

  std::array<Voice, VOICES> voices;
  std::array<Bus, AUDIO_BUS_COUNT> buses;
  bool paused = false;
};

}  // namespace engine
