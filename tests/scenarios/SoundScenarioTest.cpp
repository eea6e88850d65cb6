// What a run sounds like, rendered with --audio-out: the file is exactly the run's frames
// long, so a sound can be found at the frame whose log shows its event. Without a sound
// device a windowed run says so and plays.
#include <filesystem>
#include <string>

#include "ScenarioRun.h"
#include "tests/support/SoundAnalysis.h"

namespace scenarios {
namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int RATE = 48000;

TEST(SoundScenarioTest, TheFileHoldsEveryFrameOfTheRunAtFortyEightKilohertzStereo) {
  ScenarioRun run;
  auto result = run.Run("Menu.script", {"--audio-out", "run.wav"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  auto wav = support::ReadWav(run.Folder() / "run.wav");
  ASSERT_TRUE(wav.Error.empty()) << wav.Error;
  EXPECT_EQ(wav.SampleRate, RATE);
  EXPECT_EQ(wav.Frames(), wav.FrameStart(result.dump["frame"].get<long>() + 1, FRAME));
}

TEST(SoundScenarioTest, AFileThatCannotBeWrittenIsABadArgument) {
  ScenarioRun run;
  auto result = run.Run("Menu.script", {"--audio-out", "no-such-folder/run.wav"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.errors.find("no-such-folder"), std::string::npos) << result.errors;
}

TEST(SoundScenarioTest, WithoutASoundDeviceTheGamePlaysAndSaysSo) {
  for (const char* driver : {"dummy", "none"}) {
    SCOPED_TRACE(driver);
    ScenarioRun run;
    auto result = run.RunInWindow("ClickToGame.script", {{"SDL_AUDIODRIVER", driver}});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.errors.find("No sound device"), std::string::npos) << result.errors;
    EXPECT_EQ(result.dump["activeScene"], "01_01");
  }
}

}  // namespace
}  // namespace scenarios
