// The shapes of the synthesiser's oscillators.
#pragma once

namespace engine {

enum class Waveform {
  Sine,
  Square,     // with the instrument's duty cycle
  Saw,
  Triangle,
  Noise,      // white, from a fixed seed per note, so a clip is the same on every run
  Harmonics,  // a sum of sines at whole multiples of the frequency, weights from the instrument
};

}  // namespace engine
