// One voice of the synthesiser, as settings: the oscillator, its envelope and what bends
// the sound over a note (a pitch glide, vibrato, a low-pass filter).
#pragma once

#include <array>

#include "engine/audio/Envelope.h"
#include "engine/audio/Waveform.h"

namespace engine {

struct Instrument {
  Waveform Shape = Waveform::Sine;
  engine::Envelope Envelope{};
  float Volume = 0.5f;  // peak gain of a note at velocity 1
  float Duty = 0.5f;    // share of a square's period spent high
  // Harmonics: the weight of harmonic n + 1 (the first is the fundamental).
  std::array<float, 8> Harmonics{1.0f};
  float GlideSemitones = 0.0f;  // pitch change over the held time; negative falls
  float VibratoHz = 0.0f;
  float VibratoSemitones = 0.0f;
  float LowPassHz = 0.0f;  // one-pole filter cut-off; 0 for none
};

}  // namespace engine
