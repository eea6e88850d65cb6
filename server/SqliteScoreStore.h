// The board in one SQLite file, the default store: nothing to install or run beside the
// server. WAL lets reads go on beside the one writer; synchronous FULL makes every answered
// save durable. Every statement takes its values as bound parameters.
#pragma once

#include <filesystem>
#include <memory>

#include "server/ConnectionPool.h"
#include "server/ScoreStore.h"

namespace scores {

class SqliteConnection;

class SqliteScoreStore : public ScoreStore {
 public:
  // Opens (and makes, the first time) the board in `file`; throws std::runtime_error when it
  // cannot be opened.
  explicit SqliteScoreStore(std::filesystem::path file);
  ~SqliteScoreStore() override;

  std::string Engine() const override { return "sqlite"; }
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
  std::unique_ptr<SqliteConnection> Open() const;

  std::filesystem::path file;
  ConnectionPool<SqliteConnection> pool;
};

}  // namespace scores
