// The mixer on its own: voices start, end, loop, fade and follow their pitch; ids of ended
// voices touch nothing; buses and pause silence what they should and nothing else.
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Constant(int frames, float value = 0.5f) {
  return std::make_shared<AudioClip>(std::vector<float>(frames, value));
}

// The output is interleaved stereo: frame n has its left sample at 2n and its right at 2n + 1.
// Each call moves the mixer on, so successive calls hear successive stretches of the same voices.
std::vector<float> MixFrames(Mixer& mixer, int frames) {
  std::vector<float> out(2 * frames);
  mixer.Mix(out.data(), frames);
  return out;
}

TEST(MixerTest, AClipPlaysCentredOnBothSidesAndItsVoiceEndsWithIt) {
  Mixer mixer;
  VoiceId voice = mixer.Play(Constant(100), {.Volume = 0.5f});
  ASSERT_TRUE(voice);
  auto out = MixFrames(mixer, 150);
  // Clip value 0.5 times volume 0.5. A centred voice reaches both sides at its full level.
  EXPECT_FLOAT_EQ(out[2 * 10], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 10 + 1], 0.25f);
  EXPECT_FLOAT_EQ(out[2 * 120], 0.0f) << "silent after the clip";
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(MixerTest, ALoopRunsOnUntilStoppedAndTheStopFadesOut) {
  Mixer mixer;
  VoiceId voice = mixer.Play(Constant(100), {.Loop = true});
  auto out = MixFrames(mixer, 1000);
  // Frame 999 is the last of the tenth pass through the 100-frame clip.
  EXPECT_FLOAT_EQ(out[2 * 999], 0.5f);
  mixer.Stop(voice, 0.01f);  // 480 frames
  out = MixFrames(mixer, 1000);
  EXPECT_GT(out[2 * 100], 0.0f);
  EXPECT_LT(out[2 * 100], 0.5f);
  EXPECT_FLOAT_EQ(out[2 * 600], 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(MixerTest, PitchTwoPlaysAClipInHalfItsLength) {
  Mixer mixer;
  VoiceId voice = mixer.Play(Constant(1000), {.Pitch = 2.0f});
  // At double pitch the 1000 frames last 500 of output: after 490 the voice is at 980 and still
  // playing, and the next 20 take it past the end.
  MixFrames(mixer, 490);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  MixFrames(mixer, 20);
  EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(MixerTest, AnEndedVoicesIdLeavesTheVoiceInItsSlotAlone) {
  Mixer mixer;
  VoiceId old = mixer.Play(Constant(10), {});
  MixFrames(mixer, 20);
  VoiceId next = mixer.Play(Constant(100), {.Loop = true});
  ASSERT_EQ(next.Slot, old.Slot) << "the slot is reused";
  // Both calls use the id of the ended voice. They have to be ignored although its slot is
  // occupied again, so an id must identify more than the slot.
  mixer.Stop(old, 0.0f);
  mixer.SetVolume(old, 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(next));
  // Reads the end of a 600-frame block, where a stop or volume change that wrongly reached the new
  // voice would have had time to show.
  EXPECT_FLOAT_EQ(MixFrames(mixer, 600)[2 * 599], 0.5f);
}

TEST(MixerTest, AMutedBusSilencesItsVoicesOnlyAndTheyGoOnMeanwhile) {
  Mixer mixer;
  mixer.Play(Constant(48000, 0.25f), {.Bus = AudioBus::Music, .Loop = true});
  VoiceId effect = mixer.Play(Constant(48000, 0.125f), {.Bus = AudioBus::Effects});
  mixer.SetBusGain(AudioBus::Music, 0.0f);
  MixFrames(mixer, 800);  // the block the change lands in
  // The music is gone and the effect keeps its full 0.125. The level is read from the block after
  // the change, once the new gain has settled.
  EXPECT_FLOAT_EQ(MixFrames(mixer, 800)[0], 0.125f);
  mixer.SetBusGain(AudioBus::Effects, 0.0f);
  MixFrames(mixer, 800);
  EXPECT_FLOAT_EQ(MixFrames(mixer, 800)[0], 0.0f);
  // 3200 of its 48000 frames have passed by now; being muted doesn't end a voice.
  EXPECT_TRUE(mixer.IsPlaying(effect));
  mixer.SetBusGain(AudioBus::Music, 1.0f);
  MixFrames(mixer, 800);
  EXPECT_FLOAT_EQ(MixFrames(mixer, 800)[0], 0.25f);
}

TEST(MixerTest, APausedMixerIsSilentAndHoldsItsVoicesWhereTheyAre) {
  Mixer mixer;
  VoiceId voice = mixer.Play(Constant(1000), {});
  MixFrames(mixer, 900);
  mixer.SetPaused(true);
  // Far more than the 100 frames the clip has left, so a voice that moved on during the pause
  // would have ended here.
  EXPECT_FLOAT_EQ(MixFrames(mixer, 5000)[0], 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(voice));
  mixer.SetPaused(false);
  auto out = MixFrames(mixer, 200);
  EXPECT_FLOAT_EQ(out[2 * 50], 0.5f) << "the last hundred frames";
  EXPECT_FLOAT_EQ(out[2 * 150], 0.0f);
}

TEST(MixerTest, TheMixIsClampedAndFullVoicesRefuseMore) {
  Mixer mixer;
  for (int i = 0; i < Mixer::VOICES; ++i) ASSERT_TRUE(mixer.Play(Constant(1000, 0.9f), {}));
  EXPECT_FALSE(mixer.Play(Constant(1000), {}));
  // The voices add up to more than full scale at 0.9 each, and the sum is cut to 1.
  EXPECT_FLOAT_EQ(MixFrames(mixer, 10)[0], 1.0f);
  EXPECT_FALSE(mixer.Play(nullptr, {}));
}

TEST(MixerTest, PanMovesAVoiceToOneSide) {
  Mixer mixer;
  mixer.Play(Constant(1000), {.Pan = -1.0f});
  auto out = MixFrames(mixer, 10);
  // Louder than the 0.5 a centred voice has on each side: panning raises the near side as well as
  // emptying the far one.
  EXPECT_GT(out[0], 0.5f);
  EXPECT_NEAR(out[1], 0.0f, 1e-6);
}

}  // namespace
}  // namespace engine
