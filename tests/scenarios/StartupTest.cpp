// Start-up of the real executable: the start scene hands over to the gameplay scene after
// about one second, the player's records appear in the state, and both reach the store; a
// headless run without a scores server loads no window and no HTTP library, a windowed one
// loads the window's through its module.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "ScenarioRun.h"

namespace scenarios {
namespace {

// Scripts play the game through a ScenarioRun, and the tests read back what it leaves: the JSON
// dumps a script takes on the way, such as before.json and after.json, the final dump in the
// result, and the key-value store. Runs on one ScenarioRun share its store, so a test can let a
// first run create the records, edit one with SetStored and run again to see how it loads.
// Counting log lines then tells which path the start took.
const std::string GAME_KEY = "Progress+Game+_game";
const std::string SETTINGS_KEY = "Progress+Settings+_settings";

// The keys come back in the order of the document, since ordered_json keeps it, so comparing with
// a list checks the order of the fields as well as their names.
std::vector<std::string> Names(const nlohmann::ordered_json& object) {
  std::vector<std::string> names;
  for (auto& [name, value] : object.items()) names.push_back(name);
  return names;
}

// Counts lines, not occurrences: a line that holds the text twice still counts once.
int LinesContaining(const nlohmann::ordered_json& dump, const std::string& text) {
  return static_cast<int>(std::count_if(dump["log"].begin(), dump["log"].end(), [&](const auto& line) {
    return line.template get<std::string>().find(text) != std::string::npos;
  }));
}

TEST(StartupTest, InitHandsOverToTheGameAfterAboutOneSecondAndTheRecordsAreStored) {
  ScenarioRun run;
  auto result = run.Run("Startup.script");
  ASSERT_EQ(result.exitCode, 0) << result.errors;

  auto before = run.ReadJson("before.json");
  EXPECT_EQ(before["activeScene"], "Init");
  // Together with the bound on after.json this brackets the hand-over: still in Init at some
  // moment before 1.0 s, already in 01_01 at one before 1.25 s.
  EXPECT_LT(before["time"].get<double>(), 1.0);
  auto after = run.ReadJson("after.json");
  EXPECT_EQ(after["activeScene"], "01_01");
  EXPECT_LT(after["time"].get<double>(), 1.25);
  auto scenes = after["scenes"];
  // Init must be gone from the loaded scenes, not merely inactive behind the new one.
  EXPECT_EQ(std::find(scenes.begin(), scenes.end(), "Init"), scenes.end());

  auto& progress = result.dump["progress"];
  EXPECT_EQ(Names(progress["game"]),
            (std::vector<std::string>{"IsSetup", "IsMusic", "IsSound", "IsNotifications", "CurrentLevel",
                                      "KeyGotOnLevel", "Coins", "Crystals", "Keys", "CurrentCar", "CurrentTrailer",
                                      "Cars", "Trailers", "IsDiscordReward", "UserName", "Retention",
                                      "IsAnalyticsInit", "ShowGarageTutorial"}));
  EXPECT_EQ(Names(progress["settings"]),
            (std::vector<std::string>{"IsSetup", "IsSound", "IsVibration", "FirstShopAnim"}));
  EXPECT_EQ(progress["game"]["IsSetup"], true);
  // An ASSERT, so that the elements below are indexed only in a list known to hold them.
  ASSERT_EQ(progress["game"]["Cars"].size(), 20u);
  EXPECT_EQ(progress["game"]["Cars"][0], true);
  EXPECT_EQ(progress["game"]["Cars"][1], false);
  // Logged once on an empty store; a run that finds its records there does not log it, which
  // TheNextRunLoadsWhatTheStoreHolds checks.
  EXPECT_EQ(LinesContaining(result.dump, "Start Init completed"), 1);

  auto store = run.Store();
  std::vector<std::string> keys;
  for (auto& [key, value] : store) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{GAME_KEY, SETTINGS_KEY}));
  EXPECT_TRUE(store[GAME_KEY].starts_with("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Game "));
  EXPECT_NE(store[GAME_KEY].find("<IsSetup>true</IsSetup>"), std::string::npos);
}

TEST(StartupTest, TheStartButtonHandsOverAtOnce) {
  ScenarioRun run;
  auto result = run.Run("ClickToGame.script");
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  EXPECT_EQ(run.ReadJson("before.json")["activeScene"], "Init");
  auto after = run.ReadJson("after.json");
  EXPECT_EQ(after["activeScene"], "01_01");
  // The bound lies well below the second that the hand-over takes unaided, so only the click can
  // explain a change of scene this early.
  EXPECT_LT(after["time"].get<double>(), 0.6);
}

TEST(StartupTest, TheNextRunLoadsWhatTheStoreHolds) {
  ScenarioRun run;
  ASSERT_EQ(run.Run("Startup.script").exitCode, 0);
  std::string game = run.Store()[GAME_KEY];
  // 16 is the length of "<Coins>0</Coins>": 7 for the opening tag, 1 for the digit, 8 for the
  // closing tag. If the text is not found, replace throws and the test fails.
  game.replace(game.find("<Coins>0</Coins>"), 16, "<Coins>77</Coins>");
  run.SetStored(GAME_KEY, game);

  auto second = run.Run("Startup.script");
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_EQ(second.dump["progress"]["game"]["Coins"], 77);
  EXPECT_EQ(LinesContaining(second.dump, "Start Init completed"), 0);
}

TEST(StartupTest, ABrokenGameRecordIsSetAsideAndTheSettingsStillLoad) {
  ScenarioRun run;
  ASSERT_EQ(run.Run("Startup.script").exitCode, 0);
  std::string settings = run.Store()[SETTINGS_KEY];
  // 20 covers the opening tag (15) and "false" (5); the closing tag stays where it is, so this
  // record remains well formed.
  settings.replace(settings.find("<FirstShopAnim>false"), 20, "<FirstShopAnim>true");
  run.SetStored(SETTINGS_KEY, settings);
  // The root element is never closed, so the record is broken although its coins could still be
  // picked out. The next run must start from 0 coins, not 12.
  run.SetStored(GAME_KEY, "<Game><Coins>12</Coins>");

  auto second = run.Run("Startup.script");
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_EQ(second.dump["progress"]["settings"]["FirstShopAnim"], true);
  EXPECT_EQ(second.dump["progress"]["game"]["Coins"], 0);
  EXPECT_EQ(LinesContaining(second.dump, "The stored record " + GAME_KEY + " cannot be read"), 1);
  auto store = run.Store();
  // The broken text is kept unchanged under a key of its own, while a new, whole record takes the
  // usual key.
  EXPECT_EQ(store[GAME_KEY + "+Unreadable"], "<Game><Coins>12</Coins>");
  EXPECT_NE(store[GAME_KEY].find("<IsSetup>true</IsSetup>"), std::string::npos);
}

// Every file the dynamic loader opened in the runs of `run` so far, from its LD_DEBUG output.
std::string LoadedFiles(const ScenarioRun& run) {
  std::string all;
  // The loader adds a dot and the process id to the LD_DEBUG_OUTPUT name, so each process writes
  // its own file and the prefix finds them all.
  for (const auto& entry : std::filesystem::directory_iterator(run.Folder()))
    if (entry.path().filename().string().starts_with("loader.")) {
      std::ostringstream text;
      text << std::ifstream(entry.path()).rdbuf();
      all += text.str();
    }
  return all;
}

TEST(StartupTest, HeadlessRunsLoadNoWindowOrHttpLibrariesAndWindowedOnesLoadTheWindowModule) {
  // Matched as substrings of the loader's output, so a name without its version suffix finds any
  // version of the library.
  const char* windowFiles[] = {"libtowline_window.so", "libSDL2", "libepoxy", "libGL", "libEGL", "libX11",
                               "libtowline_http.so",   "libssl",  "libcrypto"};
  ScenarioRun headless;
  headless.Wrapper = {"/usr/bin/env", "LD_DEBUG=files", "LD_DEBUG_OUTPUT=" + (headless.Folder() / "loader").string()};
  ASSERT_EQ(headless.Run("Menu.script").exitCode, 0);
  std::string loaded = LoadedFiles(headless);
  // Without this check an empty or missing trace would pass all the searches below, which only
  // look for absence.
  ASSERT_NE(loaded.find("libstdc++"), std::string::npos) << "the loader's output was read";
  for (const char* file : windowFiles) EXPECT_EQ(loaded.find(file), std::string::npos) << file;

  // With no display or no GL the window fails and the run goes on headless, but the module
  // and SDL are loaded all the same.
  ScenarioRun windowed;
  auto result = windowed.RunInWindow(
      "Menu.script", {{"LD_DEBUG", "files"}, {"LD_DEBUG_OUTPUT", (windowed.Folder() / "loader").string()}});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  loaded = LoadedFiles(windowed);
  EXPECT_NE(loaded.find("libtowline_window.so"), std::string::npos);
  EXPECT_NE(loaded.find("libSDL2"), std::string::npos);
  EXPECT_EQ(LinesContaining(result.dump, "libtowline_window.so cannot be loaded"), 0);
}

}  // namespace
}  // namespace scenarios
