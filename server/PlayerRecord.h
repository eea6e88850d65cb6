// One player as the board shows it, and one device as a store keeps it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace scores {

struct PlayerRecord {
  std::string Device;
  std::string Name;
  int64_t Score = 0;
  // One-based place on the whole board.
  int64_t Place = 0;
};

struct DeviceState {
  std::string Device;
  std::string Name;  // empty until a save names the device
  bool Banned = false;
  // Whether the device has saved at all; a device is on the board from its first save on.
  bool OnBoard = false;
  int64_t Best = 0;
  // Milliseconds since the epoch when Best was reached, or when the device registered.
  int64_t BestAtMs = 0;
};

// What a save changes of a device; a field left empty stays as it is.
struct DeviceChange {
  std::optional<std::string> Name;
  // A new best (or the first score), reached at BestAtMs.
  std::optional<int64_t> Best;
  int64_t BestAtMs = 0;
};

// A player brought onto a board without a token, to move a board or to seed one.
struct ImportedPlayer {
  std::string Device;
  std::string Name;
  int64_t Score = 0;
};

}  // namespace scores
