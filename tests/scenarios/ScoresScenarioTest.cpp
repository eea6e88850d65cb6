// The game against a real towline-scores on 127.0.0.1: a level end saves the level, the
// leaderboard shows the player's row at its place among seeded players, the nickname goes to
// the server and comes back in the next run, a ban locks the field, and with no server
// answering the leaderboard is offline.
#include <sys/socket.h>

#include <algorithm>

#include "ScenarioRun.h"
#include "engine/platform/posix/DeviceIdentity.h"
#include "server/SqliteScoreStore.h"
#include "tests/server/LocalPort.h"
#include "tests/server/ScoresProcess.h"

namespace scenarios {
namespace {

using nlohmann::ordered_json;

const std::string LIST = "Canvas/PanelLeaderboard/Card/Scroll/Content/";
const std::string FIELD = "Canvas/PanelLeaderboardName/Card/InputUserName";

std::string Text(const ordered_json& dump, const std::string& path) {
  for (auto& text : dump["texts"])
    if (text["path"] == path) return text["text"].get<std::string>();
  ADD_FAILURE() << "no text " << path;
  return "";
}

bool Active(const ordered_json& dump, const std::string& path) {
  for (auto& object : dump["objects"])
    if (object["path"] == path) return object["active"].get<bool>();
  ADD_FAILURE() << "no object " << path;
  return false;
}

// 55 players above level 1, 3 who reached level 1 before this player, 5 below it: the
// player's first level puts it 59th.
std::vector<scores::ImportedPlayer> SeededBoard() {
  std::vector<scores::ImportedPlayer> players;
  for (int i = 0; i < 55; ++i) players.push_back({"seed-high-" + std::to_string(i), "High" + std::to_string(i), 56 - i});
  for (int i = 0; i < 3; ++i) players.push_back({"seed-tie-" + std::to_string(i), "Tie" + std::to_string(i), 1});
  for (int i = 0; i < 5; ++i) players.push_back({"seed-low-" + std::to_string(i), "Low" + std::to_string(i), 0});
  return players;
}

TEST(ScoresScenarioTest, ALevelEndSavesTheListShowsThePlayersPlaceAndTheNicknameComesBack) {
  ScenarioRun run;
  std::filesystem::path db = run.DataDir().parent_path() / "scores.sqlite";
  scores::SqliteScoreStore(db).Import(SeededBoard(), 0);
  scores::testing::ScoresProcess server(db.parent_path(), {"--db", db.string()});
  server.Start();
  const std::string device = engine::DeviceIdentity::UniqueIdentifier();

  auto first = run.Run("ScoresLevelEnd.script", {"--scores", server.Url()});
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  auto list = run.ReadJson("list.json");
  EXPECT_TRUE(Active(list, "Canvas/PanelLeaderboard/Card/Scroll"));
  EXPECT_FALSE(Active(list, "Canvas/PanelLeaderboard/Card/ObjLoader"));
  EXPECT_EQ(Text(list, LIST + "Item0/TextName"), "High0");
  EXPECT_EQ(Text(list, LIST + "Item0/TextScore"), "56");
  EXPECT_TRUE(Active(list, LIST + "Item0/ObjGold"));
  EXPECT_EQ(Text(list, LIST + "Item49/TextIndex"), "50");
  EXPECT_FALSE(Active(list, LIST + "Item49/ObjPlyer"));
  // The player's own row below the top 50, with its place on the whole board.
  EXPECT_EQ(Text(list, LIST + "Item50/TextIndex"), "59");
  EXPECT_EQ(Text(list, LIST + "Item50/TextScore"), "1");
  EXPECT_TRUE(Active(list, LIST + "Item50/ObjPlyer"));

  auto stored = scores::SqliteScoreStore(db).Device(device);
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ(stored->Best, 1);
  EXPECT_EQ(stored->Name, "Kim Lee") << "the nickname panel's edit was sent";

  // The next run starts with a nickname of its own in the record; the panel shows the server's.
  std::string game = run.Store()["Progress+Game+_game"];
  const std::string from = "<UserName>Kim Lee</UserName>";
  auto at = game.find(from);
  ASSERT_NE(at, std::string::npos) << game;
  game.replace(at, from.size(), "<UserName>Local</UserName>");
  run.SetStored("Progress+Game+_game", game);
  auto second = run.Run("ScoresNickname.script", {"--scores", server.Url()});
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_EQ(Text(second.dump, FIELD), "Kim Lee");

  // The moderator's ban: the next run shows the mark and locks the field.
  engine::TemporaryFolder quiet("towline-ban");
  int ban = engine::ChildProcess::Start({{TOWLINE_SCORES_BINARY, "ban", device, "--db", db.string()}, quiet.Path(), {}, {}});
  ASSERT_EQ(engine::ChildProcess::ExitCode(engine::ChildProcess::Wait(ban).Status), 0);
  run.SetStored("Progress+Game+_game", game);
  auto third = run.Run("ScoresNickname.script", {"--scores", server.Url()});
  ASSERT_EQ(third.exitCode, 0) << third.errors;
  EXPECT_EQ(Text(third.dump, FIELD), "[BANNED]");
}

TEST(ScoresScenarioTest, WithTheServerDownOrSilentTheLeaderboardIsOffline) {
  // Nothing listens on the first port; the second takes connections and never answers.
  int silent = socket(AF_INET, SOCK_STREAM, 0);
  int silentPort = scores::testing::FreeLocalPort();
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(silentPort));
  ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(silent, 8), 0);

  for (int port : {scores::testing::FreeLocalPort(), silentPort}) {
    SCOPED_TRACE(port == silentPort ? "silent" : "down");
    ScenarioRun run;
    auto result = run.Run("ScoresOffline.script", {"--scores", "http://127.0.0.1:" + std::to_string(port)});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_TRUE(Active(result.dump, "Canvas/PanelLeaderboard/Card/ObjNotLoaded"));
    EXPECT_FALSE(Active(result.dump, "Canvas/PanelLeaderboard/Card/ObjLoader"));
    EXPECT_EQ(Text(result.dump, "Canvas/PanelLeaderboard/Card/ObjNotLoaded"), "OFFLINE");
  }
  close(silent);
}

}  // namespace
}  // namespace scenarios
