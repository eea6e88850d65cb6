/*
 * Turns note data into samples by adding one note after another into a shared buffer. For each
 * note, AddNote advances a phase through the waveform, smooths the result with the low-pass filter
 * and scales it by the envelope. Noise comes from a seed counted up per note, so rendering the
 * same sequence again gives the same clip. The sum isn't clamped here; the mixer limits the final
 * mix.
 */
#include "engine/audio/Synthesizer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr double TWO_PI = 6.283185307179586;

// xorshift32: cheap, and the same sequence everywhere for one seed.
float NextNoise(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // Maps the 32-bit state onto -1..1. A state of zero would stay zero for good, so the caller must
  // start from another value.
  return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

// One period of a sine looked up with linear interpolation: std::sin on every sample made
// rendering the music loops the slowest part of start-up.
float Sine(double cycle) {
  constexpr int STEPS = 4096;
  static const auto table = [] {
    // One entry more than the steps, so that `i + 1` is still valid in the last step.
    std::array<float, STEPS + 1> values{};
    for (int i = 0; i <= STEPS; ++i) values[i] = static_cast<float>(std::sin(TWO_PI * i / STEPS));
    return values;
  }();
  double at = (cycle - std::floor(cycle)) * STEPS;
  int i = static_cast<int>(at);
  return table[i] + (table[i + 1] - table[i]) * static_cast<float>(at - i);
}

// `cycle` is the share of the period, 0..1.
float Oscillate(const Instrument& instrument, double cycle, uint32_t& noise) {
  switch (instrument.Shape) {
    case Waveform::Sine: return Sine(cycle);
    case Waveform::Square: return cycle < instrument.Duty ? 1.0f : -1.0f;
    case Waveform::Saw: return static_cast<float>(2.0 * cycle - 1.0);
    case Waveform::Triangle: return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
    case Waveform::Noise: return NextNoise(noise);
    case Waveform::Harmonics: {
      float sum = 0.0f;
      // Harmonic n + 1 runs through that many periods per cycle; Sine drops the whole ones.
      // Weights of zero skip the lookup.
      for (size_t n = 0; n < instrument.Harmonics.size(); ++n)
        if (instrument.Harmonics[n] != 0.0f)
          sum += instrument.Harmonics[n] * Sine((n + 1) * cycle);
      return sum;
    }
  }
  return 0.0f;
}

}  // namespace

// Twelve notes double the frequency: 81 gives 880 Hz, 57 gives 220 Hz.
float Synthesizer::Frequency(float pitch) { return 440.0f * std::exp2((pitch - 69.0f) / 12.0f); }

void Synthesizer::AddNote(std::vector<float>& samples, const Instrument& instrument, double start, double held,
                          float frequency, float velocity, bool wrap, uint32_t seed) {
  const double rate = AudioClip::SAMPLE_RATE;
  const auto first = static_cast<int64_t>(std::llround(start * rate));
  const auto count = static_cast<int64_t>(std::llround(instrument.Envelope.Length(held) * rate));
  // A note at 1 s, held 0.5 s with a release of 0.08 s, needs 48000 + 27840 = 75840 frames.
  if (!wrap && static_cast<int64_t>(samples.size()) < first + count) samples.resize(first + count, 0.0f);
  if (samples.empty()) return;
  const auto size = static_cast<int64_t>(samples.size());
  // The share of the distance to the raw sample covered per frame: about 0.12 for a 1000 Hz
  // cut-off, and 1 without a filter, which passes the sound unchanged.
  const float smoothing = instrument.LowPassHz > 0.0f
                              ? 1.0f - static_cast<float>(std::exp(-TWO_PI * instrument.LowPassHz / rate))
                              : 1.0f;
  // A steady pitch needs no exponential per sample, which is most of a music loop's notes.
  const bool bends = instrument.GlideSemitones != 0.0f || instrument.VibratoSemitones != 0.0f;
  // The lower bound on `held` avoids a division by zero for a note of no length.
  const double step = frequency / rate, secondsPerSample = 1.0 / rate, perHeld = 1.0 / std::max(held, 1e-6);
  // The multiplication spreads neighbouring seeds apart, and the added 1 gives seed 0 a usable
  // state.
  uint32_t noise = seed * 2654435761u + 1u;
  double phase = 0.0;  // the share of the current period, 0..1
  float filtered = 0.0f;
  for (int64_t i = 0; i < count; ++i) {
    double t = i * secondsPerSample;
    if (bends) {
      // The glide is complete when the note is released and stays there through the release.
      // Bending the phase step, not the phase, keeps the wave continuous as the pitch moves.
      double bend = instrument.GlideSemitones * std::min(t * perHeld, 1.0) +
                    instrument.VibratoSemitones * std::sin(TWO_PI * instrument.VibratoHz * t);
      phase += step * std::exp2(bend / 12.0);
    } else {
      phase += step;
    }
    if (phase >= 1.0) phase -= std::floor(phase);
    float raw = Oscillate(instrument, phase, noise);
    filtered += smoothing * (raw - filtered);
    float level = instrument.Envelope.Level(t, held) * instrument.Volume * velocity;
    int64_t at = first + i;
    // The remainder also handles a note longer than the whole loop, which then lies over itself
    // several times.
    if (at >= size) at %= size;  // only a wrapped note gets here
    samples[at] += filtered * level;
  }
}

AudioClip Synthesizer::Render(const NoteSequence& sequence) {
  const double beat = sequence.SecondsPerBeat();
  // Four beats at 120 per minute last 2 s, which makes 96000 samples.
  std::vector<float> samples(static_cast<size_t>(std::llround(sequence.LengthBeats * beat * AudioClip::SAMPLE_RATE)),
                             0.0f);
  uint32_t seed = 1;
  for (const Note& note : sequence.Notes) {
    // An instrument index out of range throws here.
    AddNote(samples, sequence.Instruments.at(note.Instrument), note.Start * beat, note.Length * beat,
            Frequency(note.Pitch), note.Velocity, sequence.Loop, seed++);
  }
  return AudioClip(std::move(samples));
}

}  // namespace engine
