// towline-scores: the leaderboard's server, or its moderator's ban command. Exit code 0 on a
// clean stop (SIGTERM or SIGINT, after the requests in flight), 1 when the store or the
// address cannot be used or the device to ban is unknown, 2 on bad arguments.
#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <memory>
#include <thread>

#include "server/RedisScoreStore.h"
#include "server/ServerOptions.h"
#include "server/SqliteScoreStore.h"

namespace {

std::unique_ptr<scores::ScoreStore> OpenStore(const scores::ServerOptions& options) {
  if (!options.RedisHost.empty())
    return std::make_unique<scores::RedisScoreStore>(options.RedisHost, options.RedisPort, options.Board);
  return std::make_unique<scores::SqliteScoreStore>(options.Db);
}

std::string Describe(const scores::ServerOptions& options) {
  if (!options.RedisHost.empty())
    return "redis " + options.RedisHost + ":" + std::to_string(options.RedisPort) + " board " + options.Board;
  return "sqlite " + options.Db.string();
}

int Ban(scores::ScoreBoard& board, const std::string& device) {
  if (!board.Ban(device)) {
    std::cerr << "towline-scores: no device " << device << " is registered\n";
    return 1;
  }
  std::cout << "banned " << device << '\n';
  return 0;
}

// Serves until SIGTERM or SIGINT. The signals are taken by a thread of their own through
// sigwait, so stopping the server is ordinary code rather than a signal handler.
int Serve(scores::ScoreBoard& board, const scores::ServerOptions& options) {
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  signal(SIGPIPE, SIG_IGN);

  scores::ScoresServer server(board, options.Server, std::cerr);
  if (!server.Bind()) {
    std::cerr << "towline-scores: cannot listen on " << options.Server.Host << ":" << options.Server.Port << '\n';
    return 1;
  }
  std::cerr << "towline-scores: listening on " << options.Server.Host << ":" << server.Port() << " ("
            << Describe(options) << ")" << std::endl;
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopping, &signal);
    std::cerr << "towline-scores: stopping on " << (signal == SIGTERM ? "SIGTERM" : "SIGINT")
              << ", answering the requests in flight" << std::endl;
    server.Stop();
  });
  server.Serve();
  stopper.join();
  std::cerr << "towline-scores: stopped" << std::endl;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  auto parsed = scores::ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
  if (auto* error = std::get_if<std::string>(&parsed)) {
    std::cerr << "towline-scores: " << *error << '\n' << scores::ServerOptions::Usage();
    return 2;
  }
  const auto& options = std::get<scores::ServerOptions>(parsed);
  try {
    auto store = OpenStore(options);
    scores::ScoreBoard board(*store, {.LevelSeconds = options.LevelSeconds});
    if (options.Run == scores::ServerOptions::Command::Ban) return Ban(board, options.BanDevice);
    return Serve(board, options);
  } catch (const std::exception& e) {
    std::cerr << "towline-scores: " << e.what() << '\n';
    return 1;
  }
}
