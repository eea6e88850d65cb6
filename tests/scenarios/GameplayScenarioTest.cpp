// Whole attempts on the real gameplay scene, headless: the level end on the gentle first
// pattern, a crash and its one continue, a time-out and its one extension, the key and its
// refund, reloads, and content the game refuses to start on.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ScenarioRun.h"

namespace scenarios {
namespace {

using nlohmann::ordered_json;

// The record is read under this key and, in `StartAtLevel`, written back under it.
const std::string GAME_KEY = "Progress+Game+_game";

// Takes the first object with exactly this path. A missing object records a test failure as well
// as returning false, so `EXPECT_FALSE(Active(...))` cannot pass just because a path is misspelt
// or the object is gone.
bool Active(const ordered_json& dump, const std::string& path) {
  for (auto& object : dump["objects"])
    if (object["path"] == path) return object["active"].get<bool>();
  ADD_FAILURE() << "no object " << path;
  return false;
}

// Counts exact path matches and gives 0 for an absent object without failing the test, so it suits
// objects that may be gone or duplicated.
int Count(const ordered_json& dump, const std::string& path) {
  return static_cast<int>(std::count_if(dump["objects"].begin(), dump["objects"].end(),
                                        [&](const auto& object) { return object["path"] == path; }));
}

// Counts log lines that hold the text anywhere; a line holding it twice still counts once.
int LinesContaining(const ordered_json& dump, const std::string& text) {
  return static_cast<int>(std::count_if(dump["log"].begin(), dump["log"].end(), [&](const auto& line) {
    return line.template get<std::string>().find(text) != std::string::npos;
  }));
}

// Matches whole lines only, which short words such as "enable" need, since other log lines could
// contain them.
int LinesEqual(const ordered_json& dump, const std::string& text) {
  return static_cast<int>(std::count(dump["log"].begin(), dump["log"].end(), text));
}

// As with `Active`, a missing path fails the test; the empty string returned then only lets the
// remaining checks run.
std::string Text(const ordered_json& dump, const std::string& path) {
  for (auto& text : dump["texts"])
    if (text["path"] == path) return text["text"].get<std::string>();
  ADD_FAILURE() << "no text " << path;
  return "";
}

float Timer(const ordered_json& dump) { return dump["level"]["LevelTimer"].get<float>(); }
int Keys(const ordered_json& dump) { return dump["progress"]["game"]["Keys"].get<int>(); }

// A player who has reached `level`: a first run makes the store, then its record is edited.
void StartAtLevel(ScenarioRun& run, int level) {
  // These assertions end only this helper when they fail; the calling test carries on with its own
  // run.
  ASSERT_EQ(run.Run("Menu.script").exitCode, 0);
  std::string game = run.Store()[GAME_KEY];
  // The edit looks for level 0 literally, so it works only on a store whose first run left the
  // player there. Each caller therefore uses a fresh `ScenarioRun`.
  const std::string from = "<CurrentLevel>0</CurrentLevel>";
  auto at = game.find(from);
  ASSERT_NE(at, std::string::npos) << game;
  game.replace(at, from.size(), "<CurrentLevel>" + std::to_string(level) + "</CurrentLevel>");
  run.SetStored(GAME_KEY, game);
}

// The script writes its dumps at set moments, menu.json before the drive and end.json at the
// finish, while `result.dump` holds the state after the scene was reloaded.
TEST(GameplayScenarioTest, HoldingDownOnTheFirstPatternReachesTheEndAndPaysTheReward) {
  ScenarioRun run;
  auto result = run.Run("EasyRun.script");
  ASSERT_EQ(result.exitCode, 0) << result.errors;

  auto menu = run.ReadJson("menu.json");
  EXPECT_TRUE(Active(menu, "Pattern0"));
  EXPECT_FALSE(Active(menu, "Pattern1"));
  EXPECT_TRUE(Active(menu, "Pattern0/Key")) << "level 0 is even";

  auto end = run.ReadJson("end.json");
  EXPECT_EQ(end["timeScale"], 1);
  EXPECT_TRUE(end["level"]["IsFinish"].get<bool>());
  EXPECT_FALSE(end["level"]["IsGameActive"].get<bool>());
  EXPECT_GT(Timer(end), 0.0f) << "the end is reached within the pattern's time";
  EXPECT_EQ(end["progress"]["game"]["CurrentLevel"], 1);
  // The reward is 100 coins plus 5 for each whole second left, with the fraction cut off: a timer
  // at 12.7 gives 100 + 5 * 12 = 160.
  EXPECT_EQ(end["progress"]["game"]["Coins"], 100 + 5 * static_cast<int>(Timer(end)));
  EXPECT_EQ(Keys(end), 1) << "the key waits on the road and the car drives into it";
  EXPECT_TRUE(Active(end, "Canvas/PanelLevelCompleted"));
  EXPECT_TRUE(Active(end, "Canvas/PanelLevelCompleted/Window/ObjRewardCargo")) << "cargo arrived";
  EXPECT_EQ(LinesContaining(end, "Level End"), 1);
  EXPECT_EQ(LinesContaining(end, "SHOW FINISH"), 1);

  // Next reloads the scene; the store holds what the finished attempt earned.
  auto& next = result.dump;
  // Level 1 selects the next pattern, so this shows that the reload used the advanced level and
  // not the one just played.
  EXPECT_TRUE(Active(next, "Pattern1"));
  EXPECT_FALSE(Active(next, "Pattern1/Key")) << "level 1 is odd";
  std::string stored = run.Store()[GAME_KEY];
  // The amount is taken from the dump made at the finish, so the stored record must agree with
  // what the player had then, whatever time was left.
  int coins = end["progress"]["game"]["Coins"].get<int>();
  EXPECT_NE(stored.find("<Coins>" + std::to_string(coins) + "</Coins>"), std::string::npos) << stored;
  EXPECT_NE(stored.find("<CurrentLevel>1</CurrentLevel>"), std::string::npos) << stored;
  EXPECT_NE(stored.find("<Keys>1</Keys>"), std::string::npos) << stored;
}

// Obstacles of the pattern's own (not of their roads) that are active.
int ActiveObstacles(const ordered_json& dump, const std::string& pattern) {
  // The prefix stops before the obstacle's number, and a further slash after it marks a child.
  // "Pattern8/Obstacles/Obstacle3" is counted, while "Pattern8/Obstacles/Obstacle3/Body" is not.
  const std::string under = pattern + "/Obstacles/Obstacle";
  return static_cast<int>(std::count_if(dump["objects"].begin(), dump["objects"].end(), [&](const auto& object) {
    std::string path = object["path"];
    return path.starts_with(under) && path.find('/', under.size()) == std::string::npos && object["active"].template get<bool>();
  }));
}

TEST(GameplayScenarioTest, ACrashFreezesTheRunAndOnlyTheFirstCanBeContinued) {
  ScenarioRun run;
  StartAtLevel(run, 8);
  auto result = run.Run("Crash.script");
  ASSERT_EQ(result.exitCode, 0) << result.errors;

  // The dumps follow the crash in order: seen.json has the marker with the world stopped,
  // crash.json has the panel in its place, and frozen.json is taken later with the panel still
  // open.
  auto seen = run.ReadJson("seen.json");
  EXPECT_EQ(seen["timeScale"], 0);
  EXPECT_FALSE(Active(seen, "Canvas/PanelLevelFailed")) << "the crash itself shows first";
  EXPECT_TRUE(Active(seen, "Canvas/CrashMarker"));
  auto crash = run.ReadJson("crash.json");
  EXPECT_EQ(crash["timeScale"], 0);
  EXPECT_FALSE(Active(crash, "Canvas/CrashMarker"));
  EXPECT_EQ(Text(crash, "Canvas/PanelLevelFailed/Window/Ribbon/TextTitle"), "CRASHED!");
  EXPECT_TRUE(Active(crash, "Canvas/PanelLevelFailed"));
  EXPECT_TRUE(Active(crash, "Canvas/PanelLevelFailed/Window/ButtonContinue"));
  EXPECT_FALSE(Active(crash, "ObjPlayerShield"));
  auto frozen = run.ReadJson("frozen.json");
  // Exact equality is intended for these floats: with the time scale at 0 the timer must not
  // change at all between the two dumps.
  EXPECT_EQ(Timer(frozen), Timer(crash)) << "the timer stands still while the panel is open";

  auto continued = run.ReadJson("continued.json");
  EXPECT_EQ(continued["timeScale"], 1);
  EXPECT_FALSE(Active(continued, "Canvas/PanelLevelFailed"));
  EXPECT_TRUE(Active(continued, "ObjPlayerShield"));
  // Compared with the count at the crash rather than a fixed number, so the check does not depend
  // on how many obstacles the pattern has.
  EXPECT_EQ(ActiveObstacles(continued, "Pattern8"), ActiveObstacles(crash, "Pattern8") - 1)
      << "the obstacle that was hit is gone";
  EXPECT_TRUE(continued["level"]["IsGameActive"].get<bool>());
  auto running = run.ReadJson("running.json");
  EXPECT_LT(Timer(running), Timer(crash));
  // Together the two bounds rule out both a reset and a jump: a timer stopped at 20 must now be
  // below 20 and above 18.5.
  EXPECT_GT(Timer(running), Timer(crash) - 1.5f) << "the timer goes on from where it stopped";

  // The final dump is the state after the second crash, where the panel must open again but offer
  // no further continue.
  auto& second = result.dump;
  EXPECT_EQ(second["timeScale"], 0);
  EXPECT_TRUE(Active(second, "Canvas/PanelLevelFailed"));
  EXPECT_FALSE(Active(second, "Canvas/PanelLevelFailed/Window/ButtonContinue"));
  EXPECT_FALSE(Active(second, "Canvas/PanelLevelFailed/Window/ImageContinue")) << "no countdown without a continue";
  EXPECT_NE(Text(second, "Canvas/PanelLevelFailed/Window/TextMessage"), "One more try from here?");
  // One line for each crash: the continue stays within the same attempt and the same log, so both
  // deaths are found here.
  EXPECT_EQ(LinesContaining(second, "Level Death"), 2);
  EXPECT_EQ(second["progress"]["game"]["CurrentLevel"], 8);
}

// Every screen built with the menu speaks the system's language, and the game's own setting
// wins over the system's.
TEST(GameplayScenarioTest, TheScreensSpeakThePlayersLanguage) {
  // Each row pairs an environment with the labels expected under it; `close` is checked on two
  // screens, the garage and the settings.
  struct Case {
    std::vector<std::pair<std::string, std::string>> environment;
    const char* play;
    const char* close;
    const char* chests;
  };
  // The first row asks for German through LANG, and also sets LC_ALL and LC_MESSAGES because those
  // rank above LANG and the machine's own values could decide the language. The second row sets
  // German system-wide but English for the game, so English labels show which one wins.
  const Case cases[] = {
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "de_DE.UTF-8"}, {"TOWLINE_LANGUAGE", ""}},
       "SPIELEN",
       "SCHLIESSEN",
       "\u00D6FFNE DIE TRUHEN"},
      {{{"LC_ALL", "de_DE.UTF-8"}, {"TOWLINE_LANGUAGE", "en"}}, "PLAY", "CLOSE", "OPEN THE CHESTS"},
  };
  for (const Case& c : cases) {
    // A new run for each row, so no stored data passes from one language to the next.
    ScenarioRun run;
    auto result = run.Run("Menu.script", {}, c.environment);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(Text(result.dump, "Canvas/RootMenu/ButtonPlay/Text"), c.play);
    EXPECT_EQ(Text(result.dump, "Canvas/Garage/ButtonClose/Text"), c.close);
    EXPECT_EQ(Text(result.dump, "Canvas/Settings/Window/ButtonClose/Text"), c.close);
    EXPECT_EQ(Text(result.dump, "Canvas/PanelGambleChests/PanelScreen/Ribbon/TextTitle"), c.chests);
  }
}

TEST(GameplayScenarioTest, ATimeOutGivesTenSecondsOnceAndTakesTheKeyBack) {
  ScenarioRun run;
  auto result = run.Run("TimeOut.script");
  ASSERT_EQ(result.exitCode, 0) << result.errors;

  // The key is collected first so that there is something to take back: the count goes from 1 here
  // to 0 in timeout.json.
  auto key = run.ReadJson("key.json");
  EXPECT_EQ(Keys(key), 1);
  EXPECT_FALSE(Active(key, "Pattern0/Key"));

  auto timeout = run.ReadJson("timeout.json");
  EXPECT_EQ(timeout["timeScale"], 0);
  EXPECT_TRUE(Active(timeout, "Canvas/PanelOutOfTime"));
  EXPECT_LE(Timer(timeout), 0.0f);
  EXPECT_FALSE(timeout["level"]["IsFinish"].get<bool>()) << "the car stopped short of the end";
  EXPECT_EQ(Keys(timeout), 0) << "the key of a failed run is taken back";

  auto extended = run.ReadJson("extended.json");
  EXPECT_EQ(extended["timeScale"], 1);
  // The tolerance covers the little time that may run between the extension and the dump; the
  // timer restarts at ten seconds and does not add to what was left.
  EXPECT_NEAR(Timer(extended), 10.0f, 0.2f);

  auto& failed = result.dump;
  // The second time-out skips the out-of-time panel and goes straight to the failed panel, without
  // a continue button or its countdown image.
  EXPECT_EQ(failed["timeScale"], 0);
  EXPECT_FALSE(Active(failed, "Canvas/PanelOutOfTime"));
  EXPECT_TRUE(Active(failed, "Canvas/PanelLevelFailed"));
  EXPECT_FALSE(Active(failed, "Canvas/PanelLevelFailed/Window/ButtonContinue"));
  EXPECT_EQ(Text(failed, "Canvas/PanelLevelFailed/Window/Ribbon/TextTitle"), "OUT OF TIME!") << "not a crash";
  EXPECT_FALSE(Active(failed, "Canvas/PanelLevelFailed/Window/ImageContinue"));
  EXPECT_EQ(Text(failed, "Canvas/PanelLevelFailed/Window/TextMessage"), "The time ran out again.");
  // The key was already taken at the first time-out, so a second failure must leave the count at 0
  // and not push it lower.
  EXPECT_EQ(Keys(failed), 0);
}

// The game's assets in `folder` with the pine forest's slow truck ahead in the lane left out,
// so that a car held down all the way gets as far as the log across the road.
std::filesystem::path ForestWithoutItsTruck(const std::filesystem::path& folder) {
  auto assets = folder / "assets";
  // Works on a copy, so the edit below never touches the assets that the other tests use.
  std::filesystem::copy(TOWLINE_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
  auto file = assets / "levels" / "03_pine_forest.json";
  // The whole file is parsed before it is opened again for writing, which empties it.
  auto pattern = nlohmann::json::parse(std::ifstream(file));
  auto& obstacles = pattern["obstacles"];
  for (auto it = obstacles.begin(); it != obstacles.end(); ++it)
    if ((*it)["kind"] == "moving" && (*it)["path"].front().value("lateral", 0.0) == 0.0) {
      // Only the first moving obstacle whose path starts in the middle of the lane is removed; a
      // start point without "lateral" counts as 0. Erasing invalidates the iterator, so the loop
      // has to stop here.
      obstacles.erase(it);
      break;
    }
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // folder is handed to the game.
  std::ofstream(file) << pattern.dump(2);
  return assets;
}

TEST(GameplayScenarioTest, CargoLostOnTheRoadIsNotCounted) {
  ScenarioRun run;
  StartAtLevel(run, 3);
  engine::TemporaryFolder folder("towline-forest");
  auto result =
      run.Run("CargoLoss.script", {}, {{"TOWLINE_ASSETS_DIR", ForestWithoutItsTruck(folder.Path()).string()}});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  auto end = run.ReadJson("end.json");
  EXPECT_TRUE(end["level"]["IsFinish"].get<bool>());
  auto& cargo = end["cargo"];
  // The unit paths built below start with "Trailer0" and number the cargo 0 to 3, so the trailer
  // and its load of 4 are confirmed first.
  ASSERT_EQ(cargo["Trailer"], "Trailer0");
  EXPECT_EQ(cargo["Loaded"], 4);
  int carried = cargo["Carried"].get<int>();
  EXPECT_LT(carried, 4) << "the log across the road throws cargo off the flatbed";
  int intact = 0;
  for (int i = 0; i < 4; ++i) {
    std::string unit = "Trailer0/Cargo" + std::to_string(i);
    // `Count` is asked first because `Active` would fail the test for a unit that no longer
    // exists.
    if (Count(end, unit) == 0) continue;  // lost more than three seconds before the end
    if (Active(end, unit + "/Intact")) ++intact;
    // A unit that still exists shows exactly one of its two shapes, never both and never neither.
    EXPECT_NE(Active(end, unit + "/Intact"), Active(end, unit + "/Broken"));
  }
  // Ties the reported number to the scene: if `Carried` is 2, exactly two of the four units may
  // still show their intact shape.
  EXPECT_EQ(intact, carried) << "only what is still on the trailer counts";
  // The cargo reward depends on the outcome, so the check holds whether some units arrived or none
  // did.
  EXPECT_EQ(Active(end, "Canvas/PanelLevelCompleted/Window/ObjRewardCargo"), carried > 0);
}

// Twelve patterns repeat, so level 13 plays pattern 13 - 12 = 1 and level 12 plays pattern 0
// again.
TEST(GameplayScenarioTest, TheKeyShowsOnEvenLevelsOnly) {
  const struct {
    int level;
    const char* pattern;
    bool keyShown;
  } cases[] = {
      {2, "Pattern2", true},    // even
      {5, "Pattern5", false},   // odd
      {13, "Pattern1", false},  // odd, and the twelve patterns cycle
      {12, "Pattern0", true},   // even, after a full cycle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Declared inside the loop because `StartAtLevel` needs a store that is still at level 0.
    ScenarioRun run;
    StartAtLevel(run, c.level);
    auto result = run.Run("Menu.script");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(Active(result.dump, c.pattern));
    EXPECT_EQ(Active(result.dump, std::string(c.pattern) + "/Key"), c.keyShown);
  }
}

TEST(GameplayScenarioTest, RestartingTenTimesLeavesOneOfEachScene) {
  ScenarioRun run;
  auto result = run.Run("Restart.script");
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  auto& dump = result.dump;
  // The array must match in full, so a leftover or doubled scene fails here, as does a change in
  // their order.
  EXPECT_EQ(dump["scenes"], ordered_json::array({"01_01", "HUD"}));
  // These objects are expected exactly once after all the reloads; one that outlived its scene or
  // was created again would give 2.
  for (const char* root : {"Progress", "GameplayManager", "CarsManager", "CameraMain", "Canvas", "Pattern0", "Car0"}) {
    SCOPED_TRACE(root);
    EXPECT_EQ(Count(dump, root), 1);
  }
  // Eleven loads, the first and ten restarts, each log "enable". Only the ten replaced ones log
  // "disable", as the last is still running when the dump is made.
  EXPECT_EQ(LinesEqual(dump, "enable"), 11);
  EXPECT_EQ(LinesEqual(dump, "disable"), 10);
}

TEST(GameplayScenarioTest, TheDeveloperKeysAndTestButtonsNeedTheDeveloperSwitch) {
  // The same script runs both times, so the switch alone accounts for any difference in the
  // results.
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "--developer" : "a player's run");
    ScenarioRun run;
    auto result = run.Run("DeveloperKeys.script", developer ? std::vector<std::string>{"--developer"}
                                                            : std::vector<std::string>{});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    auto& dump = result.dump;
    EXPECT_EQ(LinesContaining(dump, "Level End"), developer ? 1 : 0);
    // The three keys from X open the chests at the road's end, which spend them.
    EXPECT_EQ(Active(dump, "Canvas/PanelGambleChests"), developer);
    // Zero is right in both runs for different reasons: a player's run never gains the keys, and a
    // developer's run has spent them on the chests.
    EXPECT_EQ(Keys(dump), 0);
    EXPECT_EQ(Count(dump, "Canvas/RootHUD/DeveloperStrip"), developer ? 1 : 0);
  }
}

// Share of the screen at each edge that does not count as framed.
constexpr float FRAME_MARGIN = 0.08f;

// Takes x and y as shares of the screen and z as depth. Depth must be positive because a point
// behind the camera can still project inside the screen. With the 0.08 margin, an x of 0.5 passes
// while 0.05 or 0.95 fails.
bool Framed(const ordered_json& point) {
  float x = point[0].get<float>(), y = point[1].get<float>(), z = point[2].get<float>();
  return z > 0.0f && x > FRAME_MARGIN && x < 1.0f - FRAME_MARGIN && y > FRAME_MARGIN && y < 1.0f - FRAME_MARGIN;
}

TEST(GameplayScenarioTest, AtRestTheCameraFramesCarTrailerAndCargoAndDrivingItLooksAhead) {
  for (int level : {0, 8}) {
    SCOPED_TRACE("level " + std::to_string(level));
    ScenarioRun run;
    StartAtLevel(run, level);
    auto result = run.Run("CameraRest.script");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    auto rest = run.ReadJson("rest.json")["view"];
    EXPECT_TRUE(Framed(rest["Car"])) << rest;
    EXPECT_TRUE(Framed(rest["Trailer"])) << rest;
    // Without this an empty cargo list would skip the loop below and pass unnoticed.
    ASSERT_FALSE(rest["Cargo"].empty());
    for (auto& unit : rest["Cargo"]) EXPECT_TRUE(Framed(unit)) << rest;
    // Under way the camera drops in behind and gives the screen to the road ahead.
    auto driving = run.ReadJson("driving.json")["view"];
    EXPECT_TRUE(Framed(driving["Car"])) << driving;
    // The car must sit clearly lower in y than at rest, not just differ by noise: from 0.45 at
    // rest it has to drop below 0.40.
    EXPECT_LT(driving["Car"][1].get<float>(), rest["Car"][1].get<float>() - 0.05f) << driving;
  }
}

TEST(GameplayScenarioTest, BadContentIsRefusedBeforeTheGameStarts) {
  ScenarioRun run;
  // A separate asset folder is built beside the run's data folder, holding just one level and the
  // vehicle catalogue.
  auto assets = run.DataDir().parent_path() / "assets";
  std::filesystem::create_directories(assets / "levels");
  std::filesystem::create_directories(assets / "vehicles");
  // The shipped assets are found from the scenarios folder by going up two levels, so moving that
  // folder deeper would break this path.
  auto shipped = std::filesystem::path(TOWLINE_SCENARIOS_DIR).parent_path().parent_path() / "assets";
  // The vehicle catalogue is the shipped one, which leaves the level below as the intended cause
  // of the refusal.
  std::filesystem::copy_file(shipped / "vehicles" / "catalogue.json",
                             assets / "vehicles" / "catalogue.json");
  // The road has a single point, one fewer than the two a road needs.
  std::ofstream(assets / "levels" / "00_broken.json")
      << R"({"name": "Broken", "time": 30, "road": {"width": 7, "points": [[0, 0, 0]]},
            "key": {"startPercent": 0.1}, "obstacles": []})";
  ::setenv("TOWLINE_ASSETS_DIR", assets.c_str(), 1);
  // The asset variable is set just for this run and removed straight after it, so later tests in
  // the same process do not start on the broken folder.
  auto result = run.Run("Menu.script");
  ::unsetenv("TOWLINE_ASSETS_DIR");
  // The refusal has to be a controlled exit with code 2, and its message must name the file, the
  // field and the rule that was broken.
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.errors.find("00_broken.json: field 'road.points': a road needs at least two points"),
            std::string::npos)
      << result.errors;
}

}  // namespace
}  // namespace scenarios
