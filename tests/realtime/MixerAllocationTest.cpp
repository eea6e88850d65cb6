// What a sound device's thread runs takes no heap block and gives none back, whatever the
// voices do meanwhile: the last reference to a clip that ends mid-block stays with the
// voice until the game's thread releases it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Tone(int frames) {
  std::vector<float> samples(frames);
  for (int i = 0; i < frames; ++i) samples[i] = (i % 100) / 100.0f - 0.5f;
  return std::make_shared<AudioClip>(std::move(samples));
}

struct Clips {
  std::shared_ptr<const AudioClip> Loop = Tone(4800);
  std::vector<std::shared_ptr<const AudioClip>> OneShots;
  Clips() {
    for (int i = 8; i < Mixer::VOICES; ++i) OneShots.push_back(Tone(300 + 97 * i));
  }
};

// Every voice busy: loops gliding in pitch, one-shots whose clips only the mixer holds from
// now on (they end inside a block), a loop fading out to its end. Takes nothing from the heap.
std::vector<VoiceId> StartEveryVoice(Mixer& mixer, Clips& clips) {
  std::vector<VoiceId> loops;
  loops.reserve(8);
  for (int i = 0; i < 8; ++i)
    loops.push_back(mixer.Play(clips.Loop, {.Bus = i % 2 ? AudioBus::Music : AudioBus::Effects,
                                            .Pan = 0.2f * i - 0.8f, .Loop = true, .FadeInSeconds = 0.05f}));
  for (int i = 8; i < Mixer::VOICES; ++i)
    mixer.Play(std::move(clips.OneShots[i - 8]), {.Pitch = 0.5f + 0.1f * i});
  mixer.Stop(loops[0], 0.01f);
  return loops;
}

TEST(MixerAllocationTest, MixingTakesAndFreesNothingAndEndedClipsGoOnTheGamesThread) {
  Mixer mixer;
  Clips clips;
  std::vector<VoiceId> loops = StartEveryVoice(mixer, clips);
  std::vector<float> block(2 * 1024);

  AllocationCount before = AllocationsSoFar();
  for (int i = 0; i < 200; ++i) {
    if (i == 50) mixer.SetBusGain(AudioBus::Music, 0.0f);
    if (i == 60) mixer.SetPaused(true);
    if (i == 70) mixer.SetPaused(false);
    mixer.SetPitch(loops[1], 1.0f + 0.01f * i);
    mixer.Mix(block.data(), i % 3 ? 1024 : 441);
  }
  AllocationCount during = AllocationsSoFar() - before;
  EXPECT_EQ(during.Allocations, 0);
  EXPECT_EQ(during.Frees, 0);
  ASSERT_EQ(mixer.PlayingCount(), 7) << "the one-shots and the stopped loop ended while mixing";

  before = AllocationsSoFar();
  mixer.ReleaseEnded();
  EXPECT_EQ((AllocationsSoFar() - before).Frees, 2 * (Mixer::VOICES - 8))
      << "each ended one-shot's clip and its samples; the stopped loop's clip, shared, stays";
}

// SDL's disk driver runs a real device thread that pulls from the mixer as a speaker would.
TEST(MixerAllocationTest, TheDevicesThreadTakesNothingFromTheHeap) {
  Log::SetStderrEnabled(false);
  TemporaryFolder folder("towline-disk-audio");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", (folder.Path() / "out.raw").c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "5", 1);
  Mixer mixer;
  Clips clips;
  OpenedOutput opened = SdlAudioDevice::Open(mixer);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<AudioOutput>>(opened)) << std::get<std::string>(opened);
  AudioOutput& device = *std::get<std::unique_ptr<AudioOutput>>(opened);
  device.Start();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the thread is up and writing

  device.Lock();
  StartEveryVoice(mixer, clips);
  AllocationCount before = AllocationsSoFar();
  device.Unlock();
  auto playing = [&] {
    device.Lock();
    int count = mixer.PlayingCount();
    device.Unlock();
    return count;
  };
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (playing() > 7 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  AllocationCount during = AllocationsSoFar() - before;
  EXPECT_EQ(playing(), 7) << "the device mixed every one-shot to its end";
  EXPECT_EQ(during.Allocations, 0);
  EXPECT_EQ(during.Frees, 0);
}

}  // namespace
}  // namespace engine
