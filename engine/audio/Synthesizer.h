// Our own small synthesiser: renders note data into a clip once, on the game's thread, so
// the mixer only plays samples. Every sound of the game is made here from its parameters.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Instrument.h"
#include "engine/audio/NoteSequence.h"

namespace engine {

class Synthesizer {
 public:
  // The whole sequence, mixed.
  static AudioClip Render(const NoteSequence& sequence);
  // Adds one note of `instrument` to `samples`, starting `start` seconds in and held `held`
  // seconds at `frequency` Hz. With `wrap`, what runs past the end continues at the start;
  // without, `samples` grows to hold it. `seed` picks the noise.
  static void AddNote(std::vector<float>& samples, const Instrument& instrument, double start, double held,
                      float frequency, float velocity, bool wrap, uint32_t seed = 1);
  // Hz of a note number (69 = 440 Hz).
  static float Frequency(float pitch);
};

}  // namespace engine
