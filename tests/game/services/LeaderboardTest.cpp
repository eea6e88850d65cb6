// The leaderboard service: without a server its operations and routines change nothing and
// call nothing back, with or without connectivity; with one, the routines fill the data the
// screens read from what the server answered, and a save sends the level and the nickname.
#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "tests/game/services/ServicesFixture.h"

namespace game {
namespace {

class LeaderboardTest : public testing::ServicesFixture {
 protected:
  LeaderboardTest() {
    LoadNow("Level");
    board = engine::GameObject::Create("Leaderboard")->AddComponent<Leaderboard>();
    host = engine::GameObject::Create("Screen")->AddComponent<Host>();
  }

  // Empty on purpose: it only lends its object to the routines, which need a behaviour to run on.
  class Host : public engine::Behaviour {};

  engine::Ref<Leaderboard> board;
  engine::Ref<Host> host;
};

TEST_F(LeaderboardTest, WithoutAServerRoutinesAndOperationsLeaveEveryValueAsTheCallerLeftIt) {
  WithoutServer();
  for (bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    SetOnline(online);
    // Known values are put back in each round, so a change made in the first round cannot pass for
    // the starting state of the second.
    board->UsersData = {{"a", "Ann", 30, 1}, {"b", "Bob", 20, 2}};
    board->PlayerData.reset();
    Leaderboard::LoadedNickName = "Kim";
    bool called = false;
    board->LoadNickName([&](const std::string&) { called = true; });
    board->SaveUserScore();
    board->SaveUserScore();
    std::vector<engine::RoutineHandle> routines = {host->StartRoutine(board->GetTopScores()),
                                                   host->StartRoutine(board->GetPlayerScoreAndPlace("a")),
                                                   host->StartRoutine(board->GetPlayerScore("a"))};
    Step(3);
    // The routines must also finish by themselves; one still waiting for an answer would hang its
    // caller.
    for (const auto& routine : routines) EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(called);
    EXPECT_EQ(board->UsersData.Count(), 2);
    EXPECT_EQ(board->UsersData[1].UserName, "Bob");
    EXPECT_FALSE(board->PlayerData.has_value());
    EXPECT_EQ(Leaderboard::LoadedNickName, "Kim");
  }
  // Checked after the loop, so it covers both rounds and all six operations in each.
  EXPECT_TRUE(server->Sent.empty());
}

// A server with a board of 120 players, this device 75th as "Kim" among them.
std::optional<engine::HttpAnswer> Board(const engine::HttpCall& call) {
  if (call.Path == "/v1/top") {
    nlohmann::json top = nlohmann::json::array();
    // Sends 60 records, more than the service keeps, so the cut to 50 is its own work. Record i
    // has place i + 1.
    for (int i = 0; i < 60; ++i)
      top.push_back({{"device", "d" + std::to_string(i)}, {"name", "N"}, {"score", 200 - i}, {"place", i + 1}});
    return engine::HttpAnswer{200, nlohmann::json{{"players", 120}, {"top", top}}.dump(), ""};
  }
  if (call.Path == "/v1/devices/me") return engine::HttpAnswer{200, R"({"device": "me", "name": "Kim", "score": 9, "place": 75})", ""};
  // Only the end of the path is compared, so this answer serves whatever device id stands before
  // it.
  if (call.Path.ends_with("/name")) return engine::HttpAnswer{200, R"({"device": "me", "name": "Kim"})", ""};
  return engine::HttpAnswer{404, R"({"error": "unknown_device", "message": "no such device"})", ""};
}

TEST_F(LeaderboardTest, TheRoutinesFillTheTopListThePlayersRecordAndTheNicknameFromTheServer) {
  server->Respond = Board;
  host->StartRoutine(board->GetTopScores());
  host->StartRoutine(board->GetPlayerScoreAndPlace("me"));
  std::string called;
  board->LoadNickName([&](const std::string& name) { called = name; });  // for this device
  Step(3);
  EXPECT_EQ(board->UsersData.Count(), Leaderboard::TOP_COUNT) << "at most the top 50";
  EXPECT_EQ(board->UsersData[0].DeviceID, "d0");
  // The last record kept: index 49 holds place 50, and the ten after it are dropped.
  EXPECT_EQ(board->UsersData[49].Place, 50);
  EXPECT_TRUE(board->TopLoaded);
  ASSERT_TRUE(board->PlayerData.has_value());
  EXPECT_EQ(board->PlayerData->Place, 75);
  EXPECT_EQ(board->PlayerData->UserName, "Kim");
  EXPECT_EQ(Leaderboard::LoadedNickName, "Kim");
  EXPECT_EQ(called, "Kim");

  // A device the server does not know yet: its own level and name, after the whole board.
  Progress::game().CurrentLevel = 4;
  Progress::game().UserName = "Newcomer";
  // Unset again, because "Kim" is still loaded from the first half and the new record is expected
  // to carry the name from the progress record.
  Leaderboard::LoadedNickName = Leaderboard::EMPTY_NICKNAME;
  host->StartRoutine(board->GetPlayerScoreAndPlace("new"));
  Step(3);
  EXPECT_EQ(board->PlayerData->DeviceID, "new");
  // The score of an unknown device is its current level.
  EXPECT_EQ(board->PlayerData->Score, 4);
  EXPECT_EQ(board->PlayerData->UserName, "Newcomer");
  // The board reports 120 players, so a newcomer comes after them all at 120 + 1. An unknown
  // device is a normal case and does not count as a failed load.
  EXPECT_EQ(board->PlayerData->Place, 121);
  EXPECT_FALSE(board->LoadFailed);
}

TEST_F(LeaderboardTest, ASaveSendsTheLevelAndTheNicknameTheFieldWouldTake) {
  server->Respond = [](const engine::HttpCall& call) -> std::optional<engine::HttpAnswer> {
    // The POST is answered with a token, and any other call with a saved record.
    if (call.Method == "POST") return engine::HttpAnswer{201, R"({"device": "x", "token": "t"})", ""};
    return engine::HttpAnswer{200, R"({"device": "x", "name": "Kim", "score": 7, "place": 1})", ""};
  };
  Progress::game().CurrentLevel = 7;
  // The control character goes first and the cut to 24 characters comes after it, giving "Kim with
  // a name far long". Cutting first would have kept one letter less.
  Leaderboard::LoadedNickName = "Kim\x01 with a name far longer than the field takes";
  board->SaveUserScore();
  Step(4);
  ASSERT_EQ(server->Sent.size(), 2u);
  // The save itself is the second call. Bodies are compared as parsed JSON, so key order and
  // spacing do not matter.
  EXPECT_EQ(nlohmann::json::parse(server->Sent[1].Body),
            (nlohmann::json{{"score", 7}, {"name", "Kim with a name far long"}}));
  EXPECT_EQ(Lines("Scores: saved level 7").size(), 1u);
}

TEST_F(LeaderboardTest, ANewRecordHasNoPlaceAndNothingElseSet) {
  Leaderboard::Data record;
  // Places count from 1, so -1 cannot be mistaken for a real one.
  EXPECT_EQ(record.Place, -1);
  EXPECT_EQ(record.Score, 0);
  EXPECT_TRUE(record.DeviceID.empty());
  EXPECT_TRUE(record.UserName.empty());
  EXPECT_TRUE(Leaderboard::Instance()->UsersData.Empty());
  // The nickname is static, so this also needs every test to begin with it unset, whatever earlier
  // tests loaded.
  EXPECT_EQ(Leaderboard::LoadedNickName, "{empty}");
}

}  // namespace
}  // namespace game
