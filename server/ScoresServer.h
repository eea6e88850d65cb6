// The HTTP side of the board: the versioned paths of engine/scores/ScoresApi.h with JSON
// bodies, on cpp-httplib's threaded server. Every answer is JSON, errors included; a handler
// that throws becomes an error answer, never a crash. Limits on the body size and on requests
// per address and saves per device hold before any store is touched. One line per request
// goes to the log, with its latency, never with its token.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <mutex>
#include <string>

#include "server/RateLimiter.h"
#include "server/ScoreBoard.h"

namespace httplib {
class Server;
}

namespace scores {

struct ServerSettings {
  // Loopback unless told otherwise: a board is put on a network on purpose.
  std::string Host = "127.0.0.1";
  // 0 takes any free port; Port() says which.
  int Port = 8080;
  // Requests answered at once; a keep-alive connection holds one while it is open.
  int Threads = 16;
  size_t MaxBodyBytes = 4096;
  // Requests a second from one address after a burst; 0 = no limit.
  double AddressRate = 20;
  double AddressBurst = 40;
  // Saves a second of one device after a burst; 0 = no limit.
  double DeviceRate = 1;
  double DeviceBurst = 5;
  // The web build's files, served under "/" when set.
  std::filesystem::path WebDir;
};

class ScoresServer {
 public:
  ScoresServer(ScoreBoard& board, ServerSettings settings, std::ostream& log);
  ~ScoresServer();
  ScoresServer(const ScoresServer&) = delete;
  ScoresServer& operator=(const ScoresServer&) = delete;

  // False when the address cannot be bound (taken, or not this machine's).
  bool Bind();
  // The bound port.
  int Port() const { return port; }
  // Answers requests until Stop; returns once the requests in flight are answered.
  void Serve();
  // From any thread.
  void Stop();

 private:
  void Route();
  void LogRequest(const std::string& line);

  ScoreBoard& board;
  ServerSettings settings;
  std::ostream& log;
  std::mutex logMutex;
  RateLimiter addresses;
  RateLimiter devices;
  std::unique_ptr<httplib::Server> http;
  int port = 0;
};

}  // namespace scores
