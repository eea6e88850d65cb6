// The command line of towline-scores, parsed:
//   towline-scores [--listen HOST:PORT] [--db FILE | --redis HOST:PORT] [--board NAME]
//                  [--threads N] [--level-seconds S] [--rate-address N] [--rate-device N]
//                  [--max-body BYTES] [--web DIR]
//   towline-scores ban DEVICE [--db FILE | --redis HOST:PORT] [--board NAME]
#pragma once

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "server/ScoresServer.h"

namespace scores {

struct ServerOptions {
  enum class Command { Serve, Ban };
  Command Run = Command::Serve;
  std::string BanDevice;
  std::filesystem::path Db = "scores.sqlite";
  // Empty for SQLite.
  std::string RedisHost;
  int RedisPort = 0;
  // The Redis board's name, the hash tag of all its keys.
  std::string Board = "towline";
  ServerSettings Server;
  double LevelSeconds = BoardRules{}.LevelSeconds;

  static std::string Usage();
  // The options, or what is wrong with the arguments.
  static std::variant<ServerOptions, std::string> Parse(const std::vector<std::string>& args);
};

}  // namespace scores
