// The towline-scores executable run by a test: on 127.0.0.1 and a free port that stays the
// same across restarts, in a folder of the test's, its log in a file there. Started and
// stopped by the test; at most 10 s to come up.
#pragma once

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/server/LocalPort.h"

namespace scores::testing {

class ScoresProcess {
 public:
  // `options` name the store and any limits; the address is the process's own.
  ScoresProcess(std::filesystem::path folder, std::vector<std::string> options)
      : folder(std::move(folder)), options(std::move(options)), port(FreeLocalPort()) {}
  ~ScoresProcess() { Stop(SIGTERM); }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
  int Port() const { return port; }
  std::filesystem::path LogFile() const { return folder / "towline-scores.log"; }
  std::string Log() const {
    std::ostringstream text;
    text << std::ifstream(LogFile()).rdbuf();
    return text.str();
  }

  // Starts it and waits until it says it listens.
  void Start() {
    std::vector<std::string> arguments{TOWLINE_SCORES_BINARY, "--listen", "127.0.0.1:" + std::to_string(port)};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::filesystem::remove(LogFile());
    pid = engine::ChildProcess::Start({arguments, folder, LogFile(), {}});
    if (pid < 0) throw std::runtime_error("towline-scores cannot be started");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Log().find("listening on") == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("towline-scores did not start: " + Log());
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Sends `signal` and waits for the process; its exit code (128 + the signal when killed).
  int Stop(int signal) {
    if (pid < 0) return -1;
    kill(pid, signal);
    int code = engine::ChildProcess::ExitCode(engine::ChildProcess::Wait(pid).Status);
    pid = -1;
    return code;
  }

 private:
  std::filesystem::path folder;
  std::vector<std::string> options;
  int port;
  int pid = -1;
};

}  // namespace scores::testing
