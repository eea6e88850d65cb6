// Start-up of the real executable: the start scene hands over to the gameplay scene after
// about one second, the player's records appear in the state, and both reach the store.
#include <algorithm>

#include "ScenarioRun.h"

namespace scenarios {
namespace {

const std::string GAME_KEY = "Progress+Game+_game";
const std::string SETTINGS_KEY = "Progress+Settings+_settings";

std::vector<std::string> Names(const nlohmann::ordered_json& object) {
  std::vector<std::string> names;
  for (auto& [name, value] : object.items()) names.push_back(name);
  return names;
}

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
  EXPECT_LT(before["time"].get<double>(), 1.0);
  auto after = run.ReadJson("after.json");
  EXPECT_EQ(after["activeScene"], "01_01");
  EXPECT_LT(after["time"].get<double>(), 1.25);
  auto scenes = after["scenes"];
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
  ASSERT_EQ(progress["game"]["Cars"].size(), 20u);
  EXPECT_EQ(progress["game"]["Cars"][0], true);
  EXPECT_EQ(progress["game"]["Cars"][1], false);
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
  EXPECT_LT(after["time"].get<double>(), 0.6);
}

TEST(StartupTest, TheNextRunLoadsWhatTheStoreHolds) {
  ScenarioRun run;
  ASSERT_EQ(run.Run("Startup.script").exitCode, 0);
  std::string game = run.Store()[GAME_KEY];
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
  settings.replace(settings.find("<FirstShopAnim>false"), 20, "<FirstShopAnim>true");
  run.SetStored(SETTINGS_KEY, settings);
  run.SetStored(GAME_KEY, "<Game><Coins>12</Coins>");

  auto second = run.Run("Startup.script");
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_EQ(second.dump["progress"]["settings"]["FirstShopAnim"], true);
  EXPECT_EQ(second.dump["progress"]["game"]["Coins"], 0);
  EXPECT_EQ(LinesContaining(second.dump, "The stored record " + GAME_KEY + " cannot be read"), 1);
  auto store = run.Store();
  EXPECT_EQ(store[GAME_KEY + "+Unreadable"], "<Game><Coins>12</Coins>");
  EXPECT_NE(store[GAME_KEY].find("<IsSetup>true</IsSetup>"), std::string::npos);
}

}  // namespace
}  // namespace scenarios
