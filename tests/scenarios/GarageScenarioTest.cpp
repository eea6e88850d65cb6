// The garage and the gamble chests in whole runs, headless: a level completed with three
// keys opens the chests and leads on to the completed panel; a car bought in the garage is
// the one driven and the one the next level starts with.
#include <algorithm>
#include <string>

#include "ScenarioRun.h"

namespace scenarios {
namespace {

using nlohmann::ordered_json;

const std::string GAME_KEY = "Progress+Game+_game";
const std::string CHESTS = "Canvas/PanelGambleChests";

bool Active(const ordered_json& dump, const std::string& path) {
  for (auto& object : dump["objects"])
    if (object["path"] == path) return object["active"].get<bool>();
  ADD_FAILURE() << "no object " << path;
  return false;
}

std::string Text(const ordered_json& dump, const std::string& path) {
  for (auto& label : dump["texts"])
    if (label["path"] == path) return label["text"].get<std::string>();
  ADD_FAILURE() << "no text " << path;
  return "";
}

int LinesContaining(const ordered_json& dump, const std::string& text) {
  return static_cast<int>(std::count_if(dump["log"].begin(), dump["log"].end(), [&](const auto& line) {
    return line.template get<std::string>().find(text) != std::string::npos;
  }));
}

const ordered_json& Game(const ordered_json& dump) { return dump["progress"]["game"]; }

// A player as a first run leaves them, then with one field of the record changed.
void StartWith(ScenarioRun& run, const std::string& from, const std::string& to) {
  ASSERT_EQ(run.Run("Menu.script").exitCode, 0);
  std::string game = run.Store()[GAME_KEY];
  auto at = game.find(from);
  ASSERT_NE(at, std::string::npos) << game;
  game.replace(at, from.size(), to);
  run.SetStored(GAME_KEY, game);
}

// The one car of the catalogue that is active.
std::string ActiveCar(const ordered_json& dump) {
  std::string found;
  for (int i = 0; i < 9; ++i)
    if (Active(dump, "Car" + std::to_string(i))) found += "Car" + std::to_string(i);
  return found;
}

// One level end with chests; the seed decides what the three taps find.
void CompleteAndOpenChests(const std::string& seed) {
  ScenarioRun run;
  StartWith(run, "<Keys>0</Keys>", "<Keys>2</Keys>");
  auto result = run.Run("Chests.script", {"--seed", seed});
  ASSERT_EQ(result.exitCode, 0) << result.errors;

  auto opened = run.ReadJson("opened.json");
  EXPECT_TRUE(Active(opened, CHESTS));
  EXPECT_FALSE(Active(opened, "Canvas/PanelLevelCompleted"));
  EXPECT_EQ(Game(opened)["Keys"], 0) << "the three keys are spent on the chests";
  EXPECT_EQ(Game(opened)["Coins"], 0);
  EXPECT_EQ(LinesContaining(opened, "Gambling Show"), 1);

  // Each tap spends a key until the car's view takes the taps that follow.
  auto tapped = run.ReadJson("tapped.json");
  int keysLeft = 0;
  for (int i = 0; i < 3; ++i) keysLeft += Active(tapped, CHESTS + "/PanelScreen/Keys/KeyOn" + std::to_string(i)) ? 1 : 0;
  bool carWon = Active(tapped, CHESTS + "/PanelCarReward");
  int car = Game(tapped)["CurrentCar"].get<int>();
  EXPECT_EQ(car != 0, carWon);
  EXPECT_TRUE(Game(tapped)["Cars"][car].get<bool>());
  if (carWon) {
    EXPECT_LT(keysLeft, 3);
  } else {
    // The chest view shows what was found: the balance gained exactly the purses opened.
    EXPECT_EQ(keysLeft, 0);
    int coins = 0;
    for (int i = 0; i < 9; ++i) {
      std::string chest = CHESTS + "/PanelScreen/Chests/Chest" + std::to_string(i);
      if (Active(tapped, chest + "/ObjCoins")) coins += std::stoi(Text(tapped, chest + "/ObjCoins/TextCoins"));
    }
    EXPECT_GT(coins, 0);
    EXPECT_EQ(Game(tapped)["Coins"], coins);
  }

  auto& completed = result.dump;
  EXPECT_FALSE(Active(completed, CHESTS));
  EXPECT_TRUE(Active(completed, "Canvas/PanelLevelCompleted"));
  EXPECT_EQ(LinesContaining(completed, "Gambling Close"), 1);
  EXPECT_EQ(LinesContaining(completed, "SHOW FINISH"), 1);
  EXPECT_GE(Game(completed)["Coins"].get<int>(), Game(tapped)["Coins"].get<int>() + 100)
      << "the level's reward comes on top";
  EXPECT_EQ(Game(completed)["CurrentLevel"], 1);
}

TEST(GarageScenarioTest, ThreeKeysAtTheEndOpenTheChestsAndLeavingThemShowsTheCompletedPanel) {
  // When written, seed 5 found three purses and seed 3 the car; either way the run must hold.
  for (const char* seed : {"5", "3"}) {
    SCOPED_TRACE(std::string("seed ") + seed);
    CompleteAndOpenChests(seed);
  }
}

TEST(GarageScenarioTest, ACarBoughtInTheGarageIsDrivenAndStartsTheNextLevel) {
  ScenarioRun run;
  StartWith(run, "<Coins>0</Coins>", "<Coins>1000</Coins>");
  auto result = run.Run("BuyCar.script", {"--seed", "5"});
  ASSERT_EQ(result.exitCode, 0) << result.errors;

  auto bought = run.ReadJson("bought.json");
  int car = Game(bought)["CurrentCar"].get<int>();
  std::string name = "Car" + std::to_string(car);
  EXPECT_NE(car, 0);
  EXPECT_EQ(Game(bought)["Coins"], 0);
  EXPECT_TRUE(Game(bought)["Cars"][car].get<bool>());
  EXPECT_EQ(LinesContaining(bought, "On Car Click 0 = " + std::to_string(car)), 1);
  EXPECT_EQ(ActiveCar(bought), name) << "rebuilt behind the menu at once";
  EXPECT_FALSE(Active(bought, "Trailer0/Cargo0")) << "the showcase trailer is empty";

  auto closed = run.ReadJson("closed.json");
  EXPECT_FALSE(Active(closed, "Canvas/Garage"));
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(Active(closed, "Trailer0/Cargo" + std::to_string(k))) << k;

  auto end = run.ReadJson("end.json");
  EXPECT_TRUE(end["level"]["IsFinish"].get<bool>());
  EXPECT_EQ(ActiveCar(end), name);

  auto& next = result.dump;
  EXPECT_EQ(Game(next)["CurrentLevel"], 1);
  EXPECT_EQ(ActiveCar(next), name);
  std::string stored = run.Store()[GAME_KEY];
  EXPECT_NE(stored.find("<CurrentCar>" + std::to_string(car) + "</CurrentCar>"), std::string::npos) << stored;
}

}  // namespace
}  // namespace scenarios
