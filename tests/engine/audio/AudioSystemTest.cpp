// The audio system on a headless engine, rendering to a WAV file: each frame adds exactly
// its real time of samples, also at time scale 0; music crossfades and goes on when asked
// again; muting and the pause notification silence at once. An output opened on a thread of
// its own comes in at a frame's end with what was set before it.
#include "engine/audio/AudioSystem.h"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "engine/audio/WavFileOutput.h"
#include "tests/support/SoundAnalysis.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine {
namespace {

// One second of sound in frames. A 1/60 s engine frame is 800 of them, so sample positions below
// can be worked out from the number of steps.
constexpr int RATE = AudioClip::SAMPLE_RATE;

// A clip of one constant value, so a sample read back from the file is the sum of the gains in
// force at that moment, whatever position the clip has reached.
std::shared_ptr<const AudioClip> Level(float value, int frames = RATE) {
  return std::make_shared<AudioClip>(std::vector<float>(frames, value));
}

// Counts what the system asks of it.
class CountingOutput : public AudioOutput {
 public:
  // The counters belong to the test, because the system takes ownership of the output and the test
  // still has to read them afterwards.
  CountingOutput(int& starts, int& frames) : starts(starts), frames(frames) {}
  void Start() override { ++starts; }
  void FrameDone(double) override { ++frames; }

 private:
  int& starts;
  int& frames;
};

class AudioSystemTest : public testing::EngineFixture {
 protected:
  // Frames until `done`, a second of real time at most, as the opening thread takes its time.
  void StepUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    // The condition is checked before the first step, so one that already holds runs no frame.
    // Running out of time returns quietly; the caller has to check the result itself.
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  std::filesystem::path file = dataDir / "out.wav";

  AudioSystem& Audio() { return AudioSystem::Current(); }
  // The output draws from the system's own mixer. It is checked before being handed over, because
  // the error text can't be read here once it has moved.
  void RenderToFile() {
    auto output = std::make_unique<WavFileOutput>(Audio().MixerForOutput(), file);
    ASSERT_TRUE(output->IsOpen()) << output->Error();
    Audio().SetOutput(std::move(output));
  }
  // Takes the output away before reading, so the file is read after the last write to it.
  support::WavFile Finish() {
    Audio().SetOutput(nullptr);
    return support::ReadWav(file);
  }
};

TEST_F(AudioSystemTest, EveryFrameAddsItsRealTimeOfSoundAlsoAtTimeScaleZero) {
  RenderToFile();
  Step(30);
  Time::SetTimeScale(0.0f);
  Step(30);
  Step(3, 0.025);  // frames that do not divide the rate evenly
  Step(1, 2.0);    // cut to the longest frame
  auto wav = Finish();
  ASSERT_TRUE(wav.Error.empty()) << wav.Error;
  EXPECT_EQ(wav.SampleRate, RATE);
  // 60 frames of 800 samples, then 3 of 0.025 s × 48000 = 1200 each, then the 2 s frame cut to 1/3
  // s, which is 16000.
  EXPECT_EQ(wav.Frames(), 60 * 800 + 3600 + 16000);
}

TEST_F(AudioSystemTest, ASoundPlayedInAFrameStartsAtThatFramesFirstSample) {
  RenderToFile();
  Step(10);
  Audio().Play(Level(0.5f, 100), {});
  Step(2);
  auto wav = Finish();
  // Ten frames have gone by before Play, so the sound belongs to the eleventh, at sample 10 × 800
  // = 8000. The 100-sample clip fills 8000 to 8099, and 8100 is silent again.
  int start = wav.FrameStart(11, 1.0 / 60.0);
  EXPECT_EQ(wav.Left[start - 1], 0.0f);
  EXPECT_NEAR(wav.Left[start], 0.5f, 1e-4);
  EXPECT_EQ(wav.Left[start + 100], 0.0f);
}

TEST_F(AudioSystemTest, MusicCrossfadesToANewLoopAndTheSameLoopGoesOn) {
  RenderToFile();
  auto menu = Level(0.25f), drive = Level(0.125f);
  Audio().PlayMusic(menu, 1.0f, 0.5f);
  Step(60);
  Audio().PlayMusic(menu, 1.0f, 0.5f);
  Step(60);
  Audio().PlayMusic(drive, 1.0f, 0.5f);
  Step(60);
  auto wav = Finish();
  // 0.25 s into a 0.5 s fade the gain is one half: 0.25 × 0.5 = 0.125.
  EXPECT_NEAR(wav.Left[RATE / 4], 0.125f, 1e-3) << "fading in";
  EXPECT_NEAR(wav.Left[RATE * 3 / 2], 0.25f, 1e-3) << "asked again, it did not restart";
  // The third request comes at 2 s, so 0.25 s later the old loop is down to 0.25 × 0.5 = 0.125 and
  // the new one is up to 0.125 × 0.5 = 0.0625.
  EXPECT_NEAR(wav.Left[2 * RATE + RATE / 4], 0.125f + 0.0625f, 1e-3) << "half way through the crossfade";
  EXPECT_NEAR(wav.Left[3 * RATE - 10], 0.125f, 1e-3);
}

TEST_F(AudioSystemTest, AMutedBusAndAPausedApplicationAreSilentAtOnce) {
  RenderToFile();
  Audio().PlayMusic(Level(0.25f), 1.0f, 0.0f);
  // The effect has a different level from the music, so each sum tells which of the two is heard.
  // Its ten seconds outlast the 50 frames stepped.
  Audio().Play(Level(0.125f, 10 * RATE), {});
  Step(10);
  Audio().SetBusMuted(AudioBus::Music, true);
  Step(10);
  Audio().SetBusMuted(AudioBus::Effects, true);
  Step(10);
  engine.NotifyPause(true);
  // Both buses are unmuted while paused, so the silence around frame 35 comes from the pause
  // alone, and the sound after resuming shows that the unmuting was kept.
  Audio().SetBusMuted(AudioBus::Music, false);
  Audio().SetBusMuted(AudioBus::Effects, false);
  Step(10);
  engine.NotifyPause(false);
  Step(10);
  auto wav = Finish();
  // Reads the middle of a frame's 800 samples, and the frames asked for lie in the middle of each
  // stretch of ten, away from the changes.
  auto at = [&](long frame) { return wav.Left[wav.FrameStart(frame, 1.0 / 60.0) + 400]; };
  EXPECT_NEAR(at(5), 0.375f, 1e-3);
  EXPECT_NEAR(at(15), 0.125f, 1e-3) << "music muted";
  EXPECT_EQ(at(25), 0.0f) << "both muted";
  EXPECT_EQ(at(35), 0.0f) << "paused";
  EXPECT_NEAR(at(45), 0.375f, 1e-3) << "resumed";
}

TEST_F(AudioSystemTest, WithoutAnOutputNothingPlays) {
  EXPECT_FALSE(Audio().HasOutput());
  EXPECT_FALSE(Audio().Play(Level(0.5f), {}));
  Audio().PlayMusic(Level(0.5f), 1.0f, 0.0f);
  Step(5);
  // The music request leaves no voice behind either, so nothing is waiting to sound when an output
  // comes later.
  EXPECT_EQ(Audio().MixerForOutput().PlayingCount(), 0);
}

TEST_F(AudioSystemTest, AnOutputOpenedOnItsOwnThreadComesInAtAFramesEndWithWhatWasSetBefore) {
  std::promise<void> go;
  // Holds the opening thread until the promise is fulfilled, so the mute, the pause and three
  // frames are certain to happen while the output is still opening.
  std::shared_future<void> opened = go.get_future().share();
  int starts = 0, frames = 0;
  std::thread::id openedOn;
  // The future is captured by value to give the opening thread its own copy; the other names refer
  // to the test's variables.
  Audio().OpenOutput([&, opened]() -> OpenedOutput {
    opened.wait();
    openedOn = std::this_thread::get_id();
    return std::make_unique<CountingOutput>(starts, frames);
  });
  Audio().SetBusMuted(AudioBus::Music, true);
  engine.NotifyPause(true);
  Step(3);
  EXPECT_FALSE(Audio().HasOutput()) << "still opening";
  EXPECT_FALSE(Audio().Play(Level(0.5f), {}));
  go.set_value();
  StepUntil([&] { return Audio().HasOutput(); });
  ASSERT_TRUE(Audio().HasOutput());
  EXPECT_NE(openedOn, std::this_thread::get_id());
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(frames, 1) << "it came in at the end of a frame, its first";
  EXPECT_EQ(Audio().MixerForOutput().BusGain(AudioBus::Music), 0.0f);
  EXPECT_TRUE(Audio().MixerForOutput().Paused());
  Step(2);
  EXPECT_EQ(starts, 1);
  // The frame it came in with plus the two stepped since. The start count stays at one, so later
  // frames don't start it again.
  EXPECT_EQ(frames, 3);
}

TEST_F(AudioSystemTest, AnOutputThatCannotOpenIsAWarningOnceAndNoOutput) {
  Log::ClearMemory();
  Audio().OpenOutput([] { return OpenedOutput("No sound device (none here)"); });
  StepUntil([] { return Log::Contains("none here"); });
  // More frames after the warning, to show that the failed opening is neither reported again nor
  // retried with a second message.
  Step(3);
  EXPECT_EQ(Log::CountContaining("No sound device (none here)"), 1);
  EXPECT_EQ(Log::Entries().back().level, LogLevel::Warning);
  EXPECT_FALSE(Audio().HasOutput());
}

TEST_F(AudioSystemTest, AFileThatCannotBeWrittenSaysWhy) {
  // The parent folder doesn't exist. The constructor doesn't throw: the failure shows in IsOpen,
  // and the message carries the path.
  WavFileOutput output(Audio().MixerForOutput(), dataDir / "no-such-folder" / "out.wav");
  EXPECT_FALSE(output.IsOpen());
  EXPECT_NE(output.Error().find("no-such-folder"), std::string::npos) << output.Error();
}

}  // namespace
}  // namespace engine
