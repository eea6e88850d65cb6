// A board on one of the two stores ("sqlite" or "redis"), served in process on 127.0.0.1 and
// a free port, stopped when the object goes; and a small client that speaks to it.
#pragma once

#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "tests/support/TemporaryFolder.h"
#include "server/RedisScoreStore.h"
#include "server/ScoresServer.h"
#include "server/SqliteScoreStore.h"
#include "tests/server/RedisProcess.h"

namespace scores::testing {

// Lets a test talk to a scores server over real HTTP while it can also reach the board and the
// store behind it directly. The constructor builds upwards, the store first, then the board on it
// and the server on the board, and leaves Serve running on a thread of its own. Call sends one
// request and returns an Answer, whose Status stays 0 when no response came.
struct Answer {
  int Status = 0;
  nlohmann::json Body;
};

class BoardServer {
 public:
  explicit BoardServer(const std::string& engine, BoardRules rules = {}, ServerSettings settings = {}) {
    // Any name other than "redis" gets the SQLite store.
    if (engine == "redis") {
      redis = std::make_unique<RedisProcess>();
      store = std::make_unique<RedisScoreStore>("127.0.0.1", redis->Port());
    } else {
      store = std::make_unique<SqliteScoreStore>(folder.Path() / "scores.sqlite");
    }
    board = std::make_unique<ScoreBoard>(*store, std::move(rules));
    settings.Host = "127.0.0.1";
    settings.Port = 0;
    server = std::make_unique<ScoresServer>(*board, settings, log);
    // Binding happens here, before the thread starts, so a failure reaches the test as an
    // exception and Port() is known once the constructor returns.
    if (!server->Bind()) throw std::runtime_error("the test server cannot bind 127.0.0.1");
    serving = std::thread([this] { server->Serve(); });
  }
  ~BoardServer() {
    // Stop has to come before join, which waits for Serve to return; destroying a thread that was
    // not joined would end the program.
    server->Stop();
    serving.join();
  }

  ScoreBoard& Board() { return *board; }
  ScoreStore& Store() { return *store; }
  int Port() const { return server->Port(); }

  Answer Call(const std::string& method, const std::string& path, const std::string& body = "",
              const std::string& token = "") {
    httplib::Client client("127.0.0.1", Port());
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    httplib::Headers headers;
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    // Any method other than GET and POST goes out as PUT, and GET ignores the body.
    httplib::Result result = method == "GET"    ? client.Get(path.c_str(), headers)
                             : method == "POST" ? client.Post(path.c_str(), headers, body, "application/json")
                                                : client.Put(path.c_str(), headers, body, "application/json");
    if (!result) return {};
    // With exceptions off, a body that is not JSON gives a discarded value instead of a throw.
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
  }

 private:
  // Members are destroyed in reverse order, so the server goes before its log and board, the board
  // before the store, and the store before the Redis process or folder it uses.
  engine::TemporaryFolder folder{"towline-board"};
  std::unique_ptr<RedisProcess> redis;
  std::unique_ptr<ScoreStore> store;
  std::unique_ptr<ScoreBoard> board;
  std::ostringstream log;
  std::unique_ptr<ScoresServer> server;
  std::thread serving;
};

}  // namespace scores::testing
