// What a run sounds like, rendered with --audio-out: the file is exactly the run's frames
// long, so a sound can be found at the frame whose log shows its event. Runs that measure
// the effects turn the music off in the stored progress, as a player would.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ScenarioRun.h"
#include "tests/support/SoundAnalysis.h"

namespace scenarios {
namespace {

constexpr double FRAME = 1.0 / 60.0;
constexpr int RATE = 48000;
const std::string GAME_KEY = "Progress+Game+_game";

struct Switches {
  bool music = true;
  bool sound = true;
};

// A player at `level` with the music and sound switches as given: a first run makes the
// store, then its record is edited.
void Prepare(ScenarioRun& run, int level, Switches switches) {
  ASSERT_EQ(run.Run("Menu.script").exitCode, 0);
  std::string game = run.Store()[GAME_KEY];
  auto set = [&](const std::string& field, const std::string& from, const std::string& to) {
    std::string old = "<" + field + ">" + from + "</" + field + ">";
    auto at = game.find(old);
    ASSERT_NE(at, std::string::npos) << game;
    game.replace(at, old.size(), "<" + field + ">" + to + "</" + field + ">");
  };
  set("CurrentLevel", "0", std::to_string(level));
  if (!switches.music) set("IsMusic", "true", "false");
  if (!switches.sound) set("IsSound", "true", "false");
  run.SetStored(GAME_KEY, game);
}

// Runs `script` with the sound rendered and reads the file back.
support::WavFile Render(ScenarioRun& run, const std::string& script, ScenarioRun::Result* result = nullptr) {
  auto ran = run.Run(script, {"--seed", "1", "--audio-out", "run.wav"});
  EXPECT_EQ(ran.exitCode, 0) << ran.errors;
  auto wav = support::ReadWav(run.Folder() / "run.wav");
  EXPECT_TRUE(wav.Error.empty()) << wav.Error;
  if (result) *result = ran;
  return wav;
}

int FrameOf(const ScenarioRun& run, const std::string& dump) { return run.ReadJson(dump)["frame"].get<int>(); }

// Loudness of one game frame's samples.
double FrameRms(const support::WavFile& wav, int frame) {
  int start = wav.FrameStart(frame, FRAME);
  return support::Rms(wav.Left, start, start + static_cast<int>(FRAME * RATE));
}

// The strongest of the frequencies lowHz..highHz in the half second after `frame` began.
double BandPeak(const support::WavFile& wav, int frame, double lowHz, double highHz) {
  int start = wav.FrameStart(frame, FRAME);
  const auto windowed = support::Windowed(wav.Left, start, start + RATE / 2);
  double strongest = 0.0;
  for (double hz = lowHz; hz <= highHz; hz += 10.0) strongest = std::max(strongest, support::Magnitude(windowed, hz, RATE));
  return strongest;
}

TEST(SoundScenarioTest, TheFileHoldsEveryFrameOfTheRunAtFortyEightKilohertzStereo) {
  ScenarioRun run;
  ScenarioRun::Result result;
  auto wav = Render(run, "Menu.script", &result);
  EXPECT_EQ(wav.SampleRate, RATE);
  EXPECT_EQ(wav.Frames(), wav.FrameStart(result.dump["frame"].get<long>() + 1, FRAME));
  EXPECT_GT(support::Rms(wav.Left, 0, wav.Frames()), 0.01) << "the menu has its music and the idling car";
}

TEST(SoundScenarioTest, AFileThatCannotBeWrittenIsABadArgument) {
  ScenarioRun run;
  auto result = run.Run("Menu.script", {"--audio-out", "no-such-folder/run.wav"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.errors.find("no-such-folder"), std::string::npos) << result.errors;
}

TEST(SoundScenarioTest, TheEngineNoteClimbsWithSpeedAndLettingGoBringsTheTyres) {
  ScenarioRun run;
  Prepare(run, 0, {.music = false});
  auto wav = Render(run, "SoundDrive.script");
  int pressed = FrameOf(run, "pressed.json"), released = FrameOf(run, "released.json");
  auto note = [&](int frame) {
    int start = wav.FrameStart(frame, FRAME);
    return support::DominantFrequency(wav.Left, start, start + RATE / 4, RATE, 40.0, 400.0);
  };
  double early = note(pressed + 6), late = note(released - 20);
  EXPECT_GT(late, early * 1.3) << "early " << early << " Hz, late " << late << " Hz";
  // The squeal sits far above the engine's harmonics.
  double before = BandPeak(wav, released - 31, 2000.0, 2400.0), after = BandPeak(wav, released + 1, 2000.0, 2400.0);
  EXPECT_GT(after, 5.0 * before) << "before " << before << ", after " << after;
}

// Each event's sound begins in the frame the log shows the event: that frame is much louder
// than the one before, which is no louder than the one before it (the engine note runs on).
TEST(SoundScenarioTest, ACrashAndALevelEndSoundInTheFrameOfTheirLogLine) {
  struct Case {
    const char* script;
    int level;  // held down, the car crashes on the snowy pass of level 8
  } cases[] = {{"SoundCrash.script", 8}, {"SoundLevelEnd.script", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScenarioRun run;
    Prepare(run, c.level, {.music = false});
    auto wav = Render(run, c.script);
    int frame = FrameOf(run, "event.json");
    double at = FrameRms(wav, frame), before = FrameRms(wav, frame - 1), earlier = FrameRms(wav, frame - 2);
    EXPECT_GT(at, 1.6 * before) << "at " << at << ", before " << before;
    EXPECT_LT(before, 1.3 * earlier + 1e-4) << "before " << before << ", earlier " << earlier;
  }
}

// Where a mix was held at full scale, the parts no longer add up.
bool Clipped(float sample) { return std::abs(sample) >= 0.99f; }

// Mixing adds: with everything on, the run is its music alone plus its effects alone, and
// with both switches off it is silent. So the sound switch silences every effect and no
// music, and the music switch the music and no effect.
TEST(SoundScenarioTest, TheSwitchesSilenceTheMusicAndTheEffectsApart) {
  auto render = [](Switches switches) {
    ScenarioRun run;
    Prepare(run, 8, switches);
    return Render(run, "SoundCrash.script");
  };
  auto all = render({}), music = render({.sound = false}), effects = render({.music = false}),
       none = render({.music = false, .sound = false});
  ASSERT_EQ(music.Frames(), all.Frames());
  ASSERT_EQ(effects.Frames(), all.Frames());
  EXPECT_GT(support::Rms(music.Left, 0, music.Frames()), 0.01);
  EXPECT_GT(support::Rms(effects.Left, 0, effects.Frames()), 0.01);
  EXPECT_EQ(support::Peak(none.Left, 0, none.Frames()), 0.0f);
  EXPECT_EQ(support::Peak(none.Right, 0, none.Frames()), 0.0f);
  int apart = 0;
  for (int i = 0; i < all.Frames(); ++i)
    if (!Clipped(all.Left[i]) && !Clipped(music.Left[i]) && !Clipped(effects.Left[i]) &&
        std::abs(all.Left[i] - music.Left[i] - effects.Left[i]) > 3.0f / 32768)
      ++apart;
  EXPECT_EQ(apart, 0);
}

// SDL's disk driver is a device that plays into a file at the speakers' pace: it opens while
// the game starts, and the menu's music, made once it is there, plays through it.
TEST(SoundScenarioTest, ADeviceThatOpensAfterTheStartPlaysTheMenusMusic) {
  ScenarioRun run;
  auto raw = run.Folder() / "device.raw";
  auto result = run.RunInWindow("Menu.script", {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw.string()}});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_NE(result.errors.find("Sound on disk"), std::string::npos) << result.errors;
  std::ifstream in(raw, std::ios::binary);
  std::vector<float> stereo;  // what the device took, as the mixer wrote it: float pairs
  float sample = 0.0f;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) stereo.push_back(sample);
  ASSERT_GT(stereo.size(), static_cast<size_t>(RATE / 2)) << "the device played for the run's second and more";
  EXPECT_GT(support::Rms(stereo, 0, static_cast<int>(stereo.size())), 0.01);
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
