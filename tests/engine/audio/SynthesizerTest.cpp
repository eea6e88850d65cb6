// The synthesiser: notes sound at their pitch for their length, loops have no seam, and the
// same data makes the same clip.
#include "engine/audio/Synthesizer.h"

#include <gtest/gtest.h>

#include "tests/support/SoundAnalysis.h"

namespace engine {
namespace {

constexpr int RATE = AudioClip::SAMPLE_RATE;

// At 60 beats a minute a beat is a second, so the note is held for 0.5 s of a 1 s sequence. With
// no attack or decay and full sustain the level is flat while held, then falls over 0.1 s.
NoteSequence OneNote(Waveform shape, float pitch, bool loop) {
  Instrument tone{.Shape = shape, .Envelope = {.Attack = 0.0f, .Decay = 0.0f, .Sustain = 1.0f, .Release = 0.1f}};
  return {.BeatsPerMinute = 60.0, .LengthBeats = 1.0, .Loop = loop, .Instruments = {tone},
          .Notes = {{.Start = 0.0, .Length = 0.5, .Pitch = pitch}}};
}

TEST(SynthesizerTest, ANoteSoundsAtItsPitchWhileHeldAndFadesOverItsRelease) {
  struct Case {
    Waveform shape;
    float pitch;
    double hz;
  } cases[] = {
      {Waveform::Sine, 69.0f, 440.0},      // A
      {Waveform::Square, 57.0f, 220.0},    // an octave down
      {Waveform::Saw, 45.0f, 110.0},
      {Waveform::Triangle, 64.0f, 329.6},  // E
  };
  for (const Case& c : cases) {
    AudioClip clip = Synthesizer::Render(OneNote(c.shape, c.pitch, false));
    ASSERT_EQ(clip.Frames(), RATE);
    // Analyses the held half alone. The expected pitches follow 440 Hz at 69 with twelve steps to
    // the octave: 64 is five steps down, 440 × 2^(-5/12) = 329.6.
    EXPECT_NEAR(support::DominantFrequency(clip.Samples(), 0, RATE / 2, RATE, 50, 1000), c.hz, 1.5);
    // Compares the first 10 ms of the release with 10 ms starting 80 ms into it.
    EXPECT_GT(support::Rms(clip.Samples(), RATE / 2, RATE / 2 + 480), support::Rms(clip.Samples(), RATE / 2 + 3840, RATE / 2 + 4320));
    // The release ends at 0.5 + 0.1 = 0.6 s; ten samples are left as a margin.
    EXPECT_EQ(support::Peak(clip.Samples(), RATE * 6 / 10 + 10, RATE), 0.0f) << "silent after the release";
  }
}

TEST(SynthesizerTest, ALoopsTailWrapsToItsStartAndAOneShotGrowsToHoldIt) {
  auto sequence = OneNote(Waveform::Sine, 69.0f, true);
  sequence.Notes[0].Start = 0.9;  // rings 0.1 s past the end held and 0.1 s of release
  AudioClip loop = Synthesizer::Render(sequence);
  EXPECT_EQ(loop.Frames(), RATE);
  // The first 50 ms sound although the note starts at 0.9 s: what passes the end of the loop is
  // added at its beginning.
  EXPECT_GT(support::Rms(loop.Samples(), 0, RATE / 20), 0.1);
  sequence.Loop = false;
  AudioClip shot = Synthesizer::Render(sequence);
  // The note is held until 1.4 s and released until 1.5 s, so the clip outgrows its one-beat
  // length.
  EXPECT_EQ(shot.Frames(), RATE * 15 / 10);
  EXPECT_EQ(support::Peak(shot.Samples(), 0, RATE / 2), 0.0f);
}

TEST(SynthesizerTest, NoiseIsTheSameOnEveryRenderAndABadInstrumentIsAnError) {
  auto sequence = OneNote(Waveform::Noise, 60.0f, false);
  EXPECT_EQ(Synthesizer::Render(sequence).Samples(), Synthesizer::Render(sequence).Samples());
  // Uniform values between -0.5 and 0.5 have an RMS of 0.5 / √3, about 0.29.
  EXPECT_GT(support::Rms(Synthesizer::Render(sequence).Samples(), 0, RATE / 2), 0.25) << "uniform noise at half volume";
  // The sequence has a single instrument, at index 0.
  sequence.Notes[0].Instrument = 3;
  EXPECT_THROW(Synthesizer::Render(sequence), std::out_of_range);
}

TEST(SynthesizerTest, EnvelopeRisesFallsToSustainAndReleases) {
  Envelope e{.Attack = 0.1f, .Decay = 0.1f, .Sustain = 0.5f, .Release = 0.2f};
  // The first argument is the time since the note began, the second how long it is held. Halfway
  // through the attack the level is 0.5.
  EXPECT_FLOAT_EQ(e.Level(0.05, 1.0), 0.5f);
  EXPECT_FLOAT_EQ(e.Level(0.1, 1.0), 1.0f);
  EXPECT_FLOAT_EQ(e.Level(0.15, 1.0), 0.75f);
  EXPECT_FLOAT_EQ(e.Level(0.5, 1.0), 0.5f);
  // 0.1 s into a 0.2 s release from the sustain level: 0.5 × 0.5 = 0.25.
  EXPECT_FLOAT_EQ(e.Level(1.1, 1.0), 0.25f);
  EXPECT_FLOAT_EQ(e.Level(1.3, 1.0), 0.0f);
  // Let go at 0.05 s, the level is 0.5. A quarter of the release later it is 0.5 × 0.75 = 0.375.
  EXPECT_FLOAT_EQ(e.Level(0.1, 0.05), 0.375f) << "released during the attack: from where it was";
}

}  // namespace
}  // namespace engine
