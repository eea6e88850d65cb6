/*
 * Writes two looping pieces as lists of timed notes, ready for a synthesiser to render. Each
 * builder sets tempo and length, fills the instrument list, then walks eight bars of four beats
 * and appends notes through Add. A local enum names the positions in that instrument list, so the
 * enum and the list must keep the same order. The two builders share only the chord table and Add,
 * and return their sequence by value.
 */
#include "game/services/GameMusic.h"

#include <array>
#include <vector>

namespace game {

namespace {

using engine::Envelope;
using engine::Instrument;
using engine::Note;
using engine::NoteSequence;
using engine::Waveform;

// A chord as the note numbers of its root, third and fifth.
using Chord = std::array<float, 3>;

// Order matters within a chord: the basses and the arpeggio's octave step take element 0 as the
// root.
constexpr Chord C{60, 64, 67}, A_MINOR{57, 60, 64}, F{53, 57, 60}, G{55, 59, 62}, E_MINOR{52, 55, 59};

// Start and length are in beats, so the sequence's tempo decides how long they last.
void Add(std::vector<Note>& notes, double start, double length, float pitch, int instrument, float velocity = 1.0f) {
  notes.push_back({.Start = start, .Length = length, .Pitch = pitch, .Velocity = velocity, .Instrument = instrument});
}

}  // namespace

NoteSequence GameMusic::Menu() {
  enum { PAD, BASS, BELL };
  NoteSequence music{.BeatsPerMinute = 92.0, .LengthBeats = 32.0, .Loop = true};
  music.Instruments = {
      {.Shape = Waveform::Triangle, .Envelope = {.Attack = 0.4f, .Decay = 0.5f, .Sustain = 0.8f, .Release = 0.8f},
       .Volume = 0.07f},
      {.Shape = Waveform::Sine, .Envelope = {.Attack = 0.01f, .Decay = 0.4f, .Sustain = 0.6f, .Release = 0.3f}, .Volume = 0.22f},
      {.Shape = Waveform::Sine, .Envelope = {.Attack = 0.003f, .Decay = 0.6f, .Sustain = 0.0f, .Release = 0.2f}, .Volume = 0.12f},
  };
  // One chord a bar: eight bars of four beats fill the 32 beats of LengthBeats, and a change to
  // either needs the other changed too.
  const std::array<Chord, 8> bars{C, A_MINOR, F, G, C, E_MINOR, F, G};
  // The bell's tune, one note a beat, two bars a row; -1 rests.
  const std::array<std::array<float, 8>, 4> tune{{{72, 76, 79, 76, 74, 72, 69, -1},
                                                  {69, 72, 76, 74, 74, 71, 67, -1},
                                                  {72, 76, 79, 83, 79, 76, 71, -1},
                                                  {69, 72, 77, 76, 74, 71, 74, 79}}};
  for (int bar = 0; bar < 8; ++bar) {
    double at = bar * 4.0;
    // Held for 3.6 of the bar's 4 beats, which leaves room for the release before the next chord.
    for (float pitch : bars[bar]) Add(music.Notes, at, 3.6, pitch, PAD);
    Add(music.Notes, at, 1.8, bars[bar][0] - 24.0f, BASS);
    // The second bass note is 17 semitones under the root, a fifth above the first: for C the pair
    // is 36 and 43.
    Add(music.Notes, at + 2.0, 1.8, bars[bar][0] - 12.0f - 5.0f, BASS, 0.8f);
    // Each row of the tune covers two bars, and odd bars read its second half. Bar 5, beat 2 takes
    // row 2, column 6, which is 71, and starts at beat 22. A rest is negative and fails the test,
    // so it adds no note.
    for (int beat = 0; beat < 4; ++beat)
      if (float pitch = tune[bar / 2][(bar % 2) * 4 + beat]; pitch > 0) Add(music.Notes, at + beat, 0.9, pitch, BELL);
  }
  return music;
}

NoteSequence GameMusic::Drive() {
  enum { BASS, ARP, KICK, SNARE, HAT };
  NoteSequence music{.BeatsPerMinute = 124.0, .LengthBeats = 32.0, .Loop = true};
  music.Instruments = {
      {.Shape = Waveform::Square, .Envelope = {.Attack = 0.005f, .Decay = 0.12f, .Sustain = 0.5f, .Release = 0.05f},
       .Volume = 0.13f, .Duty = 0.3f, .LowPassHz = 700.0f},
      {.Shape = Waveform::Saw, .Envelope = {.Attack = 0.004f, .Decay = 0.09f, .Sustain = 0.2f, .Release = 0.05f},
       .Volume = 0.06f, .LowPassHz = 2400.0f},
      {.Shape = Waveform::Sine, .Envelope = {.Attack = 0.001f, .Decay = 0.16f, .Sustain = 0.0f, .Release = 0.02f},
       .Volume = 0.45f, .GlideSemitones = -24.0f},
      {.Shape = Waveform::Noise, .Envelope = {.Attack = 0.001f, .Decay = 0.12f, .Sustain = 0.0f, .Release = 0.02f},
       .Volume = 0.14f, .LowPassHz = 4500.0f},
      {.Shape = Waveform::Noise, .Envelope = {.Attack = 0.001f, .Decay = 0.03f, .Sustain = 0.0f, .Release = 0.01f},
       .Volume = 0.05f},
  };
  const std::array<Chord, 8> bars{A_MINOR, F, C, G, A_MINOR, F, C, G};
  // Arpeggio steps through the chord and up an octave, a sixteenth note each.
  const std::array<int, 8> steps{0, 1, 2, 3, 2, 1, 2, 3};
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& chord = bars[bar];
    double at = bar * 4.0;
    // The bass jumps an octave on every second eighth: over A_MINOR it alternates 33 and 45.
    for (int eighth = 0; eighth < 8; ++eighth)
      Add(music.Notes, at + eighth * 0.5, 0.4, chord[0] - 24.0f + (eighth % 2 ? 12.0f : 0.0f), BASS);
    for (int sixteenth = 0; sixteenth < 16; ++sixteenth) {
      int step = steps[sixteenth % 8];
      // A chord has only elements 0 to 2, so step 3 must not index it and stands for the root an
      // octave up. With the further octave below, A_MINOR's first four steps sound 69, 72, 76 and
      // 81.
      float pitch = step == 3 ? chord[0] + 12.0f : chord[step];
      // The first sixteenth of each beat is accented; the other three play at 0.7.
      Add(music.Notes, at + sixteenth * 0.25, 0.2, pitch + 12.0f, ARP, sixteenth % 4 ? 0.7f : 1.0f);
    }
    for (int beat = 0; beat < 4; ++beat) {
      Add(music.Notes, at + beat, 0.15, 45.0f, KICK);
      // Beats count from 0, so the snare falls on the second and fourth beat, together with the
      // kick, while the hat fills the half beat after each.
      if (beat % 2) Add(music.Notes, at + beat, 0.12, 60.0f, SNARE);
      Add(music.Notes, at + beat + 0.5, 0.03, 60.0f, HAT);
    }
  }
  return music;
}

}  // namespace game
