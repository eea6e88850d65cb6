// The towline-scores executable: one log line per request with its latency and never a
// token, a clean stop on SIGTERM, the ban command; and kill -9 in the middle of a burst of
// saves, after which every save the server answered as stored is there (SQLite, and Redis
// with its append-only file synced on every write, killed too). It serves the web build too.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "tests/support/TemporaryFolder.h"
#include "engine/scores/ScoresApi.h"
#include "tests/server/RedisProcess.h"
#include "tests/server/ScoresProcess.h"

namespace scores::testing {
namespace {

using nlohmann::json;
using Api = engine::ScoresApi;

// Sends one request through a client of its own, so several threads can call at once. Methods
// other than POST and PUT go out as GET, without the body. The result is empty when no answer
// came, which the savers below take as the end of the server.
httplib::Result Call(const ScoresProcess& server, const std::string& method, const std::string& path,
                     const std::string& body = "", const std::string& token = "") {
  httplib::Client client("127.0.0.1", server.Port());
  client.set_connection_timeout(2);
  client.set_read_timeout(5);
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  if (method == "POST") return client.Post(path.c_str(), headers, body, "application/json");
  if (method == "PUT") return client.Put(path.c_str(), headers, body, "application/json");
  return client.Get(path.c_str(), headers);
}

std::string Register(const ScoresProcess& server, const std::string& device) {
  auto result = Call(server, "POST", Api::DEVICES, json{{"device", device}}.dump());
  // Throws, since the tests cannot go on without a token; gtest reports the exception as a
  // failure.
  if (!result || result->status != 201) throw std::runtime_error("registering " + device + " failed");
  return json::parse(result->body)["token"].get<std::string>();
}

TEST(ScoresProcessTest, EachRequestIsOneLogLineWithItsLatencyAndSigtermStopsCleanly) {
  engine::TemporaryFolder folder("towline-scores-process");
  std::filesystem::create_directory(folder.Path() / "web");
  // The temporary stream closes at the end of the statement, so the page is complete before the
  // server starts.
  std::ofstream(folder.Path() / "web" / "index.html") << "the web build";
  ScoresProcess server(folder.Path(), {"--db", (folder.Path() / "scores.sqlite").string(), "--web",
                                       (folder.Path() / "web").string()});
  server.Start();
  EXPECT_EQ(Call(server, "GET", "/")->body, "the web build") << "--web serves the game's files too";
  std::string token = Register(server, "dev");
  ASSERT_EQ(Call(server, "PUT", Api::ScorePath("dev"), R"({"score": 1})", token)->status, 200);
  ASSERT_EQ(Call(server, "GET", "/nowhere")->status, 404);
  // Exit code 0 shows that the program handled the signal; dying from it would give 128 + 15 =
  // 143.
  EXPECT_EQ(server.Stop(SIGTERM), 0);

  // Read after the stop, when the log is complete, and before the second Start, which removes the
  // file.
  std::string log = server.Log();
  EXPECT_TRUE(std::regex_search(log, std::regex("Z 127\\.0\\.0\\.1 POST /v1/devices 201 [0-9.]+ms\n")));
  EXPECT_TRUE(std::regex_search(log, std::regex("Z 127\\.0\\.0\\.1 PUT /v1/devices/dev/score 200 [0-9.]+ms\n")));
  EXPECT_TRUE(std::regex_search(log, std::regex("GET /nowhere 404 [0-9.]+ms\n")));
  EXPECT_EQ(log.find(token), std::string::npos) << "a token is never logged";
  EXPECT_NE(log.find("stopped"), std::string::npos);

  // Runs the same executable as a command on the server's database file while the server is down.
  // Its error stream goes nowhere, so the log stays as it is.
  auto ban = [&](const std::string& device) {
    int pid = engine::ChildProcess::Start(
        {{TOWLINE_SCORES_BINARY, "ban", device, "--db", (folder.Path() / "scores.sqlite").string()}, folder.Path(), {}, {}});
    return engine::ChildProcess::ExitCode(engine::ChildProcess::Wait(pid).Status);
  };
  EXPECT_EQ(ban("dev"), 0);
  EXPECT_EQ(ban("nobody"), 1);
  // Same port and same database: the ban has to come back from the file.
  server.Start();
  EXPECT_EQ(json::parse(Call(server, "GET", Api::NamePath("dev"))->body)["name"], "[BANNED]");
}

class ScoresCrashTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ScoresCrashTest, EverySaveAnsweredBeforeAKillIsThereAfterTheRestart) {
  constexpr int DEVICES = 16;
  engine::TemporaryFolder folder("towline-scores-crash");
  // Declared before `server`, so it is destroyed after it and the server never outlives its Redis
  // on the way out.
  std::unique_ptr<RedisProcess> redis;
  std::vector<std::string> options{"--level-seconds", "0", "--rate-address", "0", "--rate-device", "0"};
  if (GetParam() == "redis") {
    // The constructor returns only once Redis has answered a PING, so the server finds it ready.
    redis = std::make_unique<RedisProcess>();
    options.insert(options.end(), {"--redis", "127.0.0.1:" + std::to_string(redis->Port())});
  } else {
    options.insert(options.end(), {"--db", (folder.Path() / "scores.sqlite").string()});
  }
  ScoresProcess server(folder.Path(), options);
  server.Start();
  std::vector<std::string> tokens;
  for (int d = 0; d < DEVICES; ++d) tokens.push_back(Register(server, "crash-" + std::to_string(d)));

  // Each device saves 1, 2, 3, ... until the server goes; the highest answered 200 is noted.
  std::vector<std::atomic<int>> answered(DEVICES);
  // Ends a saver between two requests; one in the middle of a request stops on its empty result.
  std::atomic<bool> killed = false;
  std::vector<std::thread> savers;
  for (int d = 0; d < DEVICES; ++d)
    savers.emplace_back([&, d] {
      std::string device = "crash-" + std::to_string(d);
      for (int score = 1; !killed && score < 100000; ++score) {
        // One thread per device, so each answered[d] has a single writer and only rises.
        auto result = Call(server, "PUT", Api::ScorePath(device), json{{"score", score}}.dump(), tokens[d]);
        // Without an answer nobody knows whether the save was stored, so it is not counted.
        if (!result) break;
        if (result->status == 200) answered[d] = score;
      }
    });
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  // The flag is set only after both kills, so that the savers are still sending when SIGKILL
  // arrives.
  server.Stop(SIGKILL);
  if (redis) redis->Kill();
  killed = true;
  // All savers must be done before the restart, which reuses the port, and before `answered` is
  // compared.
  for (auto& saver : savers) saver.join();

  // Redis first: Start waits until it answers, and the server needs it.
  if (redis) redis->Start();
  server.Start();
  int total = 0;
  for (int d = 0; d < DEVICES; ++d) {
    SCOPED_TRACE(d);
    auto result = Call(server, "GET", Api::DevicePath("crash-" + std::to_string(d)));
    ASSERT_TRUE(result);
    // At least, not equal: with 40 answered, save 41 may have been stored and its answer lost. 41
    // passes, 39 would be a lost save.
    EXPECT_GE(json::parse(result->body)["score"].get<int>(), answered[d].load());
    total += answered[d];
  }
  // More than 16 over 16 devices means that at least one got beyond its first save.
  EXPECT_GT(total, DEVICES) << "the burst saved something before the kill";
  std::cout << GetParam() << ": " << total << " answered saves before kill -9, all kept\n";
}

INSTANTIATE_TEST_SUITE_P(Stores, ScoresCrashTest, ::testing::Values("sqlite", "redis"));

}  // namespace
}  // namespace scores::testing
