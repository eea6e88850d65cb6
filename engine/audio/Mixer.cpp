/*
 * Keeps sounding clips in a fixed array of voices and adds them into one stereo block on demand.
 * Calls from the game mostly set targets, and Mix moves towards them: voice gains by a step per
 * frame, pitches and bus gains evenly across the block. A voice that ends is only marked as not
 * playing; its clip stays until ReleaseEnded or until Play reuses the slot.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float QUARTER_PI = 0.785398163f;
}

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, const PlaySettings& settings) {
  if (!clip || clip->Frames() == 0) return {};
  for (int slot = 0; slot < VOICES; ++slot) {
    Voice& v = voices[slot];
    if (v.Playing) continue;
    // The generation outlives the reset of the slot below, so ids given out for its earlier sounds
    // no longer match in Find.
    uint32_t generation = v.Generation + 1;
    v = Voice{.Clip = std::move(clip), .Generation = generation, .Playing = true, .Settings = settings,
              .Pitch = settings.Pitch, .TargetPitch = settings.Pitch};
    v.Settings.Pan = std::clamp(settings.Pan, -1.0f, 1.0f);
    if (settings.FadeInSeconds > 0.0f) {
      Ramp(v, settings.Volume, settings.FadeInSeconds);
    } else {
      v.Gain = v.TargetGain = settings.Volume;
      v.GainStep = 1.0f;
    }
    return {slot, generation};
  }
  return {};
}

void Mixer::Stop(VoiceId id, float fadeSeconds) {
  if (Voice* v = Find(id)) {
    Ramp(*v, 0.0f, fadeSeconds);
    v->EndAtSilence = true;
  }
}

void Mixer::SetVolume(VoiceId id, float volume, float rampSeconds) {
  // A voice already stopping ignores new volumes; a raised target would keep it from reaching the
  // silence that ends it.
  if (Voice* v = Find(id); v && !v->EndAtSilence) Ramp(*v, std::max(volume, 0.0f), rampSeconds);
}

void Mixer::SetPitch(VoiceId id, float pitch) {
  if (Voice* v = Find(id)) v->TargetPitch = std::max(pitch, 0.0f);
}

bool Mixer::IsPlaying(VoiceId id) const { return Find(id) != nullptr; }

int Mixer::PlayingCount() const {
  return static_cast<int>(std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.Playing; }));
}

void Mixer::SetBusGain(AudioBus bus, float gain) {
  Bus& b = buses[static_cast<int>(bus)];
  b.Target = std::max(gain, 0.0f);
  // With nothing audible on the bus there is no click to smooth, and a ramp would let the
  // first block of a sound started now through a bus that was just silenced.
  bool audible = std::any_of(voices.begin(), voices.end(), [bus](const Voice& v) {
    return v.Playing && v.Settings.Bus == bus && (v.Gain > 0.0f || v.TargetGain > 0.0f);
  });
  if (!audible) b.Gain = b.Target;
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  if (id.Slot < 0 || id.Slot >= VOICES) return nullptr;
  Voice& v = voices[id.Slot];
  return v.Playing && v.Generation == id.Generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

void Mixer::Ramp(Voice& voice, float target, float seconds) {
  voice.TargetGain = target;
  // A fade of 0 still takes the smoothing time: 0.005 s is 240 frames, so going from 0 to 1 steps
  // by 1/240.
  float frames = std::max(seconds, SMOOTHING_SECONDS) * AudioClip::SAMPLE_RATE;
  // The floor keeps the step above zero when the gain is already at its target.
  voice.GainStep = std::max(std::abs(target - voice.Gain), 1e-6f) / frames;
}

void Mixer::Mix(float* stereo, int frames) {
  std::fill(stereo, stereo + 2 * frames, 0.0f);
  // The buffer is cleared before this test, so a paused mixer hands out silence rather than old
  // samples.
  if (paused || frames <= 0) return;
  for (Voice& v : voices) {
    if (!v.Playing) continue;
    const Bus& bus = buses[static_cast<int>(v.Settings.Bus)];
    MixVoice(v, stereo, frames, bus.Gain, bus.Target);
  }
  // Moved only after the last voice, so that all voices on a bus follow the same ramp within the
  // block.
  for (Bus& bus : buses) bus.Gain = bus.Target;
  for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

void Mixer::MixVoice(Voice& v, float* stereo, int frames, float busFrom, float busTo) {
  const float* data = v.Clip->Data();
  const int length = v.Clip->Frames();
  const float angle = (v.Settings.Pan + 1.0f) * QUARTER_PI;
  // Constant-power panning, scaled so the centre leaves the clip unchanged: pan 0 gives 1 on both
  // sides, pan -1 gives about 1.414 left and 0 right.
  const float left = std::cos(angle) * std::sqrt(2.0f), right = std::sin(angle) * std::sqrt(2.0f);
  const float pitchStep = (v.TargetPitch - v.Pitch) / frames;
  const float busStep = (busTo - busFrom) / frames;
  float pitch = v.Pitch, busGain = busFrom;
  for (int i = 0; i < frames; ++i) {
    int at = static_cast<int>(v.Position);
    float fraction = static_cast<float>(v.Position - at);
    // The last sample blends into the first one when looping, which keeps the seam smooth, and
    // into silence otherwise.
    float next = at + 1 < length ? data[at + 1] : (v.Settings.Loop ? data[0] : 0.0f);
    float sample = (data[at] + (next - data[at]) * fraction) * v.Gain * busGain;
    stereo[2 * i] += sample * left;
    stereo[2 * i + 1] += sample * right;

    if (v.Gain < v.TargetGain) v.Gain = std::min(v.Gain + v.GainStep, v.TargetGain);
    else if (v.Gain > v.TargetGain) v.Gain = std::max(v.Gain - v.GainStep, v.TargetGain);
    // Only a stopped voice ends at zero gain; one merely set to volume 0 runs on unheard and can
    // be raised again.
    if (v.EndAtSilence && v.Gain <= 0.0f) {
      v.Playing = false;
      return;
    }
    pitch += pitchStep;
    busGain += busStep;
    v.Position += pitch;
    if (v.Position >= length) {
      if (!v.Settings.Loop) {
        v.Playing = false;
        return;
      }
      // The remainder keeps the fraction and copes with a step longer than the clip: at length
      // 100, position 101.5 becomes 1.5.
      v.Position = std::fmod(v.Position, static_cast<double>(length));
    }
  }
  // Set outright, so rounding in the summed steps doesn't carry into the next block.
  v.Pitch = v.TargetPitch;
}

void Mixer::ReleaseEnded() {
  for (Voice& v : voices)
    if (!v.Playing) v.Clip.reset();
}

}  // namespace engine
