// Music or an effect as note data: instruments, and notes placed in beats at a tempo.
#pragma once

#include <vector>

#include "engine/audio/Instrument.h"

namespace engine {

struct Note {
  double Start = 0.0;     // beats from the sequence's start
  double Length = 1.0;    // beats held
  float Pitch = 69.0f;    // note number: 69 is A at 440 Hz, 60 middle C; fractions bend it
  float Velocity = 1.0f;  // 0..1
  int Instrument = 0;     // index into the sequence's instruments
};

struct NoteSequence {
  double BeatsPerMinute = 120.0;
  double LengthBeats = 4.0;  // the clip's length; notes may ring past it
  // A loop's tails wrap around to its start, so the clip repeats without a seam; a one-shot
  // clip grows to hold them instead.
  bool Loop = false;
  std::vector<Instrument> Instruments{};
  std::vector<Note> Notes{};

  double SecondsPerBeat() const { return 60.0 / BeatsPerMinute; }
};

}  // namespace engine
