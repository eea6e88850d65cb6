// Load on towline-scores in process over loopback: a board of seeded players (1,000,000 by
// default), then many clients (200) at once, each on its own keep-alive connection, saving
// its level, reading its place and reading the top list in turn for a fixed time. Prints
// saves/s and reads/s with p50 and p99 latencies, per store:
//   ScoresLoadBench [--store sqlite|redis|both] [--clients N] [--seconds S] [--players N]
// Not a test: nothing here runs under ctest. The figures are in bench/README.md.
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TemporaryFolder.h"
#include "engine/scores/ScoresApi.h"
#include "server/RedisScoreStore.h"
#include "server/ScoresServer.h"
#include "server/SqliteScoreStore.h"
#include "tests/server/RedisProcess.h"

namespace {

using Clock = std::chrono::steady_clock;
using Api = engine::ScoresApi;

struct Settings {
  std::vector<std::string> stores{"sqlite", "redis"};
  int clients = 200;
  double seconds = 10;
  int players = 1'000'000;
};

// Latencies of one kind of request, in milliseconds.
struct Latencies {
  std::vector<double> ms;
  long failed = 0;

  double Percentile(double p) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    return ms[std::min(ms.size() - 1, static_cast<size_t>(p * static_cast<double>(ms.size())))];
  }
};

void Seed(scores::ScoreStore& store, int players) {
  auto start = Clock::now();
  constexpr int BATCH = 50'000;
  for (int from = 0; from < players; from += BATCH) {
    std::vector<scores::ImportedPlayer> batch;
    for (int i = from; i < std::min(players, from + BATCH); ++i)
      batch.push_back({"seed-" + std::to_string(i), "Seed" + std::to_string(i), i % 5000});
    store.Import(batch, 0);
  }
  std::printf("  seeded %d players in %.1f s\n", players, std::chrono::duration<double>(Clock::now() - start).count());
}

// One client: register, then save, read its record, read the top list, until the end.
void Client(int port, int index, Clock::time_point end, std::map<std::string, Latencies>& mine) {
  httplib::Client client("127.0.0.1", port);
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  client.set_read_timeout(30);
  std::string device = "load-" + std::to_string(index);
  // A connection closed under the first burst is tried again: the figures are about the board.
  auto post = [&] { return client.Post(Api::DEVICES, nlohmann::json{{"device", device}}.dump(), "application/json"); };
  auto registered = post();
  for (int attempt = 1; attempt < 3 && !registered; ++attempt) registered = post();
  if (!registered || registered->status != 201) {
    std::fprintf(stderr, "  registering %s failed: %s\n", device.c_str(),
                 registered ? registered->body.c_str() : httplib::to_string(registered.error()).c_str());
    ++mine["save"].failed;
    return;
  }
  httplib::Headers auth{{"Authorization", "Bearer " + nlohmann::json::parse(registered->body)["token"].get<std::string>()}};
  std::string scorePath = Api::ScorePath(device), recordPath = Api::DevicePath(device);
  for (int score = 1; Clock::now() < end; ++score) {
    auto timed = [&](const char* kind, auto call) {
      auto start = Clock::now();
      auto result = call();
      if (!result || result->status != 200) {
        ++mine[kind].failed;
        if (mine[kind].failed == 1)
          std::fprintf(stderr, "  a %s failed: %s\n", kind, result ? result->body.c_str() : httplib::to_string(result.error()).c_str());
      }
      else mine[kind].ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    };
    timed("save", [&] {
      return client.Put(scorePath.c_str(), auth, nlohmann::json{{"score", score}}.dump(), "application/json");
    });
    timed("place", [&] { return client.Get(recordPath.c_str()); });
    timed("top", [&] { return client.Get(Api::TOP); });
  }
}

void Run(const std::string& storeName, const Settings& settings) {
  std::printf("%s: %d players, %d clients, %.0f s\n", storeName.c_str(), settings.players, settings.clients,
              settings.seconds);
  engine::TemporaryFolder folder("towline-scores-load");
  std::unique_ptr<scores::testing::RedisProcess> redis;
  std::unique_ptr<scores::ScoreStore> store;
  if (storeName == "redis") {
    redis = std::make_unique<scores::testing::RedisProcess>();
    store = std::make_unique<scores::RedisScoreStore>("127.0.0.1", redis->Port());
  } else {
    store = std::make_unique<scores::SqliteScoreStore>(folder.Path() / "scores.sqlite");
  }
  Seed(*store, settings.players);
  scores::ScoreBoard board(*store, {.LevelSeconds = 0});
  scores::ServerSettings serverSettings;
  serverSettings.Port = 0;
  serverSettings.Threads = settings.clients + 16;
  serverSettings.AddressRate = serverSettings.DeviceRate = 0;
  std::ostringstream log;
  scores::ScoresServer server(board, serverSettings, log);
  if (!server.Bind()) throw std::runtime_error("cannot bind 127.0.0.1");
  std::thread serving([&] { server.Serve(); });

  std::vector<std::map<std::string, Latencies>> results(static_cast<size_t>(settings.clients));
  auto start = Clock::now();
  auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings.seconds));
  std::vector<std::thread> clients;
  // The clients connect a few milliseconds apart: the HTTP library listens with a backlog of
  // five, and a burst of two hundred connects overflows it.
  for (int i = 0; i < settings.clients; ++i) {
    clients.emplace_back([&, i] { Client(server.Port(), i, end, results[static_cast<size_t>(i)]); });
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  for (auto& client : clients) client.join();
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  server.Stop();
  serving.join();

  for (const char* kind : {"save", "place", "top"}) {
    Latencies all;
    for (auto& result : results) {
      all.ms.insert(all.ms.end(), result[kind].ms.begin(), result[kind].ms.end());
      all.failed += result[kind].failed;
    }
    std::printf("  %-5s %8.0f/s  p50 %7.2f ms  p99 %7.2f ms  (%zu answered, %ld failed)\n", kind,
                static_cast<double>(all.ms.size()) / elapsed, all.Percentile(0.50), all.Percentile(0.99), all.ms.size(),
                all.failed);
  }
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i], value = argv[i + 1];
    if (option == "--store") settings.stores = value == "both" ? settings.stores : std::vector<std::string>{value};
    else if (option == "--clients") settings.clients = std::stoi(value);
    else if (option == "--seconds") settings.seconds = std::stod(value);
    else if (option == "--players") settings.players = std::stoi(value);
    else {
      std::cerr << "usage: ScoresLoadBench [--store sqlite|redis|both] [--clients N] [--seconds S] [--players N]\n";
      return 2;
    }
  }
  for (const std::string& store : settings.stores) Run(store, settings);
  return 0;
}
