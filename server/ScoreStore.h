// Where a board lives: one interface, kept by SQLite (SqliteScoreStore) or Redis
// (RedisScoreStore). A store keeps devices, the hash of each device's token and the board
// ordered by best score; equal scores are ordered by who reached the score first. The rules
// of what may be saved are the board's (ScoreBoard), not the store's.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/PlayerRecord.h"

namespace scores {

class ScoreStore {
 public:
  // Reads a device's state and says what to change, or nothing; may throw to refuse.
  using Decide = std::function<std::optional<DeviceChange>(const DeviceState&)>;

  virtual ~ScoreStore() = default;

  // "sqlite" or "redis".
  virtual std::string Engine() const = 0;
  // Throws std::runtime_error when the store cannot be used.
  virtual void Check() = 0;

  // False when the device is known already; then nothing changes.
  virtual bool Register(const std::string& device, const std::string& tokenHash, int64_t nowMs) = 0;
  virtual std::optional<std::string> DeviceOfToken(const std::string& tokenHash) = 0;
  // `decide` and the change it makes are one atomic step against other writers. False when
  // the device is unknown.
  virtual bool Update(const std::string& device, const Decide& decide) = 0;
  // False when the device is unknown.
  virtual bool Ban(const std::string& device) = 0;

  virtual std::optional<DeviceState> Device(const std::string& device) = 0;
  // The first `count` devices of the board, best first: the place of each is its position.
  virtual std::vector<DeviceState> Top(int count) = 0;
  // The one-based place of a device on the board; 0 for one not on it.
  virtual int64_t PlaceOf(const std::string& device) = 0;
  // Devices on the board.
  virtual int64_t Players() = 0;

  // Brings players onto the board in bulk, in the order given (earlier ones first at equal
  // scores); devices known already are left as they are.
  virtual void Import(const std::vector<ImportedPlayer>& players, int64_t nowMs) = 0;

 protected:
  // The board's order as one number: the best score, then the earlier arrival at it. A
  // score up to 2^20 and a sequence number up to 2^32 fit the 53 bits a double holds exactly.
  static int64_t RankKey(int64_t best, int64_t sequence) {
    return best * (int64_t(1) << 32) + ((int64_t(1) << 32) - 1 - (sequence & 0xFFFFFFFF));
  }
};

}  // namespace scores
