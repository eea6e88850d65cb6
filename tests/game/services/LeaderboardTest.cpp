// The leaderboard without a server: its operations and routines change nothing and call
// nothing back, with or without connectivity.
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

  class Host : public engine::Behaviour {};

  engine::Ref<Leaderboard> board;
  engine::Ref<Host> host;
};

TEST_F(LeaderboardTest, RoutinesAndOperationsLeaveEveryValueAsTheCallerLeftIt) {
  for (bool online : {true, false}) {
    SCOPED_TRACE(online ? "online" : "offline");
    SetOnline(online);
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
    for (const auto& routine : routines) EXPECT_FALSE(routine.IsRunning());
    EXPECT_FALSE(called);
    EXPECT_EQ(board->UsersData.Count(), 2);
    EXPECT_EQ(board->UsersData[1].UserName, "Bob");
    EXPECT_FALSE(board->PlayerData.has_value());
    EXPECT_EQ(Leaderboard::LoadedNickName, "Kim");
  }
}

TEST_F(LeaderboardTest, ANewRecordHasNoPlaceAndNothingElseSet) {
  Leaderboard::Data record;
  EXPECT_EQ(record.Place, -1);
  EXPECT_EQ(record.Score, 0);
  EXPECT_TRUE(record.DeviceID.empty());
  EXPECT_TRUE(record.UserName.empty());
  EXPECT_TRUE(Leaderboard::Instance()->UsersData.Empty());
  EXPECT_EQ(Leaderboard::LoadedNickName, "{empty}");
}

}  // namespace
}  // namespace game
