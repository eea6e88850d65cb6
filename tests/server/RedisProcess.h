// A redis-server of the test's own, on 127.0.0.1 and a free port, in a fresh folder, with an
// append-only file synced on every write; stopped when the object goes. It can be killed
// with SIGKILL and started again on the same folder and port, as after a crash.
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"
#include "server/RedisConnection.h"
#include "tests/server/LocalPort.h"

namespace scores::testing {

class RedisProcess {
 public:
  RedisProcess() : port(FreeLocalPort()) { Start(); }
  ~RedisProcess() { Stop(SIGTERM); }

  int Port() const { return port; }

  void Kill() { Stop(SIGKILL); }

  // Starts it on its folder and port and waits (at most 10 s) until it answers.
  void Start() {
    pid = engine::ChildProcess::Start(
        {{"/usr/bin/redis-server", "--bind", "127.0.0.1", "--port", std::to_string(port), "--dir",
          folder.Path().string(), "--appendonly", "yes", "--appendfsync", "always", "--save", "", "--daemonize", "no",
          "--protected-mode", "yes"},
         folder.Path(),
         folder.Path() / "redis.err",
         {}});
    if (pid < 0) throw std::runtime_error("redis-server cannot be started");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      try {
        RedisConnection redis("127.0.0.1", port);
        if (RedisConnection::Text(*redis.Command({"PING"})) == "PONG") return;
      } catch (const std::exception&) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    throw std::runtime_error("redis-server did not answer within 10 s");
  }

 private:
  void Stop(int signal) {
    if (pid < 0) return;
    kill(pid, signal);
    engine::ChildProcess::Wait(pid);
    pid = -1;
  }

  engine::TemporaryFolder folder{"towline-redis"};
  int port;
  int pid = -1;
};

}  // namespace scores::testing
