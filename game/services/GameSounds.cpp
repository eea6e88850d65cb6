/*
 * Renders the game's effects, car loops and music into audio clips when a GameSounds is
 * constructed, and keeps them for its accessors to hand out. An effect is a set of instruments
 * plus notes that refer to them by position, which Render turns into one clip. The engine and tyre
 * loops take the same path but also give a loop length, while the music arrives as finished
 * sequences from GameMusic. The instrument constants are shared between effects, so tuning one can
 * change several sounds.
 */
#include "game/services/GameSounds.h"

#include <cmath>
#include <utility>

#include "engine/audio/Synthesizer.h"
#include "game/services/GameMusic.h"

namespace game {

namespace {

using engine::Envelope;
using engine::Instrument;
using engine::Note;
using engine::NoteSequence;
using engine::Waveform;

// Effects are written at 60 beats a minute, so their beats read as seconds.
GameSounds::Clip Render(std::vector<Instrument> instruments, std::vector<Note> notes, bool loop = false,
                        double seconds = 0.0) {
  // The one-shot effects leave `seconds` at 0; the two car loops pass a length, which has to equal
  // that of their notes to leave no silent gap.
  NoteSequence sequence{.BeatsPerMinute = 60.0, .LengthBeats = seconds, .Loop = loop,
                        .Instruments = std::move(instruments), .Notes = std::move(notes)};
  return std::make_shared<engine::AudioClip>(engine::Synthesizer::Render(sequence));
}

// A short percussive envelope: up at once, down over `decay` seconds.
Envelope Pluck(float decay) { return {.Attack = 0.002f, .Decay = decay, .Sustain = 0.0f, .Release = 0.02f}; }

// The note number of `hz`, for sounds tuned in Hz rather than on the scale.
float PitchOf(float hz) { return 69.0f + 12.0f * std::log2(hz / 440.0f); }

// Heard in the key, doubled coins, roulette winner and level complete effects.
const Instrument CHIME{.Shape = Waveform::Triangle, .Envelope = Pluck(0.18f), .Volume = 0.45f};
// CoinRun writes its notes for instrument 0, so this stands first in the list unless Join
// renumbers them.
const Instrument COIN{.Shape = Waveform::Square, .Envelope = Pluck(0.12f), .Volume = 0.22f, .Duty = 0.25f};
const Instrument NOISE_HIT{.Shape = Waveform::Noise, .Envelope = Pluck(0.25f), .Volume = 0.42f, .LowPassHz = 1800.0f};
const Instrument THUMP{.Shape = Waveform::Sine, .Envelope = Pluck(0.3f), .Volume = 0.45f, .GlideSemitones = -14.0f};
// Opens both chest effects, lasting 0.3 seconds before the reward is heard.
const Instrument CREAK{.Shape = Waveform::Saw, .Envelope = {.Attack = 0.03f, .Decay = 0.2f, .Sustain = 0.3f, .Release = 0.05f},
                       .Volume = 0.25f, .GlideSemitones = 5.0f, .VibratoHz = 18.0f, .VibratoSemitones = 0.6f,
                       .LowPassHz = 1200.0f};
// Used by four effects; the two level endings adjust copies of it, which leaves the chest and
// roulette sounds as they are.
const Instrument BRASS{.Shape = Waveform::Saw, .Envelope = {.Attack = 0.02f, .Decay = 0.15f, .Sustain = 0.6f, .Release = 0.25f},
                       .Volume = 0.28f, .VibratoHz = 5.5f, .VibratoSemitones = 0.15f, .LowPassHz = 2600.0f};
const Instrument BLIP{.Shape = Waveform::Sine, .Envelope = Pluck(0.05f), .Volume = 0.4f};

// Coins falling one after another, each pair of notes a little higher than the last.
std::vector<Note> CoinRun(int coins, double gap, float from) {
  std::vector<Note> notes;
  for (int i = 0; i < coins; ++i) {
    // The rise starts over after four coins: six coins from 83 begin at 83, 84, 85, 86, 83 and 84.
    float pitch = from + static_cast<float>(i % 4);
    notes.push_back({.Start = i * gap, .Length = 0.04, .Pitch = pitch, .Instrument = 0});
    // The second note of a coin is five semitones higher and ends 0.17 seconds after the coin
    // starts. With gaps of 0.07 to 0.09, as used below, neighbouring coins overlap.
    notes.push_back({.Start = i * gap + 0.05, .Length = 0.12, .Pitch = pitch + 5.0f, .Instrument = 0});
  }
  return notes;
}

// Lays `b` over `a`, moved by `offset` seconds and played entirely on `instrument`; the notes of
// `a` keep their own times and instruments.
std::vector<Note> Join(std::vector<Note> a, const std::vector<Note>& b, double offset, int instrument) {
  // Each note is copied, so the caller's `b` stays unchanged.
  for (Note n : b) {
    n.Start += offset;
    n.Instrument = instrument;
    a.push_back(n);
  }
  return a;
}

// Notes that name no instrument play the first in the list, and an index given must lie within
// that list.
GameSounds::Clip MakeEffect(GameSound sound) {
  switch (sound) {
    case GameSound::Tap:
      return Render({BLIP}, {{.Length = 0.03, .Pitch = 84.0f}});
    // Three layers start almost together, and the last note repeats the noise at half velocity
    // after 0.12 seconds, like a second impact.
    case GameSound::Crash:
      return Render({NOISE_HIT, THUMP, {.Shape = Waveform::Square, .Envelope = Pluck(0.2f), .Volume = 0.2f,
                                        .GlideSemitones = -12.0f, .LowPassHz = 900.0f}},
                    {{.Length = 0.35, .Pitch = 60.0f}, {.Length = 0.3, .Pitch = 33.0f, .Instrument = 1},
                     {.Start = 0.02, .Length = 0.25, .Pitch = 40.0f, .Instrument = 2},
                     {.Start = 0.12, .Length = 0.2, .Pitch = 60.0f, .Velocity = 0.5f}});
    // A low knock with a noise burst, then two softer bounces, the second five semitones lower
    // than the first.
    case GameSound::CargoLost:
      return Render({{.Shape = Waveform::Triangle, .Envelope = Pluck(0.15f), .Volume = 0.6f, .GlideSemitones = -12.0f},
                     {.Shape = Waveform::Noise, .Envelope = Pluck(0.1f), .Volume = 0.4f, .LowPassHz = 900.0f},
                     {.Shape = Waveform::Sine, .Envelope = Pluck(0.16f), .Volume = 0.3f}},
                    {{.Length = 0.15, .Pitch = 45.0f}, {.Length = 0.1, .Pitch = 60.0f, .Instrument = 1},
                     {.Start = 0.1, .Length = 0.1, .Pitch = 67.0f, .Instrument = 2},
                     {.Start = 0.22, .Length = 0.2, .Pitch = 62.0f, .Instrument = 2}});
    // Two quick notes lead up to a pair held together from 0.14 seconds.
    case GameSound::KeyCaught:
      return Render({CHIME}, {{.Length = 0.06, .Pitch = 79.0f}, {.Start = 0.07, .Length = 0.06, .Pitch = 84.0f},
                              {.Start = 0.14, .Length = 0.3, .Pitch = 88.0f}, {.Start = 0.14, .Length = 0.3, .Pitch = 91.0f}});
    case GameSound::CoinsCounted:
      return Render({COIN}, CoinRun(6, 0.09, 83.0f));
    // The tenth coin starts at 9 * 0.07 = 0.63 seconds and rings until 0.80, so the chord at 0.72
    // comes in over its tail. Join puts the chord on instrument 1, the chime.
    case GameSound::CoinsDoubled:
      return Render({COIN, CHIME}, Join(CoinRun(10, 0.07, 86.0f),
                                        {{.Length = 0.5, .Pitch = 84.0f, .Velocity = 0.5f},
                                         {.Length = 0.5, .Pitch = 88.0f, .Velocity = 0.5f},
                                         {.Length = 0.5, .Pitch = 91.0f, .Velocity = 0.5f}},
                                        0.72, 1));
    // The coins begin as the creak's note ends at 0.3 seconds. Join moves them from instrument 0
    // to 1, because the creak takes the first place here.
    case GameSound::ChestCoins:
      return Render({CREAK, COIN}, Join({{.Length = 0.3, .Pitch = 43.0f}}, CoinRun(5, 0.08, 83.0f), 0.3, 1));
    // Same creak as for coins, but followed by a rising brass figure that ends on two notes held
    // together.
    case GameSound::ChestCar:
      return Render({CREAK, BRASS}, {{.Length = 0.3, .Pitch = 43.0f}, {.Start = 0.3, .Length = 0.12, .Pitch = 67.0f, .Instrument = 1},
                                      {.Start = 0.43, .Length = 0.12, .Pitch = 72.0f, .Instrument = 1},
                                      {.Start = 0.56, .Length = 0.12, .Pitch = 76.0f, .Instrument = 1},
                                      {.Start = 0.69, .Length = 0.7, .Pitch = 79.0f, .Instrument = 1},
                                      {.Start = 0.69, .Length = 0.7, .Pitch = 84.0f, .Instrument = 1}});
    case GameSound::RouletteTick:
      return Render({{.Shape = Waveform::Square, .Envelope = Pluck(0.02f), .Volume = 0.2f}}, {{.Length = 0.015, .Pitch = 96.0f}});
    case GameSound::RouletteWinner:
      return Render({BRASS, CHIME}, {{.Length = 0.1, .Pitch = 72.0f}, {.Start = 0.1, .Length = 0.1, .Pitch = 76.0f},
                                      {.Start = 0.2, .Length = 0.5, .Pitch = 79.0f}, {.Start = 0.2, .Length = 0.5, .Pitch = 84.0f},
                                      {.Start = 0.2, .Length = 0.4, .Pitch = 96.0f, .Instrument = 1}});
    // The same instrument as a tap, eight semitones lower and held longer, which tells the two
    // apart.
    case GameSound::CountdownTick:
      return Render({BLIP}, {{.Length = 0.08, .Pitch = 76.0f}});
    case GameSound::LevelComplete: {
      // A copy, since the constant is shared and only this effect wants the brass louder.
      Instrument fanfare = BRASS;
      fanfare.Volume = 0.4f;
      // The first hit in octaves, so the moment of arrival is the loudest.
      return Render({fanfare, CHIME},
                    {{.Length = 0.12, .Pitch = 72.0f}, {.Length = 0.12, .Pitch = 60.0f},
                     {.Start = 0.13, .Length = 0.12, .Pitch = 76.0f}, {.Start = 0.26, .Length = 0.12, .Pitch = 79.0f},
                     {.Start = 0.39, .Length = 0.8, .Pitch = 84.0f, .Velocity = 0.65f},
                     {.Start = 0.39, .Length = 0.8, .Pitch = 76.0f, .Velocity = 0.65f},
                     {.Start = 0.39, .Length = 0.8, .Pitch = 79.0f, .Velocity = 0.65f},
                     {.Start = 0.39, .Length = 0.6, .Pitch = 96.0f, .Velocity = 0.6f, .Instrument = 1}});
    }
    // Four notes step down a semitone at a time, from 67 to 64.
    case GameSound::LevelFailed: {
      Instrument sad = BRASS;
      sad.LowPassHz = 1400.0f;
      // Copied after the filter is lowered, so the last note keeps the duller tone and adds only a
      // downward glide and wider vibrato.
      Instrument sagging = sad;
      sagging.GlideSemitones = -1.0f;
      sagging.VibratoSemitones = 0.35f;
      return Render({sad, sagging}, {{.Length = 0.25, .Pitch = 67.0f}, {.Start = 0.28, .Length = 0.25, .Pitch = 66.0f},
                                      {.Start = 0.56, .Length = 0.25, .Pitch = 65.0f},
                                      {.Start = 0.84, .Length = 0.7, .Pitch = 64.0f, .Instrument = 1}});
    }
  }
  // Every present GameSound returns above. A new one without a case would end here, and its effect
  // would be a null clip.
  return nullptr;
}

// Whole periods of a rich low note with no envelope, so the loop has no seam and its pitch
// is the playback rate times ENGINE_HZ.
GameSounds::Clip MakeEngineNote() {
  Instrument engine{.Shape = Waveform::Harmonics, .Envelope = {.Attack = 0.0f, .Decay = 0.0f, .Sustain = 1.0f, .Release = 0.0f},
                    .Volume = 0.25f, .Harmonics = {1.0f, 0.55f, 0.4f, 0.28f, 0.18f, 0.12f, 0.08f, 0.05f}};
  // Ten periods at 50 Hz last 0.2 seconds. The count must stay whole: 10.5 periods would end half
  // a wave away from the start and click at each repeat.
  const double seconds = 10.0 / GameSounds::ENGINE_HZ;
  // PitchOf gives a fractional note number, about 31.35 for 50 Hz; rounding it would detune the
  // note and spoil the whole periods.
  return Render({engine}, {{.Length = seconds, .Pitch = PitchOf(GameSounds::ENGINE_HZ)}}, true, seconds);
}

// A high wavering squeal over filtered hiss: tyres sliding under the brakes.
GameSounds::Clip MakeTyres() {
  // With no attack or release the level is the same at both ends of the loop, so it doesn't pulse
  // at each repeat.
  const Envelope held{.Attack = 0.0f, .Decay = 0.0f, .Sustain = 1.0f, .Release = 0.0f};
  Instrument squeal{.Shape = Waveform::Sine, .Envelope = held, .Volume = 0.35f, .VibratoHz = 8.0f, .VibratoSemitones = 0.3f};
  Instrument hiss{.Shape = Waveform::Noise, .Envelope = held, .Volume = 0.25f, .LowPassHz = 3500.0f};
  // Half a second holds four whole turns of the 8 Hz vibrato, so the waver carries on over the
  // loop point; 0.55 seconds would hold 4.4 and break it.
  return Render({squeal, hiss}, {{.Length = 0.5, .Pitch = PitchOf(2200.0f)}, {.Length = 0.5, .Pitch = 60.0f, .Instrument = 1}},
                true, 0.5);
}

}  // namespace

GameSounds::GameSounds() {
  // Slots follow the enum's values, which Effect uses as its index. GAME_SOUND_COUNT is taken from
  // LevelFailed, so that must remain the last enumerator.
  for (int i = 0; i < GAME_SOUND_COUNT; ++i) effects[i] = MakeEffect(static_cast<GameSound>(i));
  engineNote = MakeEngineNote();
  tyres = MakeTyres();
  // Bypasses the local Render, which would force 60 beats a minute on a piece that carries its own
  // tempo and length.
  menuMusic = std::make_shared<engine::AudioClip>(engine::Synthesizer::Render(GameMusic::Menu()));
  driveMusic = std::make_shared<engine::AudioClip>(engine::Synthesizer::Render(GameMusic::Drive()));
}

}  // namespace game
