// The game's synthesised sounds: every effect is heard and none clips, the engine note is
// at its stated pitch, and the loops go round without a seam.
#include "game/services/GameSounds.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/SoundAnalysis.h"

namespace game {
namespace {

// Judges the synthesised clips by measuring their samples, with no playback: loudness and peak for
// the effects, the dominant frequency for the engine note, and the join of end and start for the
// loops.
constexpr int RATE = engine::AudioClip::SAMPLE_RATE;

TEST(GameSoundsTest, EveryEffectIsHeardWithinFullScaleAndTheChestsDiffer) {
  GameSounds sounds;
  // The cast relies on the sounds being numbered from 0 up to the count without gaps.
  for (int i = 0; i < GAME_SOUND_COUNT; ++i) {
    SCOPED_TRACE(i);
    const auto& samples = sounds.Effect(static_cast<GameSound>(i))->Samples();
    ASSERT_FALSE(samples.empty());
    EXPECT_GT(support::Rms(samples, 0, static_cast<int>(samples.size())), 0.02);
    EXPECT_LE(support::Peak(samples, 0, static_cast<int>(samples.size())), 1.0f);
    EXPECT_LT(samples.size(), static_cast<size_t>(2 * RATE)) << "an effect, not a piece of music";
  }
  EXPECT_NE(sounds.Effect(GameSound::ChestCoins)->Frames(), sounds.Effect(GameSound::ChestCar)->Frames());
}

TEST(GameSoundsTest, TheEngineNoteSoundsAtItsFrequency) {
  GameSounds sounds;
  const auto& note = sounds.EngineNote()->Samples();
  EXPECT_NEAR(support::DominantFrequency(note, 0, static_cast<int>(note.size()), RATE, 30, 400), GameSounds::ENGINE_HZ,
              1.0);
}

TEST(GameSoundsTest, LoopsGoRoundWithoutASeam) {
  GameSounds sounds;
  for (const auto* clip : {&sounds.EngineNote(), &sounds.MenuMusic(), &sounds.DriveMusic()}) {
    const auto& s = (*clip)->Samples();
    // The step below reads the two samples at either end, so shorter clips must stop here.
    ASSERT_GT(s.size(), 2u);
    float across = std::abs(s.front() - s.back());
    // Adds the first and the last step inside the clip. With steps of 0.03 and 0.04 the jump
    // across the join may be at most 0.09, the fixed 0.02 included.
    float step = std::abs(s[1] - s[0]) + std::abs(s[s.size() - 1] - s[s.size() - 2]);
    EXPECT_LE(across, step + 0.02f) << "the jump from the end to the start is no bigger than a step inside";
    EXPECT_LE(support::Peak(s, 0, static_cast<int>(s.size())), 1.0f);
  }
  EXPECT_GT(sounds.MenuMusic()->Seconds(), 10.0);
  EXPECT_GT(sounds.DriveMusic()->Seconds(), 10.0);
}

}  // namespace
}  // namespace game
