// The board's rules over a store: registration with a token, saves that only a device's own
// token makes, nicknames by the game's rules, a device's best that rises no faster than levels
// can be played, and the moderator's ban. Refusals are ApiErrors with their HTTP status.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/PlayerRecord.h"
#include "server/ScoreStore.h"

namespace scores {

struct BoardRules {
  // The shortest time a level can be played in, seconds: a best may rise by one level, and by
  // one more for every this many seconds since the last best. 0 lets any score through.
  double LevelSeconds = 10;
  // Milliseconds since the epoch.
  std::function<int64_t()> Clock = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
};

class ScoreBoard {
 public:
  // What a banned device's nickname reads as; the game locks its nickname field on it.
  static constexpr const char* BANNED_NAME = "[BANNED]";

  explicit ScoreBoard(ScoreStore& store, BoardRules rules = {});

  // The new device's token, which the server does not keep.
  std::string Register(const std::string& device);
  // Refuses a token that is missing, unknown, or another device's.
  void Authorize(const std::string& device, const std::string& token);
  // Keeps `score` when it beats the device's best and `name` when one is given (a banned
  // device keeps its mark); the device's record afterwards.
  PlayerRecord Save(const std::string& device, int64_t score, const std::optional<std::string>& name);
  // Best first, at most `count`.
  std::vector<PlayerRecord> Top(int count);
  int64_t Players();
  PlayerRecord Record(const std::string& device);
  std::string Nickname(const std::string& device);
  // False when the device is unknown.
  bool Ban(const std::string& device);

  ScoreStore& Store() { return store; }

 private:
  static void CheckDevice(const std::string& device);
  static std::string ShownName(const DeviceState& state);
  DeviceState Known(const std::string& device);
  // The highest score the device may reach now.
  int64_t Reachable(const DeviceState& state, int64_t nowMs) const;

  ScoreStore& store;
  BoardRules rules;
};

}  // namespace scores
