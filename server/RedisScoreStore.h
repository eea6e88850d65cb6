// The board in Redis, for when one server process is not enough: any number of stateless
// servers share it. A device is a hash, its token's hash a key naming it, the board a sorted
// set scored by RankKey, so a place is one ZREVRANK. A save reads and writes under WATCH and
// commits with MULTI/EXEC, the same check-then-write the SQLite store does in a transaction.
// With appendonly and appendfsync always, a save is on disk before it is answered.
//
// Every key of a board carries the board's name as its hash tag ("{towline}:board"), so that
// the keys one save touches share a Redis Cluster slot.
#pragma once

#include <memory>
#include <string>

#include "server/ConnectionPool.h"
#include "server/RedisConnection.h"
#include "server/ScoreStore.h"

namespace scores {

class RedisScoreStore : public ScoreStore {
 public:
  // Throws std::runtime_error when Redis cannot be reached.
  RedisScoreStore(std::string host, int port, const std::string& board = "towline");

  std::string Engine() const override { return "redis"; }
  void Check() override;
  bool Register(const std::string& device, const std::string& tokenHash, int64_t nowMs) override;
  std::optional<std::string> DeviceOfToken(const std::string& tokenHash) override;
  bool Update(const std::string& device, const Decide& decide) override;
  bool Ban(const std::string& device) override;
  std::optional<DeviceState> Device(const std::string& device) override;
  std::vector<DeviceState> Top(int count) override;
  int64_t PlaceOf(const std::string& device) override;
  int64_t Players() override;
  void Import(const std::vector<ImportedPlayer>& players, int64_t nowMs) override;

 private:
  std::string DeviceKey(const std::string& device) const { return prefix + "device:" + device; }
  std::string TokenKey(const std::string& tokenHash) const { return prefix + "token:" + tokenHash; }
  std::string BoardKey() const { return prefix + "board"; }
  std::string SequenceKey() const { return prefix + "sequence"; }

  std::string host;
  int port;
  std::string prefix;
  ConnectionPool<RedisConnection> pool;
};

}  // namespace scores
